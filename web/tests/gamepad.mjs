// The browser game reads pads through the browser's Gamepad API: a standard pad,
// given to the page as the browser would (navigator.getGamepads and the
// gamepadconnected event), plugged in after the start; A leaves the opening demo
// for the menu, Start pauses and goes on.
// Usage: node gamepad.mjs URL OUT_DIR
import { mkdirSync } from 'node:fs';
import { launch, GamePage, sleep } from './browser.mjs';
import { pixel } from './png.mjs';

const [url, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
let failed = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = 1;
}

const { context, close } = await launch();
const page = context.pages()[0] || (await context.newPage());
const game = new GamePage(page, outDir);
try {
  // A pad of the standard layout (button 0 is A, 9 is Start), none until plugged in.
  await page.addInitScript(() => {
    const pad = {
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    let plugged = false;
    navigator.getGamepads = () => [plugged ? pad : null, null, null, null];
    window.plugPad = () => {
      plugged = true;
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', { value: pad });
      window.dispatchEvent(event);
    };
    window.setPadButton = (index, down) => {
      pad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now();
    };
  });
  await game.open(url);
  await game.click(450, 300);
  await game.waitPasses(60);
  const menuGrass = await game.fileColour('/picture/menu/menu_back.bmp', 450, 562);
  await page.evaluate(() => plugPad());
  await game.waitPasses(5);
  const push = async (index) => {
    await page.evaluate((i) => setPadButton(i, true), index);
    await game.waitPasses(3);
    await page.evaluate((i) => setPadButton(i, false), index);
    await game.waitPasses(3);
  };
  await push(0);
  await game.waitForColour(450, 562, menuGrass, 'pad-01-menu');
  check('A on a pad of the Gamepad API leaves the opening demo for the menu', true);
  await sleep(1500);
  const lit = pixel(await game.shot('pad-02-menu'), 450, 562);
  await push(9);
  await sleep(500);
  const dim = pixel(await game.shot('pad-03-paused'), 450, 562);
  check('Start pauses under a dimmed screen', dim[1] < lit[1] * 0.7, `${lit} -> ${dim}`);
  await push(9);
  await sleep(500);
  const again = pixel(await game.shot('pad-04-resumed'), 450, 562);
  check('Start again goes on', again[1] > lit[1] * 0.8, `${again}`);
} catch (error) {
  check('the gamepad run', false, error.message.split('\n')[0]);
} finally {
  game.saveLog('console-gamepad');
  await close();
}
process.exit(failed);
