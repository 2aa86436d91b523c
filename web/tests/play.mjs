// Plays the served page in headless Chromium through real keys and clicks: the
// opening demo, the menu, a level of each game, the game's keys kept from the
// browser, Esc and playing again, the loading bar on a slow network, a 2x display
// (sharp game pixels); the menu and a level are compared with the desktop build's
// screenshots; other window shapes letterbox; a scored throw is still marked on the
// level-select after the page is loaded again, and a browser that refuses storage
// still plays.
// Usage: node play.mjs URL OUT_DIR [DESKTOP_SHOTS_DIR]
import { mkdirSync, existsSync } from 'node:fs';
import path from 'node:path';
import { launch, GamePage, sleep } from './browser.mjs';
import { decodePng, pixel, distance, differingShare } from './png.mjs';

const [url, outDir, desktopDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
let failed = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = 1;
}
async function step(name, body) {
  try {
    await body();
  } catch (error) {
    check(name, false, error.message.split('\n')[0]);
  }
}
const near = (a, b, tolerance = 30) => distance(a, b) < tolerance;
const whiteShare = (image, rect) => {
  let white = 0;
  for (let y = rect.y; y < rect.y + rect.h; y++)
    for (let x = rect.x; x < rect.x + rect.w; x++) if (pixel(image, x, y).every((c) => c >= 250)) white++;
  return white / (rect.w * rect.h);
};
// Mean x of the player's blue ball (rolling), or null when it is not on screen.
const blueBallX = (image) => {
  let sum = 0, count = 0;
  for (let y = 50; y < 560; y++)
    for (let x = 50; x < 850; x++) {
      const [r, g, b] = pixel(image, x, y);
      if (b > 150 && b > r + 80 && b > g + 30) { sum += x; count++; }
    }
  return count > 200 ? sum / count : null;
};
// On a 2x display each game pixel should be one uniform 2 x 2 block of device
// pixels. Smoothing blurs every edge into blocks of mixed colours; `edges` counts
// the sharp steps between neighbouring blocks, so that a frame with nothing to
// judge by is noticed. Blocks would leave no block mixed at all; how many a smoothed
// frame mixes depends on what is on it (about 1 % of a busy demo frame).
const blockSharpness = (image) => {
  let blocks = 0, mixed = 0, edges = 0;
  for (let y = 0; y + 1 < image.height; y += 2)
    for (let x = 0; x + 1 < image.width; x += 2) {
      const c = pixel(image, x, y);
      blocks++;
      if ([[1, 0], [0, 1], [1, 1]].some(([dx, dy]) => distance(c, pixel(image, x + dx, y + dy)) > 12)) mixed++;
      if (x + 2 < image.width && distance(c, pixel(image, x + 2, y)) > 100) edges++;
    }
  return { mixedShare: mixed / blocks, mixed, edges };
};
// Compared with the desktop build's screenshot of the same moment, when there is one.
function compareWithDesktop(name, image) {
  const file = desktopDir && path.join(desktopDir, `${name}.png`);
  if (!file || !existsSync(file)) {
    console.log(`info no desktop screenshot ${name}.png to compare with`);
    return;
  }
  const share = differingShare(image, decodePng(file), 48);
  check(`${name} matches the desktop build`, share < 0.02, `${(share * 100).toFixed(2)}% of pixels differ`);
}

