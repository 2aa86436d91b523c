// The page around the game: download progress, a click or tap to start (browsers
// allow sound only after one), the game's keys kept from the browser, a
// fullscreen button for touchscreens, and a screen for when the game has ended.
'use strict';

const cover = document.getElementById('cover');
const message = document.getElementById('message');
const bar = document.getElementById('bar');
const fill = document.getElementById('fill');
const canvas = document.getElementById('canvas');
const params = new URLSearchParams(location.search);

const page = { state: 'loading', loadStarted: performance.now(), readyAt: 0, startedAt: 0, progress: 0 };
window.gamePage = page;

function showCover(text, clickable) {
  message.textContent = text;
  cover.classList.remove('hidden');
  cover.classList.toggle('clickable', clickable);
}

// Keys the browser would otherwise act on while the game runs: the game names its
// own (help on F1, search on F3, back on BackSpace, scrolling on the arrows and
// Space...) in page.keptKeys when it starts, by KeyboardEvent.code; the page adds
// the scrolling keys the game does not read.
page.keptKeys = new Set();
const pageScrollKeys = new Set(['PageUp', 'PageDown', 'Home', 'End']);
for (const type of ['keydown', 'keyup']) {
  window.addEventListener(type, (event) => {
    if (page.state !== 'running') return;
    if (page.keptKeys.has(event.code) || pageScrollKeys.has(event.code)) event.preventDefault();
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

// The loading bar counts both downloads, the game's code (game.wasm) and its data
// (game.data, fetched by data.js), in unpacked bytes: browsers report progress
// after undoing the transfer's compression. The build writes both sizes into the
// page, so the bar knows the whole before either download has begun.
const sizes = document.currentScript.dataset;
// The build names each file by its content (web/dist.py): the page says which.
const fileNames = { 'game.wasm': sizes.wasmFile || 'game.wasm', 'game.data': sizes.dataFile || 'game.data' };
const downloads = {
  wasm: { loaded: 0, total: Number(sizes.wasmBytes) || 0, done: false },
  data: { loaded: 0, total: Number(sizes.dataBytes) || 0, done: false },
};
function showProgress() {
  let loaded = 0, total = 0, done = true;
  for (const file of Object.values(downloads)) {
    loaded += file.loaded;
    total += Math.max(file.total, file.loaded);
    done = done && file.done;
  }
  // Full only once both are in, whatever the figures say.
  const share = done ? 1 : Math.min(total ? loaded / total : 0, 0.99);
  if (share < page.progress) return;  // a size learned late never moves the bar back
  page.progress = share;
  fill.style.width = (100 * share) + '%';
}

async function fetchCounted(file, counter) {
  const response = await fetch(file);
  if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  const length = Number(response.headers.get('Content-Length'));
  if (!response.headers.get('Content-Encoding') && length) counter.total = length;
  const parts = [];
  if (response.body) {
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      counter.loaded += value.length;
      showProgress();
    }
  } else {
    parts.push(new Uint8Array(await response.arrayBuffer()));
    counter.loaded = parts[0].length;
  }
  counter.done = true;
  showProgress();
  return new Blob(parts).arrayBuffer();
}
const wasmDownload = fetchCounted(fileNames['game.wasm'], downloads.wasm);
wasmDownload.catch(() => {});  // reported when the game asks for it

// The canvas holds the display's pixels: SDL sets its size to its CSS size times
// devicePixelRatio at every resize, which a turn of a phone and the browser's zoom
// both are. A change of the ratio alone (a move to another display) sends no
// resize, so the page looks twice a second and sends one. (Not in animation
// frames: those are the game's pacing.)
function refitOnRatioChange() {
  let ratio = window.devicePixelRatio;
  setInterval(() => {
    if (window.devicePixelRatio === ratio) return;
    ratio = window.devicePixelRatio;
    window.dispatchEvent(new Event('resize'));
  }, 500);
}
refitOnRatioChange();

// The player's settings and progress (progress.txt) live in the browser's storage
// for this page (IndexedDB): mounted at /save and read in before the game starts,
// stored again after each save the game makes. Where the browser refuses storage
// (some private windows) the game plays on, keeps nothing, and says so here.
page.storage = 'loading';
function storageRefused(why) {
  page.storage = 'refused';
  console.warn(`this browser keeps no storage for the page (${why}): settings and progress are not kept`);
}
function mountSaveFolder() {
  FS.mkdir('/save');
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/save');
  } catch (error) {
    storageRefused(error.message);
    return;
  }
  addRunDependency('save-folder');
  FS.syncfs(true, (error) => {
    if (error) storageRefused(error.message || String(error));
    else page.storage = 'kept';
    removeRunDependency('save-folder');
  });
}
// One store at a time; a save made meanwhile is stored right after.
let storing = false, storeAgain = false;
function storeSaveFolder() {
  if (page.storage !== 'kept') return;
  if (storing) {
    storeAgain = true;
    return;
  }
  storing = true;
  FS.syncfs(false, (error) => {
    storing = false;
    if (error) console.warn('settings and progress could not be stored: ' + (error.message || error));
    else page.stores = (page.stores || 0) + 1;
    if (storeAgain) {
      storeAgain = false;
      storeSaveFolder();
    }
  });
}

// Once the game has loaded, a service worker keeps this version's files for
// playing offline (web/sw.js). It takes them from the browser's cache, which the
// downloads just filled, so nothing is fetched twice.
function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn('the game cannot be kept for playing offline: ' + error.message);
  });
}

