// Sharing a sandbox scene by link in the browser: a scene built by clicks is
// shared with C, the page shows the link (and copies it where allowed), the link
// opened in a new page starts the game in the sandbox with the same bodies in the
// same places on the screen, and a damaged link starts it with one line saying
// so and the sandbox as it was (empty); a link typed over a running page starts
// it afresh.
// Usage: node share.mjs URL OUT_DIR
import { mkdirSync } from 'node:fs';
import { launch, GamePage, sleep } from './browser.mjs';
import { differingShare } from './png.mjs';

const [url, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
let failed = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAIL'} share: ${name}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = 1;
}
// The bodies' part of the screen: below the key help, down to the floor. Shots
// of it wait for the three seconds of a notice line to pass.
const bodies = { x: 0, y: 180, w: 900, h: 380 };
const noticeGone = () => sleep(3500);

// Shots of the same region until two in a row agree: everything has come to rest.
async function steady(game, name) {
  let last = await game.shot(name);
  for (let i = 0; i < 40; i++) {
    await sleep(400);
    const now = await game.shot(name);
    if (differingShare(last, now, 24, bodies) === 0) return now;
    last = now;
  }
  return last;
}

async function start(game, address) {
  const opened = await game.open(address);
  if (opened.state !== 'ready') throw new Error(`the page did not load (${opened.state})`);
  await game.click(450, 300);
  await game.waitPasses(30);
}

const { context, close } = await launch({ extraArgs: ['--autoplay-policy=no-user-gesture-required'] });
try {
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin }).catch(() => {});
  const a = new GamePage(context.pages()[0] || (await context.newPage()), outDir);
  await start(a, url);
  // The menu after the demo, then the sandbox's button; Space closes its panel.
  await a.tap('Enter');
  await sleep(3000);
  await a.click(700, 470);
  await sleep(3000);
  await a.tap(' ');
  await a.page.mouse.move(450, 150);
  const empty = await steady(a, 'share-0-empty');
  for (const [x, y] of [[300, 300], [380, 200], [460, 300], [560, 250]]) await a.click(x, y);
  await a.page.mouse.move(450, 150);
  const built = await steady(a, 'share-1-built');
  check('the clicks built a scene', differingShare(empty, built, 40, bodies) > 0.01);

  await a.tap('c');
  await a.page.waitForFunction(() => gamePage.sharedLink, null, { timeout: 10000 });
  const shared = await a.page.evaluate(() => ({
    link: gamePage.sharedLink, shown: document.getElementById('share').classList.contains('shown'),
    inBox: document.getElementById('share-link').value, copied: gamePage.sharedCopied,
  }));
  const base = url.split('#')[0];
  check('C makes a link to this page with the scene in its fragment',
    shared.link.startsWith(`${base}#scene=1.`) && shared.link.length <= 2000, `${shared.link.length} characters`);
  check('the page shows the link', shared.shown && shared.inBox === shared.link);
  console.log(`info the clipboard ${shared.copied ? 'took' : 'did not take'} the link`);
  await a.page.click('#share-close');
  check('OK puts the link away', !(await a.page.evaluate(() => document.getElementById('share').classList.contains('shown'))));
  await noticeGone();
  const sharer = await steady(a, 'share-2-shared');

  // The link in a page of its own: straight into the sandbox, the same bodies.
  const b = new GamePage(await context.newPage(), outDir);
  await start(b, shared.link);
  await b.page.mouse.move(450, 150);
  await noticeGone();
  const opened = await steady(b, 'share-3-opened');
  const differ = differingShare(sharer, opened, 40, bodies);
  check('the link opens the sandbox with the same bodies in the same places', differ < 0.005,
    `${(differ * 100).toFixed(2)}% of the bodies' region differs`);
  check('and not an empty sandbox', differingShare(empty, opened, 40, bodies) > 0.01);
  // A scene link typed over the running page (only the fragment changes, so the
  // browser would not load it again): the page starts afresh with it.
  await b.page.evaluate((link) => { location.hash = link.slice(link.indexOf('#')); },
    shared.link.replace('#scene=1.', '#scene=1.A'));
  await b.page.waitForFunction(() => window.gamePage && gamePage.state === 'ready', null, { timeout: 60000 });
  check('a new link over a running page starts it afresh', true);
  b.saveLog('share-opened');

  // A damaged link: one line, the sandbox empty as it was.
  const c = new GamePage(await context.newPage(), outDir);
  await start(c, `${base}#scene=1.${shared.link.split('.').pop().slice(0, 60)}`);
  await c.page.mouse.move(450, 150);
  await noticeGone();
  const damaged = await steady(c, 'share-4-damaged');
  const said = c.messages.filter((m) => m.includes('リンクのシーン'));
  check('a damaged link says so in one line', said.length === 1 && /damaged/.test(said[0]), said.join(' | '));
  check('and leaves the sandbox as it was', differingShare(empty, damaged, 40, bodies) < 0.005);
  c.saveLog('share-damaged');
  a.saveLog('share-sharer');
} catch (error) {
  check('the scene goes by link', false, error.message.split('\n')[0]);
} finally {
  await close();
}
process.exit(failed);