const { context, close } = await launch();
const page = context.pages()[0] || (await context.newPage());
const game = new GamePage(page, outDir);
try {
  // --- Loading, the tab's title, the click that starts the game and its sound.
  const opened = await game.open(url);
  check('the page loads and waits for a click', opened.state === 'ready', `ready after ${Math.round(opened.readyMs)} ms`);
  check('the tab carries the Japanese title', (await page.title()) === 'その名の通りズモルゲームですよ。',
    await page.title());
  const cover = await game.shot('00-click-to-start');
  check('nothing plays before the click', (await game.passes()) === 0);
  await game.click(450, 300);
  await game.waitPasses(30);
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check('sound runs after the click', audio === 'running', `audio context ${audio}`);

  // Colours of the game's own pictures where each screen shows them.
  const menuGrass = await game.fileColour('/picture/menu/menu_back.bmp', 450, 590);
  const cityGround = await game.fileColour('/picture/game1/T/TBac.bmp', 450, 590);
  const level1Base = await game.fileColour('/picture/game1/S1/コンクリ台.bmp', 160, 30);  // screen (250, 530)
  const boardFrame = await game.fileColour('/picture/得点板.bmp', 5, 75);
  // The board (320 x 200 at (300, 150)) at both sides of its frame and inside: a
  // tumbling block's blended edge can pass one point in the frame's shade.
  const board = [[305, 225, boardFrame], [614, 225, await game.fileColour('/picture/得点板.bmp', 314, 75)],
    [460, 170, await game.fileColour('/picture/得点板.bmp', 160, 20)]];
  const rollingBack = await game.fileColour('/picture/game2/木と一本道.JPG', 450, 590);
  const platform = await game.fileColour('/picture/game2/1/台.bmp', 250, 30);
  const spaceCorner = await game.fileColour('/picture/game3/宇宙.jpg', 890, 590);
  const spaceStart = await game.fileColour('/picture/game3/宇宙.jpg', 200, 200);
  const barMiddle = await game.fileColour('/picture/game3/1/壁1.bmp', 100, 20);
  // The demolition level-select's mark beside F1 once level 1 is scored: the iron ball's middle.
  const markSpot = { x: 282 + 12, y: 82 + 14 };
  const ironMark = await game.fileColour('/picture/game1/mark.bmp', 12, 14);
  const marked = (image) => near(pixel(image, markSpot.x, markSpot.y), ironMark, 40);

  // Records whether the browser's own handling of each key was held back.
  await page.evaluate(() => {
    window.keyLog = [];
    window.addEventListener('keydown', (e) => keyLog.push([e.key, e.defaultPrevented]));
  });

  // --- Opening demo: blocks on a white screen; Enter leads to the menu.
  await step('opening demo', async () => {
    await sleep(1500);
    const demo = await game.shot('01-demo');
    const share = whiteShare(demo, { x: 0, y: 0, w: 900, h: 600 });
    check('the opening demo shows bodies on white', share > 0.5 && share < 0.995, `white share ${share.toFixed(3)}`);
    check('the demo differs from the start cover', differingShare(demo, cover) > 0.3);
  });
  const toMenu = async (name) => {
    const image = await game.waitForColour(450, 590, menuGrass, name);
    await sleep(1500);  // the buttons settle
    return image;
  };
  await step('menu', async () => {
    await game.tap('Enter');
    await toMenu('02-menu');
    check('Enter leads to the main menu', true);
    compareWithDesktop('menu', await game.shot('02-menu'));
  });

  // --- Demolition: F1, an aimed throw, the score board.
  await step('demolition', async () => {
    await game.click(200, 200);
    const select = await game.waitForColour(450, 590, cityGround, '03-demolition-select');
    check('no mark beside level 1 before it is scored', !marked(select));
    await game.tap('F1');
    await game.waitForColour(250, 530, level1Base, '04-demolition-level1');
    check('demolition level 1 through its button and F1', true);
    await sleep(4000);  // the pyramid settles; the ball drops onto its stand
    await page.mouse.move(560, 465);
    await sleep(300);
    const aim = await game.shot('05-demolition-aim');
    check('the aim line shows near the ball', near(pixel(aim, 630, 465), [150, 150, 0], 40) ||
      near(pixel(aim, 630, 464), [150, 150, 0], 40), String(pixel(aim, 630, 465)));
    await game.click(560, 465);
    const result = await game.waitForColours(board, '06-demolition-score', 30, 90000);
    const white = whiteShare(result, { x: 360, y: 210, w: 200, h: 80 });
    check('the throw is scored on the board', white > 0.01, `white share of the percentage ${white.toFixed(3)}`);
    await game.tap('Backspace');
    const back = await game.waitForColour(450, 590, cityGround, '07-demolition-back');
    await sleep(300);
    check('the scored level is marked on the level-select', marked(await game.shot('07-demolition-back')));
    await page.waitForFunction(() => (gamePage.stores || 0) >= 1, null, { timeout: 10000 });
    check('the score is stored in the browser', (await page.evaluate(() => gamePage.storage)) === 'kept');
    await game.tap('Backspace');
    await toMenu('08-menu-again');
    check('BackSpace leads back to the level-select and the menu', true);
  });

  // --- Rolling: F1, the ball rolls right with taps of the arrow key.
  await step('rolling', async () => {
    await game.click(700, 200);
    await game.waitForColour(450, 590, rollingBack, '09-rolling-select', 25);
    await game.tap('F1');
    await game.waitForColour(450, 500, platform, '10-rolling-level1');
    await sleep(3000);  // the ball drops onto the platform and rests
    const start = await game.shot('11-rolling-start');
    const startX = blueBallX(start);
    // One quick tap, given once, watching the ball.
    let rightX = null;
    await game.tap('ArrowRight');
    for (let look = 0; look < 100; look++) {
      rightX = blueBallX(await game.shot('12-rolling-right'));
      if (startX !== null && rightX !== null && rightX > startX + 20) break;
      await sleep(100);
    }
    check('one quick tap of the arrow key rolls the ball right', startX !== null && rightX !== null && rightX > startX + 20,
      `x ${startX && startX.toFixed(0)} -> ${rightX && rightX.toFixed(0)}`);

    // P pauses under a dimmed screen and P goes on; so does hiding the tab, and a
    // click brings it back.
    const brightness = (image) => {
      let sum = 0;
      for (let y = 0; y < image.height; y += 4)
        for (let x = 0; x < image.width; x += 4) sum += pixel(image, x, y).reduce((a, c) => a + c, 0);
      return sum / ((image.width / 4) * (image.height / 4) * 3);
    };
    const lit = brightness(await game.shot('12-rolling-playing'));
    const waitBrightness = async (name, dim) => {
      for (let look = 0; look < 100; look++) {
        const now = brightness(await game.shot(name));
        if (dim ? now < lit * 0.7 : now > lit * 0.8) return now;
        await sleep(100);
      }
      return brightness(await game.shot(name));
    };
    await game.tap('p');
    let seen = await waitBrightness('12-rolling-paused', true);
    check('P pauses under a dimmed screen', seen < lit * 0.7, `${lit.toFixed(0)} -> ${seen.toFixed(0)}`);
    await game.tap('p');
    seen = await waitBrightness('12-rolling-resumed', false);
    check('P again goes on', seen > lit * 0.8, `${seen.toFixed(0)}`);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    // The page's frames may stop while hidden: the pause shows once it is back.
    await setHidden(true);
    await sleep(500);
    await setHidden(false);
    seen = await waitBrightness('12-rolling-hidden', true);
    check('hiding the tab pauses', seen < lit * 0.7, `${seen.toFixed(0)}`);
    await game.click(450, 120);
    seen = await waitBrightness('12-rolling-clicked', false);
    check('a click goes on', seen > lit * 0.8, `${seen.toFixed(0)}`);
    await game.tap('Backspace');
    await game.waitForColour(450, 590, rollingBack, '13-rolling-back', 25);
    await game.tap('Backspace');
    await toMenu('14-menu-again');
  });

  // --- Weightlessness: F1, held arrows fly the block off its start.
  await step('weightlessness', async () => {
    await game.click(200, 470);
    await game.waitForColour(890, 590, spaceCorner, '15-weightless-select', 25);
    await game.tap('F1');
    await game.waitForColour(200, 100, barMiddle, '16-weightless-level1');
    await sleep(1500);  // the blind has gone; nothing moves until an arrow key
    const start = await game.shot('16-weightless-level1');
    compareWithDesktop('weightless-level1', start);
    check('the block waits at its start', !near(pixel(start, 200, 200), spaceStart));
    await page.keyboard.down('ArrowRight');
    await page.keyboard.down('ArrowDown');
    await sleep(370);
    await page.keyboard.up('ArrowDown');
    await page.keyboard.down('ArrowUp');
    await sleep(370);
    await page.keyboard.up('ArrowUp');
    await page.keyboard.up('ArrowRight');
    await sleep(300);
    const flying = await game.shot('17-weightless-flying');
    check('held arrows fly the block off its start', near(pixel(flying, 200, 200), spaceStart));
    await game.tap('Backspace');
    await game.waitForColour(890, 590, spaceCorner, '18-weightless-back', 25);
    await game.tap('Backspace');
    await toMenu('19-menu-again');
  });

  // --- Sandbox: Space closes the help, clicks place boxes that land on the floor.
  await step('sandbox', async () => {
    const menu = await game.shot('20-menu');
    await game.click(700, 470);
    let panel;
    for (let i = 0; i < 40; i++) {
      await sleep(300);
      panel = await game.shot('21-sandbox-panel');
      if (differingShare(menu, panel, 40) > 0.3) break;
    }
    await sleep(500);
    panel = await game.shot('21-sandbox-panel');
    await game.tap(' ');
    await page.mouse.move(450, 150);
    await sleep(500);
    const open = await game.shot('22-sandbox-open');
    check('Space closes the help panel', differingShare(panel, open, 40, { x: 50, y: 50, w: 800, h: 500 }) > 0.1);
    for (const x of [300, 380, 460, 540, 620]) await game.click(x, 300);
    await page.mouse.move(450, 150);
    // The boxes fall and settle on the floor: wait for them there (a slow machine
    // draws fewer frames a second, and the world steps once a frame).
    let floor = 0;
    for (let i = 0; i < 40 && floor <= 0.15; i++) {
      await sleep(500);
      floor = differingShare(open, await game.shot('23-sandbox-placed'), 40, { x: 260, y: 500, w: 400, h: 60 });
    }
    check('clicks place boxes that land on the floor', floor > 0.15, `${(floor * 100).toFixed(1)}% of the floor strip changed`);
  });

  // --- The browser's own key handling stays out of the game's way.
  const keys = await page.evaluate(() => ({ log: keyLog, scroll: window.scrollY, path: location.pathname }));
  for (const key of ['F1', 'Backspace', 'ArrowRight', 'ArrowUp', ' ']) {
    const seen = keys.log.filter(([k]) => k === key);
    check(`the browser does not act on ${key === ' ' ? 'Space' : key}`, seen.length > 0 && seen.every(([, p]) => p),
      `${seen.length} presses`);
  }
  check('the page neither scrolled nor went back', keys.scroll === 0 && new URL(page.url()).href === new URL(url).href);

  // --- Esc ends the game into a screen that offers to play again.
  await step('escape', async () => {
    await game.tap('Escape');
    await page.waitForFunction(() => gamePage.state === 'ended', null, { timeout: 10000 });
    const text = await page.locator('#message').textContent();
    check('Esc ends the game into the play-again screen', text.includes('click to play again'), text);
    await game.shot('24-ended');
    await page.mouse.click(450, 300);
    await page.waitForFunction(() => window.gamePage && gamePage.state === 'ready', null, { timeout: 60000 });
    await game.click(450, 300);
    await game.waitPasses(30);
    check('a click plays again from the start', true);
  });

  // --- The page loaded again (a click after Esc reloads it): the mark is still there.
  await step('progress kept', async () => {
    await game.tap('Enter');
    await toMenu('25-menu-after-reload');
    await game.click(200, 200);
    await game.waitForColour(450, 590, cityGround, '26-demolition-select-after-reload');
    await sleep(300);
    check('the mark beside demolition level 1 is still there after a reload',
      marked(await game.shot('26-demolition-select-after-reload')));
  });
} catch (error) {
  check('the browser run', false, error.stack);
} finally {
  game.saveLog('console');
  await close();
}

