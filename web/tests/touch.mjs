// Plays the served page on an emulated phone (Chromium's phone emulation at 3x:
// touch on, mobile on) by taps and drags alone, upright and turned: the tap that
// starts the game shows the way on at once and the next one reaches the menu, a
// result in a level of each game (demolition's by a drag past the ball's reach),
// a box in the sandbox. On every screen each button is at least 44 CSS pixels
// across and 8 from the edges, and every line of help text reads at 12 CSS pixels
// or more, in the game or as its copy beneath it. The page keeps the browser's
// gestures away: a double tap neither zooms nor scrolls. The on-screen buttons
// are photographed in both orientations.
// Usage: node touch.mjs URL OUT_DIR
import { mkdirSync } from 'node:fs';
import { launch, GamePage, sleep } from './browser.mjs';
import { pixel, distance, differingShare } from './png.mjs';

const [url, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
let failed = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = 1;
}

// The game's key codes, as the on-screen buttons carry them (kit/Kit.h).
const button = { Back: 14, T: 20, Enter: 28, Space: 57, F1: 59, F3: 61, Up: 200, Left: 203, Right: 205,
  Pause: -3, Pad: -4 };

class Finger {
  constructor(page, cdp, width, height) {
    Object.assign(this, { page, cdp, width, height });
    this.scale = Math.min(width / 900, height / 600);
    // Between bars beside it, or at the top over the buttons beneath it.
    this.left = (width - 900 * this.scale) / 2;
    this.top = 0;
  }
  // Where screen pixel (x, y) of the game shows on the page.
  at(x, y) { return [Math.round(this.left + x * this.scale), Math.round(this.top + y * this.scale)]; }
  touch(type, points) { return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }); }
  async down([x, y]) { await this.touch('touchStart', [{ x, y, id: 1 }]); }
  async move([x, y]) { await this.touch('touchMove', [{ x, y, id: 1 }]); }
  async up() { await this.touch('touchEnd', []); }
  async tap(point, holdMs = 60, afterMs = 150) {
    await this.down(point);
    await sleep(holdMs);
    await this.up();
    await sleep(afterMs);
  }
  // A drag in small steps, the finger lifted at its end.
  async drag(from, to, steps = 12) {
    await this.down(from);
    await sleep(100);
    for (let i = 1; i <= steps; i++) {
      await this.move([from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
      await sleep(40);
    }
    await sleep(300);
    await this.up();
  }
  // The centre of an on-screen button as the game laid it out.
  async buttonCentre(code) {
    await this.page.waitForFunction((c) => (Module.touchButtons || []).some((b) => b.action === c), code,
      { timeout: 20000 });
    const b = await this.page.evaluate((c) => Module.touchButtons.find((x) => x.action === c), code);
    return [b.x + b.size / 2, b.y + b.size / 2];
  }
  async press(code, holdMs = 120) { await this.tap(await this.buttonCentre(code), holdMs); }
}

// Every on-screen button of the game, and the page's own, at least 44 CSS pixels
// across and 8 from every edge; the failures, if any.
async function buttonsOutOfRule(page, viewport) {
  const buttons = await page.evaluate(() => {
    const list = (Module.touchButtons || []).map((b) => ({ ...b, w: b.size, h: b.size }));
    const full = document.getElementById('fullscreen');
    if (full && getComputedStyle(full).display !== 'none') {
      const r = full.getBoundingClientRect();
      list.push({ action: 'fullscreen', x: r.left, y: r.top, w: r.width, h: r.height });
    }
    return list;
  });
  const bad = buttons.filter((b) => b.w < 43.5 || b.h < 43.5 || b.x < 7.5 || b.y < 7.5 ||
    b.x + b.w > viewport.width - 7.5 || b.y + b.h > viewport.height - 7.5);
  return { count: buttons.length, bad: bad.map((b) => JSON.stringify(b)) };
}

// Every line of text the frame drew, read at 12 CSS pixels or more in the game or
// in its copy beneath the game; the lines that are not.
async function unreadableText(page) {
  const shown = await page.evaluate(() => Module.shownText || []);
  const best = new Map();
  for (const line of shown) best.set(line.text, Math.max(best.get(line.text) || 0, line.points));
  return { lines: best.size, bad: [...best].filter(([, points]) => points < 12).map(([t, p]) => `${t}: ${p}px`) };
}

async function playOn(name, viewport) {
  const { context, close } = await launch({ viewport, mobile: true, scale: 3 });
  const page = context.pages()[0] || (await context.newPage());
  const game = new GamePage(page, outDir);
  game.shotScale = 'css';
  const cdp = await context.newCDPSession(page);
  const finger = new Finger(page, cdp, viewport.width, viewport.height);
  const shot = (n) => game.shot(`touch-${name}-${n}`);
  const waitFor = (sx, sy, colour, n, tolerance = 35, timeout = 30000) =>
    game.waitForColour(...finger.at(sx, sy), colour, `touch-${name}-${n}`, tolerance, timeout);
  // The rules every screen keeps, checked where the test passes by.
  const screenRules = async (where, hasText = true) => {
    await sleep(300);
    const buttons = await buttonsOutOfRule(page, viewport);
    check(`${name}: ${where}: ${buttons.count} buttons of 44 px or more, 8 px from the edges`, !buttons.bad.length,
      buttons.bad.join('; '));
    // Laid out is not shown: each button in the bars is seen whole on the page (its
    // square mostly not the bar's black), and upright the copy of small lines beneath
    // the game is seen as light text there.
    const seen = await shot(`rules-${where.replace(/[^a-z0-9]+/gi, '-')}`);
    const laidOut = await page.evaluate(() => Module.touchButtons || []);
    const [gameLeft, gameTop] = finger.at(0, 0), [gameRight, gameBottom] = finger.at(900, 600);
    const inBars = (b) => b.x >= gameRight || b.x + b.size <= gameLeft || b.y >= gameBottom || b.y + b.size <= gameTop;
    const unseen = laidOut.filter(inBars).filter((b) => {
      let lit = 0, all = 0;
      for (let y = Math.ceil(b.y) + 2; y < b.y + b.size - 2; y += 2) {
        for (let x = Math.ceil(b.x) + 2; x < b.x + b.size - 2; x += 2, all++) if (Math.max(...pixel(seen, x, y)) > 20) lit++;
      }
      return lit < 0.6 * all;
    });
    check(`${name}: ${where}: every button in the bars is seen whole`, unseen.length === 0,
      unseen.map((b) => JSON.stringify(b)).join('; '));
    const copies = (await page.evaluate(() => Module.shownText || [])).filter((l) => l.copy);
    if (copies.length) {
      const top = gameBottom;
      let light = 0;
      for (let y = top; y < Math.min(viewport.height, top + 120); y++) {
        for (let x = 8; x < viewport.width - 8; x++) if (Math.min(...pixel(seen, x, y)) > 180) light++;
      }
      check(`${name}: ${where}: the copy of ${copies.length} small lines is seen beneath the game`, light > 30 * copies.length,
        `${light} light pixels`);
    }
    const text = await unreadableText(page);
    check(`${name}: ${where}: ${text.lines} lines of text at 12 px or more`, (text.lines > 0 || !hasText) && !text.bad.length,
      text.bad.join('; '));
  };
  const step = async (what, body) => {
    try {
      await body();
      check(`${name}: ${what}`, true);
    } catch (error) {
      check(`${name}: ${what}`, false, error.message.split('\n')[0]);
    }
  };
  try {
    const opened = await game.open(url);
    check(`${name}: the page loads`, opened.state === 'ready');
    await finger.tap([viewport.width / 2, viewport.height / 2]);  // "click to start", by a tap
    await game.waitPasses(30);
    const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    check(`${name}: the first tap starts the game with its sound`, audio === 'running', `audio context ${audio}`);

    const menuGrass = await game.fileColour('/picture/menu/menu_back.bmp', 450, 590);
    const cityGround = await game.fileColour('/picture/game1/T/TBac.bmp', 450, 590);
    const level1Base = await game.fileColour('/picture/game1/S1/コンクリ台.bmp', 160, 30);  // screen (250, 530)
    const chalk = await game.fileColour('/picture/得点板.bmp', 25, 100);
    const rollingBack = await game.fileColour('/picture/game2/木と一本道.JPG', 450, 590);
    const platform = await game.fileColour('/picture/game2/1/台.bmp', 250, 30);
    const spaceCorner = await game.fileColour('/picture/game3/宇宙.jpg', 890, 590);
    const resultShown = (n, timeout) => waitFor(325, 250, chalk, n, 25, timeout);

    await step('after the start tap the demo shows its Enter button at once; one tap on it reaches the menu',
      async () => {
        const shown = await page.evaluate(() => (Module.touchButtons || []).map((b) => b.action));
        if (!shown.includes(button.Enter)) throw new Error(`buttons shown: ${JSON.stringify(shown)}`);
        await shot('01-demo-buttons');
        await finger.press(button.Enter);
        await waitFor(450, 590, menuGrass, '02-menu');
        await sleep(1500);  // the buttons settle
      });
    await step('the pause button pauses, and a second tap goes on', async () => {
      const before = await game.passes();
      await finger.press(button.Pause);
      await sleep(800);
      const paused = await shot('02-menu-paused');
      const during = await game.passes();
      await sleep(500);
      // Paused, the loop runs on and shows the plate: the grass is dimmed.
      const grass = pixel(paused, ...finger.at(450, 590));
      if (distance(grass, menuGrass) < 40) throw new Error(`not dimmed: ${grass} against ${menuGrass}`);
      await finger.press(button.Pause);
      await waitFor(450, 590, menuGrass, '02-menu-again');
      if (during <= before) throw new Error('the game stopped running');
    });
    await screenRules('main menu', false);
    await step('a double tap neither zooms nor scrolls', async () => {
      // The game's canvas takes its touches itself; a plain element laid over the
      // bottom corner stands for the rest of the page (its covers and button).
      await page.evaluate(() => {
        const plain = document.createElement('div');
        plain.style.cssText = 'position:fixed;left:0;bottom:0;width:60px;height:60px;background:#123;';
        plain.id = 'plain';
        document.body.appendChild(plain);
      });
      for (const point of [finger.at(450, 120), [20, viewport.height - 20], [viewport.width - 8, viewport.height - 8]]) {
        await finger.tap(point, 30);
        await sleep(40);
        await finger.tap(point, 30);
      }
      await sleep(500);
      const view = await page.evaluate(() => ({ zoom: visualViewport.scale, x: scrollX, y: scrollY,
        top: visualViewport.offsetTop, left: visualViewport.offsetLeft }));
      await page.evaluate(() => document.getElementById('plain').remove());
      if (view.zoom !== 1 || view.x || view.y || view.top || view.left) throw new Error(JSON.stringify(view));
    });

    await step('demolition: F1, a throw dragged from the ball past its reach, a score', async () => {
      await finger.tap(finger.at(200, 200));
      await waitFor(450, 590, cityGround, '03-demolition-select');
      await sleep(1000);
      await shot('03-demolition-select-buttons');
      await screenRules('demolition level-select');
      await finger.press(button.F1);
      await waitFor(250, 530, level1Base, '04-demolition-level1');
      await sleep(4000);  // the pyramid settles; the ball drops onto its stand
      await screenRules('demolition level 1');
      // The finger goes down on the ball and drags the aim out to the left, past
      // the 200 pixels of the ball's reach, as a thumb easily does.
      await finger.down(finger.at(625, 465));
      for (let i = 1; i <= 10; i++) {
        await finger.move(finger.at(625 - 30 * i, 465));
        await sleep(40);
      }
      await sleep(300);
      const aim = await shot('05-demolition-aim');
      await finger.up();
      // The thick line from the ball through the finger (at 325) and on past it:
      // yellow, orange at full strength, seen beside the ball and beyond the finger.
      const lineShade = ([r, g, b]) => r > 150 && g > 100 && b < 0.5 * g;
      const lineAt = (sx, sy) => {
        const [ax, ay] = finger.at(sx, sy);
        let seen = 0;
        for (let dy = -4; dy <= 4; dy++)
          for (let dx = -6; dx <= 6; dx++) if (lineShade(pixel(aim, ax + dx, ay + dy))) seen++;
        return seen;
      };
      const nearBall = lineAt(595, 465), pastFinger = lineAt(270, 465);
      check(`${name}: the aim line shows from the ball to past the finger`, nearBall >= 4 && pastFinger >= 4,
        `${nearBall} line pixels beside the ball, ${pastFinger} past the finger`);
      await resultShown('06-demolition-score', 90000);
      await finger.press(button.Back);
      await waitFor(450, 590, cityGround, '07-demolition-back');
      await finger.press(button.Back);
      await waitFor(450, 590, menuGrass, '08-menu');
      await sleep(1500);
    });

    await step('rolling: F1, the ← button rolls the ball off for a result', async () => {
      await finger.tap(finger.at(700, 200));
      await waitFor(450, 590, rollingBack, '09-rolling-select', 30);
      await finger.press(button.F1);
      await waitFor(450, 500, platform, '10-rolling-level1');
      await sleep(2500);
      await shot('10-rolling-buttons');
      await screenRules('rolling level 1');
      // Three retries are three failed tries of one visit: the level's hint shows
      // as a line of its own, the longest help line there is, and must read at
      // 12 CSS pixels or more like the rest (upright, in the copy beneath the game).
      const linesBefore = new Set((await page.evaluate(() => Module.shownText || [])).map((l) => l.text));
      for (let i = 0; i < 3; i++) {
        await finger.press(button.Enter);
        await sleep(700);
      }
      await page.waitForFunction((known) => (Module.shownText || []).some((l) => !known.includes(l.text)),
        [...linesBefore], { timeout: 10000 });
      await sleep(300);
      // A line copied beneath the game is listed twice: in the game, and as its copy.
      const hint = new Map();
      for (const l of await page.evaluate(() => Module.shownText || [])) {
        if (!linesBefore.has(l.text)) hint.set(l.text, Math.max(hint.get(l.text) || 0, l.points));
      }
      await shot('10-rolling-hint');
      check(`${name}: the hint after three failed tries reads at 12 px or more`,
        hint.size >= 1 && [...hint.values()].every((points) => points >= 12), JSON.stringify([...hint]));
      await screenRules('rolling level 1 with its hint');
      // Spun left with a hop now and then, the ball pushes the rival, or itself, off the stage.
      const left = await finger.buttonCentre(button.Left);
      const up = await finger.buttonCentre(button.Up);
      const plate = finger.at(325, 250);
      for (let i = 0; i < 150; i++) {
        await finger.tap(i % 6 === 5 ? up : left, 16, 30);  // quick taps, each a new push
        if (i % 10 === 9 && distance(pixel(await shot('11-rolling-spin'), ...plate), chalk) < 25) break;
      }
      await resultShown('11-rolling-result', 30000);
      await finger.press(button.Back);
      await waitFor(450, 590, rollingBack, '12-rolling-back', 30);
      await finger.press(button.Back);
      await waitFor(450, 590, menuGrass, '13-menu');
      await sleep(1500);
    });

    await step('weightlessness: F3, the pad held toward its top pushes the block to a result', async () => {
      await finger.tap(finger.at(200, 470));
      await waitFor(890, 590, spaceCorner, '14-weightless-select', 30);
      await finger.press(button.F3);
      await sleep(2500);
      await shot('15-weightless-buttons');
      await screenRules('weightlessness level 3');
      const pad = await page.evaluate((c) => Module.touchButtons.find((b) => b.action === c), button.Pad);
      if (!pad) throw new Error('no pad');
      await finger.down([pad.x + pad.size / 2, pad.y + pad.size * 0.15]);
      try {
        await resultShown('16-weightless-result', 40000);
      } finally {
        await finger.up();
      }
      await finger.press(button.Back);
      await waitFor(890, 590, spaceCorner, '17-weightless-back', 30);
      await finger.press(button.Back);
      await waitFor(450, 590, menuGrass, '18-menu');
      await sleep(1500);
    });

    await step('sandbox: Space closes the help, a tap places a box that lands', async () => {
      await finger.tap(finger.at(700, 470));
      await finger.buttonCentre(button.Space);
      await sleep(1500);
      await shot('19-sandbox-help');
      await screenRules('sandbox help');
      await finger.press(button.Space);
      await sleep(800);
      const open = await shot('20-sandbox-open');
      await screenRules('sandbox');
      await finger.tap(finger.at(450, 300));
      let floor = 0;
      const strip = finger.at(260, 500);
      // One small box is about a fifteenth of the strip.
      for (let i = 0; i < 40 && floor <= 0.04; i++) {
        await sleep(500);
        floor = differingShare(open, await shot('21-sandbox-box'), 40,
          { x: strip[0], y: strip[1], w: Math.round(400 * finger.scale), h: Math.round(60 * finger.scale) });
      }
      if (floor <= 0.04) throw new Error(`${(floor * 100).toFixed(1)}% of the floor strip changed`);
      await shot('22-sandbox-buttons');
    });

    const fullscreen = await page.evaluate(() => ({
      api: Boolean(document.fullscreenEnabled),
      shown: getComputedStyle(document.getElementById('fullscreen')).display !== 'none',
    }));
    check(`${name}: a fullscreen button where the browser can go fullscreen`, fullscreen.shown === fullscreen.api,
      JSON.stringify(fullscreen));
    const mouse = game.messages.filter((m) => /pageerror/.test(m));
    check(`${name}: no page errors`, mouse.length === 0, mouse.join('; '));
  } catch (error) {
    check(`${name}: the touch run`, false, error.stack);
  } finally {
    game.saveLog(`console-touch-${name}`);
    await close();
  }
}

await playOn('portrait', { width: 390, height: 844 });
await playOn('landscape', { width: 844, height: 390 });
process.exit(failed);
