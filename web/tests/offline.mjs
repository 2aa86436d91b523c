// Loading once: a second visit to the page downloads nothing but the page itself,
// and after one visit the page loads and plays with no network at all. Also what
// a browser needs to keep and install the page: a favicon, a manifest with the
// game's icons, a service worker.
// Serves the page itself (web/serve.py with an access log), so that it sees every
// request that reaches the server and can take the server away.
// Usage: node offline.mjs DIST_DIR OUT_DIR
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, GamePage, sleep } from './browser.mjs';
import { pixel } from './png.mjs';

const [dist, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const here = path.dirname(fileURLToPath(import.meta.url));
const accessLog = path.join(outDir, 'access.log');

let failed = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed = 1;
}

function startServer() {
  const server = spawn('python3', [path.join(here, '..', 'serve.py'), dist, '0'],
    { env: { ...process.env, WEB_ACCESS_LOG: accessLog }, stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve({ server, url: String(line).trim() }));
    server.once('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
  });
}

// What reached the server since `from` lines of the log: [method, path, status, body bytes].
function requestsSince(from) {
  const lines = existsSync(accessLog) ? readFileSync(accessLog, 'utf8').trim().split('\n').filter(Boolean) : [];
  return { count: lines.length, requests: lines.slice(from).map((l) => l.split(' ')) };
}

// The demo plays when the screen shows it (white around the falling bodies) and passes go on.
async function plays(game, name) {
  await game.page.mouse.click(450, 300);
  await game.waitPasses(60, 60000);
  const image = await game.shot(name);
  let white = 0;
  for (let y = 0; y < 600; y += 4) for (let x = 0; x < 900; x += 4) if (pixel(image, x, y).every((c) => c >= 250)) white++;
  return white / (225 * 150);
}

const { server, url } = await startServer();
let serverUp = true;
const { context, close } = await launch({ gpu: false });
try {
  // --- First visit: everything comes from the server once.
  const page = context.pages()[0] || (await context.newPage());
  const game = new GamePage(page, outDir);
  const opened = await game.open(url);
  check('first visit: the page is ready to start', opened.state === 'ready', opened.state);
  const first = requestsSince(0);
  const icons = await page.evaluate(async () => {
    const size = async (address) => {
      const response = await fetch(address);
      if (!response.ok) return `${response.status}`;
      const bitmap = await createImageBitmap(await response.blob());
      return `${bitmap.width}x${bitmap.height}`;
    };
    return { linked: await size(document.querySelector('link[rel=icon]').href), ico: await size('favicon.ico') };
  });
  check('a favicon: the page names a 32 px one, and favicon.ico is there for browsers that ask for it',
    icons.linked === '32x32' && icons.ico === '32x32', JSON.stringify(icons));
  const notFound = first.requests.filter((r) => r[2] !== '200' && r[2] !== '304');
  check('first visit: nothing the page asks for is missing', notFound.length === 0, notFound.map((r) => r.join(' ')).join(', '));
  // The service worker is in charge once it has kept every file.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const body = await (await fetch(link.href)).json();
    const sizes = [];
    for (const icon of body.icons) {
      const response = await fetch(new URL(icon.src, link.href));
      const bitmap = await createImageBitmap(await response.blob());
      sizes.push(`${icon.sizes}=${bitmap.width}x${bitmap.height}`);
    }
    return { name: body.name, display: body.display, startUrl: body.start_url, sizes };
  });
  check('a manifest with a name, a start address and the game\'s icons at 192 and 512 px',
    manifest.name && manifest.startUrl && ['192x192=192x192', '512x512=512x512'].every((s) => manifest.sizes.includes(s)),
    JSON.stringify(manifest));
  const firstDownload = requestsSince(0).requests.reduce((sum, r) => sum + Number(r[3]), 0);
  console.log(`info first visit: ${requestsSince(0).count} requests, ${(firstDownload / 1024).toFixed(0)} KiB of bodies`);
  // Every file is asked for once: the worker's copies came from the browser's cache.
  const twice = Object.entries(requestsSince(0).requests.filter((r) => r[2] === '200')
    .reduce((seen, r) => ({ ...seen, [r[1]]: (seen[r[1]] || 0) + 1 }), {})).filter(([, n]) => n > 1);
  check('first visit: no file is downloaded twice', twice.length === 0, twice.map(([p, n]) => `${p} ${n}x`).join(', '));
  await page.close();

  // --- Second visit, in the same browser: only the page itself may come with a body.
  const mark = requestsSince(0).count;
  const page2 = await context.newPage();
  const game2 = new GamePage(page2, outDir);
  const again = await game2.open(url);
  await sleep(1000);  // anything the page fetches late
  const second = requestsSince(mark).requests;
  const bodies = second.filter((r) => r[2] === '200' && r[1] !== '/' && r[1] !== '/index.html');
  check('second visit: the game is ready again', again.state === 'ready', again.state);
  check('second visit: nothing but the page itself is downloaded', bodies.length === 0,
    `${second.map((r) => r.join(' ')).join(', ') || 'no requests'}`);
  const sent = second.reduce((sum, r) => sum + Number(r[3]), 0);
  console.log(`info second visit: ${second.length} requests, ${sent} bytes of bodies`);
  await page2.close();

  // --- Offline: the server gone and the browser cut off, the page still loads and plays.
  server.kill();
  serverUp = false;
  await context.setOffline(true);
  const page3 = await context.newPage();
  const game3 = new GamePage(page3, outDir);
  try {
    const offline = await game3.open(url);
    check('offline: the page loads to "click to start"', offline.state === 'ready', offline.state);
    const white = await plays(game3, 'offline-demo');
    check('offline: the game starts and its opening demo plays', white > 0.5 && white < 0.995, `white share ${white.toFixed(3)}`);
  } catch (error) {
    check('offline: the page loads and plays', false, error.message.split('\n')[0]);
  } finally {
    game3.saveLog('console-offline');
  }
} catch (error) {
  check('the offline run', false, error.message.split('\n')[0]);
} finally {
  await close();
  if (serverUp) server.kill();
}
process.exit(failed);