var Module = {
  canvas: canvas,
  locateFile: (name) => fileNames[name] || name,
  // ?renderer=software or ?renderer=opengles2 overrides the choice, for comparisons.
  preRun: [function () {
    if (page.renderer) (Module.ENV || ENV).SDL_RENDER_DRIVER = page.renderer;
  }, mountSaveFolder],
  storeSaveFolder: storeSaveFolder,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  // The data package reports its progress here, and keeps the figures in dataFileDownloads.
  setStatus: () => {
    const data = Object.values(Module.dataFileDownloads || {})[0];
    if (!data) return;
    downloads.data.loaded = data.loaded;
    if (data.total) downloads.data.total = data.total;
    downloads.data.done = data.loaded >= downloads.data.total;
    showProgress();
  },
  // The game's code comes from the download the page started at once, counted on the bar.
  instantiateWasm: (imports, receive) => {
    wasmDownload
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => receive(result.instance, result.module))
      .catch((error) => {
        page.state = 'failed';
        showCover('the game could not load: ' + error.message, false);
      });
    return {};
  },
  onRuntimeInitialized: () => {
    page.progress = 1;
    fill.style.width = '100%';
    page.readyAt = performance.now();
    page.state = 'ready';
    bar.style.display = 'none';
    showCover('click to start', true);
    keepForOffline();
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

// Scenes by link: the sandbox's C makes a link to this page with the scene in its
// fragment (the game packs and checks it, app/SceneLink.cpp); a page opened with
// one starts in the sandbox with that scene. The fragment never leaves the
// browser. A link opened over a running game (only the fragment changed, so the
// browser does not load the page again) starts the game afresh with it.
const pageAddress = location.href.split('#')[0];
function gameArguments() {
  const args = ['--page', pageAddress];
  if (location.hash.startsWith('#scene=')) args.push('--link', location.hash);
  return args;
}
window.addEventListener('hashchange', () => {
  if (location.hash.startsWith('#scene=')) location.reload();
});
const shareBox = document.getElementById('share');
const shareLink = document.getElementById('share-link');
const shareSaid = document.getElementById('share-said');
Module.shareLink = (link) => {
  page.sharedLink = link;
  shareLink.value = link;
  shareSaid.textContent = 'link:';
  shareBox.classList.add('shown');
  shareLink.select();
  // The clipboard where the browser allows it (a key press is a user gesture);
  // the link stays shown either way.
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(link).then(() => {
      page.sharedCopied = true;
      shareSaid.textContent = 'copied:';
    }, () => { page.sharedCopied = false; });
  }
};
document.getElementById('share-close').addEventListener('click', () => {
  shareBox.classList.remove('shown');
  canvas.focus();
});
// Keys typed into the link box are the player's, not the game's.
for (const type of ['keydown', 'keyup']) shareLink.addEventListener(type, (event) => event.stopPropagation());

cover.addEventListener('click', () => {
  if (page.state === 'ready') {
    page.state = 'running';
    page.startedAt = performance.now();
    cover.classList.add('hidden');
    canvas.focus();
    // Runs inside the click, so the game's audio starts allowed.
    Module.callMain(gameArguments());
  } else if (page.state === 'ended') {
    location.reload();
  }
});

// Touch: the game reads fingers itself (SDL's touch events). The page keeps the
// browser's own gestures away (index.html's touch-action), unlocks the sound with
// the first touch in case the game started without one, and offers fullscreen
// where the browser has it: a phone's browser bars take much of a small screen.
const fullscreenButton = document.getElementById('fullscreen');
const canFullscreen = Boolean(document.fullscreenEnabled && document.documentElement.requestFullscreen);
function touched() {
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') audio.resume();
  if (canFullscreen && !document.fullscreenElement) fullscreenButton.classList.add('shown');
}
window.addEventListener('touchstart', touched, { capture: true, passive: true });
window.addEventListener('touchend', touched, { capture: true, passive: true });
fullscreenButton.addEventListener('click', async () => {
  try {
    await document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    // Where the browser allows it, the phone turns to the game's own shape.
    if (screen.orientation && screen.orientation.lock) await screen.orientation.lock('landscape').catch(() => {});
  } catch (error) {
    console.warn('fullscreen refused: ' + error.message);
  }
  canvas.focus();
});
document.addEventListener('fullscreenchange', () => {
  fullscreenButton.classList.toggle('shown', canFullscreen && !document.fullscreenElement && page.touched);
});
window.addEventListener('touchstart', () => { page.touched = true; }, { capture: true, passive: true });
// Nothing of the page itself scrolls or zooms, whatever the browser tries.
document.addEventListener('gesturestart', (event) => event.preventDefault());