// --- A browser that refuses storage, as some private windows do: the game plays,
// keeps nothing, and says so in the console.
{
  const { context: refusing, close: closeRefusing } = await launch();
  try {
    const refusingPage = refusing.pages()[0] || (await refusing.newPage());
    await refusingPage.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
      });
    });
    const game4 = new GamePage(refusingPage, outDir);
    const opened = await game4.open(url);
    check('with storage refused the page still loads', opened.state === 'ready');
    await game4.click(450, 300);
    await game4.waitPasses(30);
    check('with storage refused the game plays', true);
    check('with storage refused the console says that nothing is kept',
      game4.messages.some((m) => m.includes('settings and progress are not kept')), game4.messages.join(' | ').slice(0, 200));
    game4.saveLog('console-storage-refused');
  } catch (error) {
    check('the run with storage refused', false, error.message.split('\n')[0]);
  } finally {
    await closeRefusing();
  }
}

// --- The loading bar counts the game's code (game.wasm) and its data (game.data):
// on a slow network it moves while either downloads, and fills only once both
// are in. One of the two is held back until the other has arrived.
for (const [held, first] of [['game.data', 'game.wasm'], ['game.wasm', 'game.data']]) {
  const { context: slow, close: closeSlow } = await launch();
  const page4 = slow.pages()[0] || (await slow.newPage());
  const game4 = new GamePage(page4, outDir);
  const name = `the loading bar with ${held} held back`;
  try {
    const cdp = await slow.newCDPSession(page4);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 0.6e6, uploadThroughput: 1e6 });
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    // The files' names carry their content's hash: game.<hash>.data.
    const [stem, ext] = held.split('.');
    await page4.route(new RegExp(`/${stem}\\.[0-9a-f]{12}\\.${ext}$`), async (route) => {
      await released;
      await route.continue();
    });
    await page4.goto(url, { waitUntil: 'commit' });
    const look = () => page4.evaluate((file) => {
      const fill = document.getElementById('fill');
      const [stem, ext] = file.split('.');
      const named = new RegExp(`/${stem}\\.[0-9a-f]{12}\\.${ext}$`);
      return {
        bar: fill ? (parseFloat(fill.style.width) || 0) / 100 : 0,
        state: window.gamePage ? gamePage.state : 'none',
        arrived: performance.getEntriesByType('resource').some((e) => named.test(e.name) && e.responseEnd > 0),
      };
    }, first);
    const widths = [];
    let seen;
    for (const end = Date.now() + 60000; Date.now() < end;) {
      seen = await look();
      if (seen.arrived) break;
      widths.push(seen.bar);
      await sleep(30);
    }
    const steps = new Set(widths.filter((w) => w > 0)).size;
    check(`${name}: the bar moves while ${first} downloads`, seen.arrived && steps >= 3,
      `${steps} widths, last ${(100 * widths[widths.length - 1]).toFixed(0)}%`);
    await sleep(1000);
    const between = await look();
    check(`${name}: with only ${first} in, the bar is short of its end and the page waits`,
      between.bar > 0 && between.bar < 0.995 && between.state === 'loading',
      `${(100 * between.bar).toFixed(0)}%, ${between.state}`);
    release();
    await page4.waitForFunction(() => window.gamePage && gamePage.state === 'ready', null, { timeout: 60000 });
    const full = await look();
    check(`${name}: the bar is full when both are in`, full.bar === 1, `${(100 * full.bar).toFixed(0)}%`);
  } catch (error) {
    check(name, false, error.message.split('\n')[0]);
  } finally {
    game4.saveLog(`console-loading-${held}`);
    await closeSlow();
  }
}

