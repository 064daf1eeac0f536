// The web build in a phone's browser: serves build/web/site on the loopback address, opens it in Debian's
// headless Chromium (driven by playwright-core; no browser of its own is downloaded) with a landscape phone
// viewport and touch, and checks what a player would see: the game starts, taps fire the shotgun and kill a
// goblin, a drag from an item button throws while a second finger taps, progress outlives a reload, a
// damaged store is set aside, a portrait phone is asked to turn, a hidden tab pauses the level.
// Writes a screenshot of level 2 to docs/images/web-level2-phone.png and the figures to
// build/web/figures.json. Usage: node web/test.mjs [SITE_FOLDER]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import { serve } from './serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const site = resolve(process.argv[2] || join(root, 'build/web/site'));
const results = [];
let failed = 0;

function check(name, ok, detail = '') {
  results.push({ name, ok });
  if (!ok) failed++;
  console.log(`web-test: ${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
}

// The browser on PATH (or LANEKEEP_CHROMIUM): users' browsers are not always where Debian puts them.
function findChromium() {
  if (process.env.LANEKEEP_CHROMIUM) return process.env.LANEKEEP_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

// A landscape phone: 844x390 CSS px at 3 device pixels per px, touch.
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function waitFor(page, predicate, arg, timeout, what) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 50 });
    return true;
  } catch {
    console.log(`web-test: waited ${timeout} ms for ${what}`);
    return false;
  }
}

const logHas = (text) => window.lanekeep.log.some((l) => l.includes(text));

// Page coordinates of a point of the 1280x720 reference field, letterboxed in the viewport.
function fieldPoint(x, y) {
  const { width, height } = phone.viewport;
  const scale = Math.min(width / 1280, height / 720);
  return { x: (width - 1280 * scale) / 2 + x * scale, y: (height - 720 * scale) / 2 + y * scale };
}

// Touches through the browser's own touch events (Chrome DevTools protocol), as a phone's screen sends them.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(cdp, p) {
  await touch(cdp, 'touchStart', [[1, p]]);
  await touch(cdp, 'touchEnd', []);
}

async function open(context, query) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`web-test: page error: ${e.message}`));
  const started = Date.now();
  await page.goto(`${base}/?${query}`);
  const up = await waitFor(page, () => window.lanekeep && window.lanekeep.frames > 30, null, 60000, 'the first frames');
  return { page, up, loadMs: Date.now() - started };
}

const { server, port, stats } = await serve(site);
const base = `http://127.0.0.1:${port}`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
});
const figures = {};
try {
  const context = await browser.newContext(phone);

  // 1. Level 2 starts and draws.
  stats.sent = 0;
  let { page, up, loadMs } = await open(context, 'scene=level2&trace=1&seed=7');
  check('level 2 starts in the phone browser', up);
  if (!up) throw new Error('the game did not start; log:\n' + (await page.evaluate(() => window.lanekeep?.log.join('\n'))));
  figures.firstFrameMs = Math.round(await page.evaluate(() => window.lanekeep.firstFrameMs));
  figures.transferredBytes = stats.sent;
  check('the loading cover is gone once the game draws',
        await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none'));
  check('the canvas has the device pixels of the screen',
        await page.evaluate(() => {
          const c = document.getElementById('canvas');
          return c.width === Math.round(innerWidth * devicePixelRatio) && c.height === Math.round(innerHeight * devicePixelRatio);
        }));
  check('the page does not scroll', await page.evaluate(() =>
    document.documentElement.scrollHeight <= innerHeight && document.documentElement.scrollWidth <= innerWidth));
  check('no error in the game log', !(await page.evaluate(() => window.lanekeep.log.some((l) => l.includes('error:')))),
        (await page.evaluate(() => window.lanekeep.log.filter((l) => l.includes('error:')).join(' | '))));

  const cdp = await context.newCDPSession(page);
  // 2. Taps fire the shotgun until a goblin dies. The test aims as a player would, at goblins it can
  // see: their places come from the game's scene dump (world units; the camera shows 10 units of height
  // centred on the origin, so 72 reference px per unit).
  const goblins = () => page.evaluate(() => {
    if (!Module.ccall('lanekeep_dump', 'number', ['string'], ['/tmp/scene.json'])) return [];
    const dump = JSON.parse(FS.readFile('/tmp/scene.json', { encoding: 'utf8' }));
    const scene = dump.scenes.find((s) => s.name === dump.activeScene);
    return scene.objects
      .filter((o) => o.activeInHierarchy && /^\/Waves\/[^/]+\/[^/]+$/.test(o.path) &&
                     o.components.some((c) => c.type === 'GoblinControler'))
      .map((o) => ({ x: 640 + o.position[0] * 72, y: 360 - (o.position[1] + 0.6) * 72 }))
      .filter((p) => p.x > 420 && p.x < 1260);
  });
  let killed = false;
  let taps = 0;
  const tapsFrom = await page.evaluate(() => window.lanekeep.log.length);
  const deadline = Date.now() + 90000;
  while (!killed && Date.now() < deadline) {
    const seen = await goblins();
    if (seen.length === 0) {
      await page.waitForTimeout(200);
      continue;
    }
    // The nearest goblin to the house, tapped a few times (the clip refills between shots).
    const aim = seen.reduce((a, b) => (b.x < a.x ? b : a));
    for (let i = 0; i < 3; i++) {
      await tap(cdp, fieldPoint(aim.x, aim.y));
      taps++;
      await page.waitForTimeout(150);
    }
    killed = await page.evaluate(logHas, 'audio play enemy_death');
  }
  check('a tap fires the shotgun', await page.evaluate(logHas, 'audio play shotgun_shot'));
  check('a goblin dies under the shotgun', killed);
  const downs = await page.evaluate((f) => window.lanekeep.log.slice(f).filter((l) => /pointer down |ui down /.test(l)).length, tapsFrom);
  // A tap that lands on no contact area leaves no trace line; one that counted twice (the touch and a mouse
  // click made up from it) would show more presses than taps.
  check('a tap is one press, not a touch and a made-up mouse click', downs > 0 && downs <= taps,
        `${taps} taps, ${downs} presses`);
  mkdirSync(join(root, 'docs/images'), { recursive: true });
  await page.screenshot({ path: join(root, 'docs/images/web-level2-phone.png') });

  // 3. A finger held and dragged over the field stays the pointer while a second finger taps: the game
  // sees one press and one release, the release only when the first finger lifts.
  const before = await page.evaluate(() => window.lanekeep.log.length);
  const from = fieldPoint(700, 300);
  await touch(cdp, 'touchStart', [[1, from]]);
  let at = from;
  for (let i = 1; i <= 8; i++) {
    at = { x: from.x - 20 * i, y: from.y + 12 * i };
    await touch(cdp, 'touchMove', [[1, at]]);
    if (i === 3) await touch(cdp, 'touchStart', [[1, at], [2, fieldPoint(900, 500)]]);
    // A touch list without the second finger lifts it (the protocol's touchEnd lifts every finger).
    if (i === 5) await touch(cdp, 'touchMove', [[1, at]]);
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(200);
  const heldUp = await page.evaluate((f) => window.lanekeep.log.slice(f).filter((l) => l.includes('pointer up')).length, before);
  await touch(cdp, 'touchEnd', []);
  await page.waitForTimeout(300);
  const pressed = await page.evaluate((f) => window.lanekeep.log.slice(f).filter((l) => /pointer (down|up) /.test(l)), before);
  check('a second finger does not end a held, dragged first finger', heldUp === 0 &&
        pressed.length === 2 && pressed[0].includes('pointer down') && pressed[1].includes('pointer up'), pressed.join(' | '));

  // 4. A hidden tab pauses the level and stores the settings.
  const syncsBefore = await page.evaluate(() => window.lanekeep.syncs);
  const pausedFrom = await page.evaluate(() => window.lanekeep.log.length);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(300);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(500);
  check('a hidden tab pauses the level', await page.evaluate(
    (from) => window.lanekeep.log.slice(from).some((l) => l.includes('anim state paused on /Canvas')), pausedFrom));
  check('a hidden tab stores the settings', (await page.evaluate(() => window.lanekeep.syncs)) > syncsBefore);

  // 5. Progress outlives a reload: a coin total written through the game's own save.
  const coins = 4321;
  check('the game saves a coin total', (await page.evaluate((c) => Module.ccall('lanekeep_write_setting', 'number',
    ['string', 'number'], ['coinsum', c]), coins)) === 1);
  await page.evaluate(() => window.lanekeep.flushed());
  await page.close();
  ({ page, up } = await open(context, 'scene=level2'));
  const kept = up && await page.evaluate(() => Module.ccall('lanekeep_read_setting', 'number', ['string'], ['coinsum']));
  check('a reload keeps "coinsum"', kept === coins, `read ${kept}`);

  // 6. A damaged store is set aside: the game starts on its defaults and keeps the damaged copy.
  await page.evaluate(() => {
    FS.writeFile('/lanekeep-data/settings.json', '{"coinsum": "lots"');
    window.lanekeep.persist();
    return window.lanekeep.flushed();
  });
  await page.close();
  ({ page, up } = await open(context, 'scene=level2'));
  const damaged = up && await page.evaluate(() => ({
    coins: Module.ccall('lanekeep_read_setting', 'number', ['string'], ['coinsum']),
    aside: FS.analyzePath('/lanekeep-data/settings.json.damaged').exists,
    said: window.lanekeep.log.some((l) => l.includes('settings.json')),
  }));
  check('a damaged store is set aside and the game starts', !!damaged && damaged.aside && damaged.said && damaged.coins !== coins,
        JSON.stringify(damaged));
  await page.close();

  // 7. Without a scene in the address the game opens on its menu.
  ({ page, up } = await open(context, 'trace=1'));
  check('the menu opens by default', up && await waitFor(page, () => window.lanekeep.log.some((l) => l.includes('scene StartGame active')),
                                                         null, 20000, 'the menu'));
  await page.close();

  // 8. A portrait phone is asked to turn.
  const portrait = await browser.newContext({ ...phone, viewport: { width: 390, height: 844 } });
  const upright = await portrait.newPage();
  await upright.goto(`${base}/?scene=level2`);
  check('a portrait phone shows the turn hint', await upright.evaluate(() =>
    getComputedStyle(document.getElementById('turn')).display !== 'none'));
  await portrait.close();
} finally {
  await browser.close();
  server.close();
}

const gz = (f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
figures.wasmBytes = statSync(join(site, 'lanekeep.wasm')).size;
figures.dataBytes = statSync(join(site, 'lanekeep.data')).size;
figures.wasmGzipBytes = gz('lanekeep.wasm');
figures.dataGzipBytes = gz('lanekeep.data');
figures.jsGzipBytes = gz('lanekeep.js');
mkdirSync(join(root, 'build/web'), { recursive: true });
writeFileSync(join(root, 'build/web/figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`web-test: figures ${JSON.stringify(figures)}`);
console.log(`web-test: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
