// Frames (passes of the game loop, one world step each) per second in headless
// Chromium, on the opening demo, demolition level 1 and the busiest screen (the
// sandbox pulling a heap of 137 crates to its centre): the page's own choice of
// renderer, WebGL (here drawn on the CPU) and SDL's software renderer, at device
// pixel ratio 1 and 2, and the page's choice on emulated 120 and 144 Hz displays.
// Beside the rate, where the time goes: the game's own work per pass (from the
// display frame that started it to its present) against the 16.7 ms a pass has
// at 60 a second, the display frames the browser drew meanwhile, and the frames
// the pacer held back or restarted after. Not a test: it asserts nothing.
// Usage: node fps.mjs URL OUT_DIR [SECONDS] [ONLY]   (ONLY: a pattern for the runs' names)
import { mkdirSync } from 'node:fs';
import { launch, GamePage, sleep } from './browser.mjs';

const [url, outDir, secondsArg, only] = process.argv.slice(2);
const seconds = Number(secondsArg) || 5;
const budget = 1000 / 60;
mkdirSync(outDir, { recursive: true });

// Counts the browser's display frames on its own, whether or not the game asked for them.
const countDisplayFrames = `(() => {
  window.displayFrames = 0;
  const tick = () => { window.displayFrames++; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
})();`;

// Display frames at `hz` instead of the browser's own 60 Hz: every callback asked
// for runs at the next tick of a fixed grid and gets that tick's time, as on a
// real display, however many loops ask.
const fasterDisplay = (hz) => `(() => {
  const period = 1000 / ${hz};
  const start = performance.now();
  let current = -Infinity;  // the tick whose callbacks are running
  window.requestAnimationFrame = (callback) => {
    const now = performance.now();
    const tick = start + Math.floor((Math.max(now, current) - start) / period + 1) * period;
    return setTimeout(() => { current = tick; callback(tick); }, tick - now);
  };
})();`;

const snapshot = (page) => page.evaluate(() => {
  const f = Module.gameFrames || { passes: 0, caughtUp: 0, displayFrames: 0, heldFrames: 0, restarts: 0, work: [] };
  return { at: performance.now(), passes: f.passes, caughtUp: f.caughtUp, held: f.heldFrames, restarts: f.restarts,
    shown: window.displayFrames, work: f.work.slice(-Math.min(f.work.length, 4000)) };
});

const quantile = (sorted, q) => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;

async function measureWindow(page) {
  const a = await snapshot(page);
  await sleep(seconds * 1000);
  const b = await snapshot(page);
  const s = (b.at - a.at) / 1000;
  const passes = b.passes - a.passes;
  const work = b.work.slice(-passes).filter((w) => w >= 0).sort((x, y) => x - y);
  return {
    rate: passes / s,
    shown: (b.shown - a.shown) / s,
    median: quantile(work, 0.5),
    p95: quantile(work, 0.95),
    over: work.length ? work.filter((w) => w > budget).length / work.length : NaN,
    held: (b.held - a.held) / s,
    caughtUp: (b.caughtUp - a.caughtUp) / s,
    restarts: b.restarts - a.restarts,
  };
}

const fmt = (m) => `${m.rate.toFixed(1).padStart(5)}/s (display ${m.shown.toFixed(0).padStart(3)}/s, work ` +
  `${m.median.toFixed(1)} ms median ${m.p95.toFixed(1)} p95, ${(100 * m.over).toFixed(0)}% over 16.7, ` +
  `held ${m.held.toFixed(0)}/s, caught up ${m.caughtUp.toFixed(1)}/s, restarts ${m.restarts})`;

// The sandbox filled with crates as the frame benchmark fills it (one click a
// frame over the screen), the pull chosen with right clicks and held at the centre.
async function measurePull(game) {
  const page = game.page;
  await game.tap('Backspace');
  await sleep(2000);
  await game.tap('Backspace');
  await sleep(3000);
  await game.click(700, 470);
  await sleep(3000);
  await game.tap(' ');
  await sleep(500);
  for (let i = 0; i < 137; i++) {
    await page.mouse.click(60 + (i * 53) % 780, 60 + (i * 31) % 300);
    await game.waitPasses(1);
  }
  await page.mouse.move(450, 300);
  for (let i = 0; i < 8; i++) {
    await page.mouse.click(450, 300, { button: 'right' });
    await game.waitPasses(1);
  }
  await page.mouse.down();
  await game.waitPasses(30);
  const pulling = await measureWindow(page);
  await page.mouse.up();
  return pulling;
}

const results = {};
async function measure(name, { gpu, query = '', hz = 0, scale = 1 }) {
  if (only && !new RegExp(only, 'i').test(name)) return;
  const { context, close } = await launch({ gpu, scale });
  const page = context.pages()[0] || (await context.newPage());
  if (hz) await page.addInitScript(fasterDisplay(hz));
  await page.addInitScript(countDisplayFrames);
  const game = new GamePage(page, outDir);
  try {
    const opened = await game.open(url + query);
    await game.click(450, 300);
    await game.waitPasses(30);
    const renderer = await page.evaluate(() => gamePage.renderer || 'opengles2');
    const demo = await measureWindow(page);
    await game.tap('Enter');
    await sleep(3000);
    await game.click(200, 200);
    await sleep(3000);
    await game.tap('F1');
    await sleep(3000);
    const level = await measureWindow(page);
    const sandbox = await measurePull(game);
    results[name] = { demo, level, sandbox, readyMs: opened.readyMs, renderer };
    console.log(`${name} (renderer ${renderer}, ready ${Math.round(opened.readyMs)} ms)\n` +
      `  opening demo        ${fmt(demo)}\n  demolition level 1  ${fmt(level)}\n  sandbox pulling     ${fmt(sandbox)}`);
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

// The lines docs/browser.md quotes.
if (only) process.exit(0);
const pair = (name) => `${results[name].demo.rate.toFixed(0)}/${results[name].level.rate.toFixed(0)}`;
const ready = Object.values(results).map((r) => r.readyMs).sort((a, b) => a - b);
console.log('\nFor docs/browser.md (passes a second, opening demo/demolition level 1):');
console.log(`  page default ${pair('page default')}, at device pixel ratio 2 ${pair('page default, device pixel ratio 2')}, ` +
  `120 Hz ${pair('page default, 120 Hz display')}, 144 Hz ${pair('page default, 144 Hz display')}; ` +
  `WebGL on the CPU ${pair('WebGL (?renderer=opengles2)')}, SDL software ${pair('SDL software (?renderer=software)')}`);
const work = (w) => `median ${w.median.toFixed(2)} ms, 95% under ${w.p95.toFixed(1)} ms`;
const own = results['page default'];
console.log(`  work per pass, page default (of the 16.7 ms budget): opening demo ${work(own.demo)}; ` +
  `demolition level 1 ${work(own.level)}; sandbox pulling 137 crates ${work(own.sandbox)}`);
console.log(`  load to "click to start": ${Math.round(quantile(ready, 0.5))} ms median of ${ready.length} loads ` +
  `(${Math.round(ready[0])}–${Math.round(ready[ready.length - 1])})`);
