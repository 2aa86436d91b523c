// Where a pass's time goes in headless Chromium: Chromium's own sampling profiler
// (through Playwright's DevTools session) over a few seconds of the opening demo
// and of demolition level 1, with the page's choice of renderer. Prints each
// function's share of the samples taken while the game ran (its own time, not its
// callees'), so that the build's flags and the kit's code can go where the time
// is. Function names need a build that keeps them: GAME_WEB_PROFILING=ON in
// build-web/game (cmake -DGAME_WEB_PROFILING=ON build-web/game, then ./web.sh build).
// Not a test: it asserts nothing.
// Usage: node profile.mjs URL OUT_DIR [SECONDS] [QUERY]
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { launch, GamePage, sleep } from './browser.mjs';

const [url, outDir, secondsArg, query = ''] = process.argv.slice(2);
const seconds = Number(secondsArg) || 5;
mkdirSync(outDir, { recursive: true });

// Own time by function, from a CPU profile's nodes and sample gaps.
function ownTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const ms = new Map();
  let total = 0;
  profile.samples.forEach((id, i) => {
    const dt = (profile.timeDeltas[i + 1] || 0) / 1000;
    const frame = byId.get(id).callFrame;
    const name = frame.functionName || '(anonymous)';
    const where = frame.url ? path.basename(frame.url.split('?')[0]) : '';
    const key = `${name} ${where}`.trim();
    ms.set(key, (ms.get(key) || 0) + dt);
    total += dt;
  });
  return { ms, total };
}

async function profileWindow(client, name) {
  await client.send('Profiler.start');
  await sleep(seconds * 1000);
  const { profile } = await client.send('Profiler.stop');
  writeFileSync(path.join(outDir, `${name}.cpuprofile`), JSON.stringify(profile));
  const { ms, total } = ownTimes(profile);
  const idle = ['(idle)', '(program)', '(garbage collector)'].reduce((sum, k) => sum + (ms.get(k) || 0), 0);
  const busy = total - (ms.get('(idle)') || 0);
  console.log(`${name}: ${(busy / seconds).toFixed(0)} ms busy a second of ${total.toFixed(0)} ms sampled` +
    ` (idle ${((ms.get('(idle)') || 0) / seconds).toFixed(0)} ms/s; program and GC ${(idle - (ms.get('(idle)') || 0)).toFixed(0)} ms)`);
  const top = [...ms.entries()].filter(([k]) => k !== '(idle)').sort((a, b) => b[1] - a[1]).slice(0, 25);
  for (const [k, v] of top) console.log(`  ${(100 * v / busy).toFixed(1).padStart(5)}%  ${(v / seconds).toFixed(2).padStart(6)} ms/s  ${k}`);
}

const { context, close } = await launch({ gpu: true });
const page = context.pages()[0] || (await context.newPage());
const game = new GamePage(page, outDir);
try {
  await game.open(url + query);
  await game.click(450, 300);
  await game.waitPasses(30);
  const client = await context.newCDPSession(page);
  await client.send('Profiler.enable');
  await client.send('Profiler.setSamplingInterval', { interval: 100 });
  await profileWindow(client, 'opening-demo');
  await game.tap('Enter');
  await sleep(3000);
  await game.click(200, 200);
  await sleep(3000);
  await game.tap('F1');
  await sleep(3000);
  await profileWindow(client, 'demolition-level-1');
  const work = await page.evaluate(() => Module.gameFrames.work.slice(-300).sort((a, b) => a - b));
  console.log(`work per pass over the last 300 passes: median ${work[150].toFixed(2)} ms`);
} finally {
  game.saveLog('profile');
  await close();
}