// --- The pace of the world, with the display frames given by hand: one pass per
// frame at 60 Hz, a missed frame made up in the next, a long stall not rushed
// through, and no more than 60 passes a second on faster displays.
{
  const { context: paced, close: closePaced } = await launch();
  const page5 = paced.pages()[0] || (await paced.newPage());
  const game5 = new GamePage(page5, outDir);
  const period = 1000 / 60;
  try {
    await page5.addInitScript(() => {
      window.framesAsked = 0;
      window.pendingFrames = [];
      window.requestAnimationFrame = (callback) => { pendingFrames.push(callback); return ++framesAsked; };
      // Shows a display frame at time t; answers the passes made by the time the game asks for the next.
      window.showFrame = async (t) => {
        const asked = framesAsked;
        for (const callback of pendingFrames.splice(0)) callback(t);
        for (const end = performance.now() + 10000; framesAsked === asked && performance.now() < end;) {
          await new Promise((resolve) => setTimeout(resolve, 1));
        }
        return Module.gameFrames.passes;
      };
    });
    // Playwright's own waits poll on display frames by default: these poll on a timer.
    await page5.goto(url);
    await page5.waitForFunction(() => window.gamePage && gamePage.state === 'ready', null, { timeout: 120000, polling: 100 });
    await game5.click(450, 300);
    await page5.waitForFunction(() => framesAsked > 0, null, { timeout: 30000, polling: 100 });
    const show = (times) => page5.evaluate(async (ts) => {
      const before = Module.gameFrames.passes;
      const made = [];
      let last = before;
      for (const t of ts) { const now = await showFrame(t); made.push(now - last); last = now; }
      return { made, total: last - before, work: Module.gameFrames.work.slice(-31).sort((a, b) => a - b)[15] };
    }, times);
    const frames = (from, to, step = period) => Array.from({ length: Math.round((to - from) / step) + 1 }, (_, i) => from + i * step);
    // The game settles into its pace; the demo's first tumble is past.
    const w = 100 * period;
    await show(frames(period, w));
    const steady = await show(frames(w + period, w + 5 * period));
    check('one pass for each display frame at 60 Hz', steady.made.every((n) => n === 1), steady.made.join(' '));
    const missed = await show([w + 7 * period, w + 8 * period]);
    // Made up only when the pass usually fits in a frame: on a machine so busy that it
    // does not, the rule is to start the schedule again, one pass a frame.
    const fits = missed.work < period;
    check(fits ? 'a pass that missed its display frame is made up in the next one'
               : 'a pass that missed its display frame is not made up when passes take longer than a frame',
      fits ? missed.made[0] === 2 && missed.made[1] === 1 : missed.made.every((n) => n === 1),
      `${missed.made.join(' ')}, middle work ${missed.work.toFixed(1)} ms`);
    const stall = await show([w + 20 * period, w + 21 * period]);
    check('after a long stall the passes go on from there, not rushed through', stall.made.every((n) => n === 1),
      stall.made.join(' '));
    const at120 = await show(frames(w + 21.5 * period, w + 41 * period, period / 2));
    check('a 120 Hz display gets no more than 60 passes a second', at120.total === 20, `${at120.total} passes in 40 frames`);
    const at144 = await show(frames(w + 41 * period + 1000 / 144, w + 41 * period + 1000 * 36 / 144, 1000 / 144));
    check('a 144 Hz display gets no more than 60 passes a second', at144.total >= 14 && at144.total <= 15,
      `${at144.total} passes in 36 frames (a quarter second)`);
  } catch (error) {
    check('the paced run', false, error.message.split('\n')[0]);
  } finally {
    game5.saveLog('console-pace');
    await closePaced();
  }
}

