// Screenshots at the phone's own pixels (390 x 844 and 844 x 390 CSS pixels at 3x),
// for looking at the picture's sharpness by eye: the opening demo after the start
// tap, the main menu, demolition level 1 and weightlessness level 1, reached by taps.
// No checks: web/tests/touch.mjs holds the rules.
// Usage: node phone-shots.mjs URL OUT_DIR
import { mkdirSync } from 'node:fs';
import { launch, GamePage, sleep } from './browser.mjs';

const [url, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const button = { Back: 14, Enter: 28, F1: 59 };

async function shoot(name, viewport) {
  const { context, close } = await launch({ viewport, mobile: true, scale: 3 });
  const page = context.pages()[0] || (await context.newPage());
  const game = new GamePage(page, outDir);
  const cdp = await context.newCDPSession(page);
  const scale = Math.min(viewport.width / 900, viewport.height / 600);
  const left = (viewport.width - 900 * scale) / 2;
  const at = (x, y) => [Math.round(left + x * scale), Math.round(y * scale)];
  const tap = async ([x, y]) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await sleep(80);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(150);
  };
  const press = async (code) => {
    await page.waitForFunction((c) => (Module.touchButtons || []).some((b) => b.action === c), code, { timeout: 20000 });
    const b = await page.evaluate((c) => Module.touchButtons.find((x) => x.action === c), code);
    await tap([b.x + b.size / 2, b.y + b.size / 2]);
  };
  try {
    await game.open(url);
    await tap([viewport.width / 2, viewport.height / 2]);
    await sleep(2500);
    await game.shot(`phone-${name}-1-demo`);
    await press(button.Enter);
    await sleep(2000);
    await game.shot(`phone-${name}-2-menu`);
    await tap(at(200, 200));
    await sleep(1500);
    await press(button.F1);
    await sleep(4000);
    await game.shot(`phone-${name}-3-demolition-1`);
    await press(button.Back);
    await sleep(1000);
    await press(button.Back);
    await sleep(1500);
    await tap(at(200, 470));
    await sleep(1500);
    await press(button.F1);
    await sleep(2500);
    await game.shot(`phone-${name}-4-weightlessness-1`);
  } finally {
    await close();
  }
}

await shoot('portrait', { width: 390, height: 844 });
await shoot('landscape', { width: 844, height: 390 });
