// Frames (passes of the game loop, one world step each) per second in headless
// Chromium, on the opening demo and demolition level 1: the page's own choice of
// renderer, WebGL (here drawn on the CPU) and SDL's software renderer, at device
// pixel ratio 1 and 2, and the page's choice on emulated 120 and 144 Hz displays.
// Usage: node fps.mjs URL OUT_DIR
import { mkdirSync } from 'node:fs';
import { launch, GamePage, sleep } from './browser.mjs';

const [url, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });

async function passesPerSecond(game, seconds = 5) {
  const before = await game.passes();
  const t0 = Date.now();
  await sleep(seconds * 1000);
  return ((await game.passes()) - before) / ((Date.now() - t0) / 1000);
}

// Display frames at `hz` instead of the browser's own 60 Hz.
const fasterDisplay = (hz) => `(() => {
  const period = 1000 / ${hz};
  let next = performance.now();
  window.requestAnimationFrame = (callback) => {
    next = Math.max(next + period, performance.now());
    return setTimeout(() => callback(performance.now()), next - performance.now());
  };
})();`;

async function measure(name, { gpu, query = '', hz = 0, scale = 1 }) {
  const { context, close } = await launch({ gpu, scale });
  const page = context.pages()[0] || (await context.newPage());
  if (hz) await page.addInitScript(fasterDisplay(hz));
  const game = new GamePage(page, outDir);
  try {
    await game.open(url + query);
    await game.click(450, 300);
    await game.waitPasses(30);
    const renderer = await page.evaluate(() => gamePage.renderer || 'opengles2');
    const demo = await passesPerSecond(game);
    await game.tap('Enter');
    await sleep(3000);
    await game.click(200, 200);
    await sleep(3000);
    await game.tap('F1');
    await sleep(3000);
    const level = await passesPerSecond(game);
    console.log(`${name.padEnd(44)} demo ${demo.toFixed(1).padStart(5)}   demolition level 1 ${level.toFixed(1).padStart(5)}   (renderer ${renderer})`);
  } finally {
    game.saveLog(`fps-${name.replace(/\W+/g, '-')}`);
    await close();
  }
}

await measure('page default', { gpu: true });
await measure('page default, device pixel ratio 2', { gpu: true, scale: 2 });
await measure('page default, 120 Hz display', { gpu: true, hz: 120 });
await measure('page default, 144 Hz display', { gpu: true, hz: 144 });
await measure('WebGL (?renderer=opengles2)', { gpu: true, query: '?renderer=opengles2' });
await measure('WebGL, device pixel ratio 2', { gpu: true, query: '?renderer=opengles2', scale: 2 });
await measure('SDL software (?renderer=software)', { gpu: true, query: '?renderer=software' });
await measure('SDL software, device pixel ratio 2', { gpu: true, query: '?renderer=software', scale: 2 });
