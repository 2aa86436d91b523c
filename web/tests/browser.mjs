// Starting headless Chromium (Debian's, through playwright-core) and the
// helpers every browser test uses to watch and drive the page.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { decodePng, pixel, distance } from './png.mjs';

export const quietFlags = ['--no-sandbox', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// A fresh profile every time: nothing cached from an earlier run.
// mobile: Chromium's phone emulation, touch on and the page laid out as on a phone.
export async function launch({ gpu = false, extraArgs = [], viewport = { width: 900, height: 600 }, scale = 1,
  mobile = false } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'game-web-profile-'));
  const args = [...quietFlags, ...(gpu ? [] : ['--disable-gpu']), ...extraArgs];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    viewport,
    deviceScaleFactor: scale,
    ...(mobile ? { hasTouch: true, isMobile: true } : {}),
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class GamePage {
  constructor(page, outDir) {
    this.page = page;
    this.outDir = outDir;
    this.messages = [];
    // 'css': screenshots in the page's pixels whatever the display's ratio, so that
    // points are found where the page lays them out.
    this.shotScale = 'device';
    page.on('console', (m) => this.messages.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => this.messages.push(`pageerror: ${e.message}`));
  }

  async open(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.gamePage && ['ready', 'failed'].includes(gamePage.state), null,
      { timeout: 120000 });
    return this.page.evaluate(() => ({ state: gamePage.state, readyMs: gamePage.readyAt }));
  }

  // Passes of the game's frame loop so far.
  passes() {
    return this.page.evaluate(() => Module.gamePasses || 0);
  }

  async waitPasses(count, timeout = 60000) {
    const target = (await this.passes()) + count;
    await this.page.waitForFunction((t) => (Module.gamePasses || 0) >= t, target, { timeout });
  }

  async shot(name) {
    const file = path.join(this.outDir, `${name}.png`);
    const buffer = await this.page.screenshot({ path: file, scale: this.shotScale });
    return decodePng(buffer);
  }

  // A pixel of one of the game's pictures, decoded by the browser from the game's own files.
  async fileColour(file, x, y) {
    return this.page.evaluate(async ({ file, x, y }) => {
      const bytes = Module.FS.readFile(file);
      const bitmap = await createImageBitmap(new Blob([bytes]));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
    }, { file, x, y });
  }

  async waitForColour(x, y, colour, name, tolerance = 30, timeout = 30000) {
    return this.waitForColours([[x, y, colour]], name, tolerance, timeout);
  }

  // Until every [x, y, colour] point shows its colour: several points of one picture
  // tell it from a moving body that passes one of them in a similar shade.
  async waitForColours(points, name, tolerance = 30, timeout = 30000) {
    const end = Date.now() + timeout;
    let image;
    while (Date.now() < end) {
      image = await this.shot(name);
      if (points.every(([x, y, colour]) => distance(pixel(image, x, y), colour) < tolerance)) return image;
      await sleep(250);
    }
    const seen = points.map(([x, y, colour]) => `(${x}, ${y}) is ${pixel(image, x, y)}, not ${colour}`);
    throw new Error(`${name}: ${seen.join('; ')}`);
  }

  // Keys and buttons are held a few frames: the game samples input once a frame.
  // A key or a click given once and as quick as the browser makes it: down and up
  // with nothing between, so both often fall between two frames of the game, which
  // keeps every press made between two frames.
  async tap(key, holdMs = 0) {
    await this.page.keyboard.down(key);
    if (holdMs) await sleep(holdMs);
    await this.page.keyboard.up(key);
    await sleep(50);
  }

  async click(x, y, button = 'left', holdMs = 0) {
    await this.page.mouse.move(x, y);
    await sleep(100);
    await this.page.mouse.down({ button });
    if (holdMs) await sleep(holdMs);
    await this.page.mouse.up({ button });
    await sleep(50);
  }

  saveLog(name) {
    writeFileSync(path.join(this.outDir, `${name}.log`), this.messages.join('\n') + '\n');
  }
}
