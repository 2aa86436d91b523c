// The page around the game: download progress, a click to start (browsers allow
// sound only after one), the game's keys kept from the browser, and a screen for
// when the game has ended.
'use strict';

const cover = document.getElementById('cover');
const message = document.getElementById('message');
const bar = document.getElementById('bar');
const fill = document.getElementById('fill');
const canvas = document.getElementById('canvas');
const params = new URLSearchParams(location.search);

const page = { state: 'loading', loadStarted: performance.now(), readyAt: 0, startedAt: 0 };
window.gamePage = page;

function showCover(text, clickable) {
  message.textContent = text;
  cover.classList.remove('hidden');
  cover.classList.toggle('clickable', clickable);
}

// Keys the game uses that the browser would otherwise act on: help (F1), search
// (F3), address bar (F4), back (BackSpace), scrolling (arrows, Space, Page keys).
const keptKeys = new Set(['F1', 'F2', 'F3', 'F4', 'Backspace', 'ArrowLeft', 'ArrowRight', 'ArrowUp',
  'ArrowDown', ' ', 'Spacebar', 'Enter', 'Tab', 'PageUp', 'PageDown', 'Home', 'End']);
for (const type of ['keydown', 'keyup']) {
  window.addEventListener(type, (event) => {
    if (page.state === 'running' && keptKeys.has(event.key)) event.preventDefault();
  }, true);
}
window.addEventListener('help', (event) => event.preventDefault(), true);

// WebGL drawn on the CPU (SwiftShader, as in a browser without a usable GPU) is
// several times slower than SDL's own software renderer for what the game draws;
// the desktop game makes the same choice for an emulated OpenGL.
function webglOnCpu() {
  const gl = document.createElement('canvas').getContext('webgl');
  if (!gl) return true;
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
  return /swiftshader|llvmpipe|softpipe|software/i.test(name);
}
page.renderer = params.get('renderer') || (webglOnCpu() ? 'software' : '');

var Module = {
  canvas: canvas,
  // ?renderer=software or ?renderer=opengles2 overrides the choice, for comparisons.
  preRun: [function () {
    if (page.renderer) (Module.ENV || ENV).SDL_RENDER_DRIVER = page.renderer;
  }],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => {
    // The data package reports "Downloading data... (loaded/total)".
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (progress) fill.style.width = (100 * Number(progress[1]) / Number(progress[2])) + '%';
  },
  onRuntimeInitialized: () => {
    fill.style.width = '100%';
    page.readyAt = performance.now();
    page.state = 'ready';
    bar.style.display = 'none';
    showCover('click to start', true);
  },
  onGameEnded: () => {
    page.state = 'ended';
    canvas.style.visibility = 'hidden';
    bar.style.display = 'none';
    showCover('the game has ended — click to play again', true);
  },
  onAbort: (what) => {
    page.state = 'failed';
    showCover('the game stopped: ' + what, false);
  },
};

cover.addEventListener('click', () => {
  if (page.state === 'ready') {
    page.state = 'running';
    page.startedAt = performance.now();
    cover.classList.add('hidden');
    canvas.focus();
    // Runs inside the click, so the game's audio starts allowed.
    Module.callMain([]);
  } else if (page.state === 'ended') {
    location.reload();
  }
});