// --- A 2x display: the canvas has a pixel for every device pixel, with either
// renderer, and the game covers all of it. WebGL draws the screen at that
// resolution; with SDL's software renderer the 900 x 600 screen is scaled up to it
// smoothed, not drawn at the page's pixels and shown as 2 x 2 blocks.
for (const renderer of ['opengles2', 'software']) {
  const { context: hiDpi, close: closeHiDpi } = await launch({ scale: 2 });
  const page2 = hiDpi.pages()[0] || (await hiDpi.newPage());
  const game2 = new GamePage(page2, outDir);
  try {
    await game2.open(`${url}?renderer=${renderer}`);
    await game2.click(450, 300);
    await game2.waitPasses(20, 120000);
    const size = await page2.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(`${renderer} at device pixel ratio 2: canvas of 1800x1200`, size[0] === 1800 && size[1] === 1200, size.join('x'));
    const image = await game2.shot(`25-dpr2-${renderer}`);
    const quarter = (qx, qy) => whiteShare(image, { x: qx * 900, y: qy * 600, w: 900, h: 600 });
    const shares = [quarter(0, 0), quarter(1, 0), quarter(0, 1), quarter(1, 1)];
    check(`${renderer} at device pixel ratio 2: the demo covers every quarter of the window`,
      shares.every((s) => s > 0.3), shares.map((s) => s.toFixed(2)).join(' '));
    if (renderer === 'software') {
      const blocks = blockSharpness(image);
      check('software at device pixel ratio 2: the screen is smoothed up to the device pixels, not shown in 2x2 blocks',
        blocks.edges > 300 && blocks.mixedShare > 0.002,
        `${blocks.edges} sharp edges, ${(100 * blocks.mixedShare).toFixed(2)}% of blocks mixed`);
    }
  } catch (error) {
    check(`the 2x display run with ${renderer}`, false, error.message.split('\n')[0]);
  } finally {
    game2.saveLog(`console-dpr2-${renderer}`);
    await closeHiDpi();
  }
}

// --- A phone at 3x, upright, turned and zoomed: the canvas follows the display's
// pixels each time (CSS size x devicePixelRatio), and the screen is never drawn at
// the page's pixels first: 3 x 3 blocks of one colour would show that.
{
  const { context: phone, close: closePhone } = await launch({ viewport: { width: 390, height: 844 }, scale: 3 });
  const page4 = phone.pages()[0] || (await phone.newPage());
  const game4 = new GamePage(page4, outDir);
  const canvasSize = () => page4.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  const waitSize = async (want) => {
    for (let i = 0; i < 40 && (await canvasSize()) !== want; i++) await sleep(250);
    return canvasSize();
  };
  try {
    await game4.open(`${url}?renderer=software`);
    await game4.click(195, 422);
    await game4.waitPasses(30, 120000);
    const upright = await waitSize('1170x2532');
    check('a phone upright at 3x: a canvas of 1170x2532', upright === '1170x2532', upright);
    // The demo's white band across the full width, in device pixels: blocks of 3 x 3
    // of one colour everywhere would mean the page's pixels blown up.
    const image = await game4.shot('28-phone-upright');
    let blocks = 0, mixed = 0;
    for (let y = 0; y + 2 < image.height; y += 3)
      for (let x = 0; x + 2 < image.width; x += 3) {
        const c = pixel(image, x, y);
        blocks++;
        if ([[1, 0], [2, 0], [0, 1], [0, 2], [2, 2]].some(([dx, dy]) => distance(c, pixel(image, x + dx, y + dy)) > 12)) mixed++;
      }
    check('a phone upright at 3x: the screen is drawn at device pixels, not in 3x3 blocks', mixed > 500,
      `${mixed} of ${blocks} blocks mixed; screenshot ${image.width}x${image.height}`);
    await page4.setViewportSize({ width: 844, height: 390 });
    const turned = await waitSize('2532x1170');
    check('turned sideways: the canvas is fitted again to 2532x1170', turned === '2532x1170', turned);
    // The browser's zoom (or another display) changes the ratio without the CSS size.
    const cdp = await phone.newCDPSession(page4);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 2, mobile: false });
    const zoomed = await waitSize('1688x780');
    check('at a new device pixel ratio (2): the canvas is fitted again to 1688x780', zoomed === '1688x780', zoomed);
    const passes = await game4.passes();
    await game4.waitPasses(10);
    check('the game goes on after the refits', (await game4.passes()) > passes);
  } catch (error) {
    check('the phone-shaped run', false, error.message.split('\n')[0]);
  } finally {
    game4.saveLog('console-phone-shape');
    await closePhone();
  }
}
// --- A window of another shape: the game keeps its proportions beside black bars,
// and follows the window when it is resized.
{
  const { context: wide, close: closeWide } = await launch({ viewport: { width: 1200, height: 600 } });
  const page3 = wide.pages()[0] || (await wide.newPage());
  const game3 = new GamePage(page3, outDir);
  const black = (c) => c.every((v) => v < 8);
  try {
    await game3.open(url);
    await game3.click(600, 300);
    await game3.waitPasses(30);
    const side = await game3.shot('26-wide-window');
    check('a wide window: black bars left and right, the game between',
      black(pixel(side, 60, 300)) && black(pixel(side, 1140, 300)) && whiteShare(side, { x: 150, y: 0, w: 900, h: 600 }) > 0.5);
    await page3.setViewportSize({ width: 600, height: 700 });
    await sleep(1500);
    const tall = await game3.shot('27-tall-window');
    // Taller than the game: the game at the top, all the room beneath it (where the buttons go).
    check('resized tall: the game at the top, a black bar beneath it',
      black(pixel(tall, 300, 480)) && black(pixel(tall, 300, 680)) && whiteShare(tall, { x: 0, y: 0, w: 600, h: 400 }) > 0.5);
  } catch (error) {
    check('the window-shape run', false, error.message.split('\n')[0]);
  } finally {
    game3.saveLog('console-window-shape');
    await closeWide();
  }
}
process.exit(failed);
