// The game's web page in Debian's chromium (software GL, touch), played as a
// phone would: it loads without a console error and draws its first screen;
// its canvas follows the window's turns and device pixels;
// a held touch on either half walks the left fighter that way, two touches
// split its legs; sound starts with the first touch; a won level is still
// there after a reload, and a damaged stored save is reported and set aside
// as on the desktop; a copy the storage refuses is told on the page and the
// next save stores it; a reload during a copy brings back the folder of
// before or after it; a stored folder the start cannot read is told on the
// page and never written over. As a phone app: the first touch takes the
// whole screen, the screen is kept awake during a fight only; its manifest
// and icons are whole; a second load runs with the server stopped, and a new
// version takes over the offline copy. The page weighs at most 2.2 MB
// gzipped and draws its first frame in time. Also writes screenshots at two
// phone sizes and prints the page's figures (sizes, time to the first frame,
// frames a second).
//
//   node page_test.mjs SITE_FOLDER [SCREENSHOT_FOLDER]
//
// Nothing here asks the page with a user gesture (Playwright's evaluate
// would): the page is read through the DevTools protocol, so the first touch
// really is the first user activation, under the autoplay policy phones use.

import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const [site, shotFolder = join(site ?? '.', '..', 'web-test')] = process.argv.slice(2);
if (!site) {
  console.error('usage: node page_test.mjs SITE_FOLDER [SCREENSHOT_FOLDER]');
  process.exit(2);
}
mkdirSync(shotFolder, { recursive: true });
const sourceFolder = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

const failures = [];
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures.push(what);
}

function chromiumOnPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    console.error('no chromium on PATH: run tools/install-web-test-deps');
    process.exit(2);
  }
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// One page of the game and the ways to read it and touch it.
class GamePage {
  static async open(context, url) {
    const page = await context.newPage();
    const game = new GamePage(page, await context.newCDPSession(page));
    await game.cdp.send('Runtime.enable');
    await game.cdp.send('Page.enable');  // for the scripts a test runs before the page's
    await page.goto(url);
    await game.waitFor('frames drawn', async () => (await game.state())?.frames > 0);
    return game;
  }

  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.problems = [];
    page.on('console', (message) => {
      // A sound the browser's build cannot decode is only a warning to a player, a fault here.
      if (message.type() === 'error' || message.text().includes('cannot be played')) {
        this.problems.push(`console: ${message.text()} ${message.location().url ?? ''}`);
      }
    });
    page.on('pageerror', (error) => this.problems.push(`page: ${error.message}`));
    page.on('requestfailed', (request) => this.problems.push(`request: ${request.url()} ${request.failure()?.errorText}`));
  }

  // Evaluated without a user gesture; a promise is waited for.
  async js(expression) {
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async state() {
    const text = await this.js('window.Module && Module.ragduelGame ? ' +
      'Module.UTF8ToString(Module._ragduel_debug_state(Module.ragduelGame)) : null');
    return text && JSON.parse(text);
  }

  async waitFor(what, condition, ms = 30000) {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      if (await condition()) return true;
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  async leftFighter() {
    return (await this.state()).fighters.find((f) => f.side === 'left');
  }

  audioState() {
    return this.js('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  }

  // Fingers down at fractions of the window, held, then lifted.
  async hold(points, ms, whileHeld = async () => {}) {
    const { width, height } = this.page.viewportSize();
    const touchPoints = points.map(([x, y], id) => ({ x: x * width, y: y * height, id }));
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
    await sleep(ms);
    const seen = await whileHeld();
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return seen;
  }

  // A held touch at a fraction of the window's width, halfway down; where the
  // left fighter went meanwhile.
  // A knocked-out fighter lies still for seconds and glides back to its place.
  untilLeftFighterStands() {
    return this.waitFor('the left fighter on its feet', async () => {
      const fighter = await this.leftFighter();
      return !fighter.knockedOut && !fighter.reviving;
    });
  }

  async walk(x, ms) {
    await this.untilLeftFighterStands();
    const from = (await this.leftFighter()).x;
    const seen = [from];
    const { width, height } = this.page.viewportSize();
    const touchPoints = [{ x: x * width, y: 0.6 * height, id: 0 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) seen.push((await this.leftFighter()).x);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return { from, min: Math.min(...seen), max: Math.max(...seen) };
  }

  // Waits until the copies to IndexedDB begun after `count` finished have ended.
  copiesAfter(count) {
    return this.waitFor('the copy to IndexedDB', async () =>
      (await this.js('Module.ragduelStoredCopies')) > count && !(await this.js('Module.ragduelStoring()')));
  }

  storageNotice() {
    return this.js(`(() => {
      const notice = document.getElementById('storage-notice');
      return { shown: !notice.hidden, text: notice.textContent, touches: getComputedStyle(notice).pointerEvents };
    })()`);
  }

  async dataFiles() {
    return { prefs: await this.dataFile('prefs.json'), save: await this.dataFile('GameData.txt') };
  }

  dataFile(name) {
    return this.js(`(() => { try { return FS.readFile('/data/${name}', { encoding: 'utf8' }); } catch (e) { return null; } })()`);
  }

  // Distinct colours of a screenshot, counted by the browser's own PNG decoder.
  async colours(png) {
    return this.page.evaluate(async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const draw = canvas.getContext('2d');
      draw.drawImage(image, 0, 0);
      const pixels = new Uint32Array(draw.getImageData(0, 0, image.width, image.height).data.buffer);
      return new Set(pixels).size;
    }, png.toString('base64'));
  }
}

// Each file of the site as the server sends it: gzipped, but for pictures.
function figuresOfTheSite() {
  const figures = {};
  for (const name of readdirSync(site, { recursive: true })) {
    if (!statSync(join(site, name)).isFile()) continue;
    const bytes = readFileSync(join(site, name));
    const sent = extname(name) === '.png' ? bytes.length : gzipSync(bytes, { level: 9 }).length;
    figures[name] = { bytes: bytes.length, gzipped: sent };
  }
  return figures;
}

const MostPageBytes = 2.2e6;
const MostFirstFrameMilliseconds = 15000;  // software GL on a shared machine; a phone is quicker

// The width and height a PNG says it has.
function pngSize(bytes) {
  if (bytes.length < 24 || bytes.toString('latin1', 1, 4) !== 'PNG') return null;
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// A server of its own process on 127.0.0.1, stopped by its pid.
async function startServer(folder, port = 0) {
  const child = spawn(process.execPath, [join(dirname(fileURLToPath(import.meta.url)), 'serve.mjs'), folder, String(port)],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const listening = await new Promise((done, fail) => {
    let said = '';
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const found = said.match(/127\.0\.0\.1:(\d+)/);
      if (found) done(Number(found[1]));
    });
    child.on('exit', (code) => fail(new Error(`the server stopped at its start (${code})`)));
  });
  return { pid: child.pid, port: listening, exited: new Promise((done) => child.on('exit', done)) };
}

async function stopServer(server) {
  process.kill(server.pid, 'SIGTERM');
  await server.exited;
}

const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: chromiumOnPath(),
  headless: true,
  args: [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    // What browsers do by default; headless chromium lets sound play unasked.
    '--autoplay-policy=document-user-activation-required',
  ],
});
const phone = { hasTouch: true, isMobile: true };
const figures = { site: figuresOfTheSite() };
const problems = [];

try {
  // A first visit: the consent screen, drawn.
  {
    const context = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 }, deviceScaleFactor: 1 });
    const game = await GamePage.open(context, address);
    figures.firstFrameMilliseconds = (await game.state()).firstFrameAt;
    await sleep(1500);
    const shot = await game.page.screenshot();
    const colours = await game.colours(shot);
    check(colours > 500, 'the first screen is drawn', `${colours} colours`);
    check((await game.state()).scene === 'Splash', 'the page opens on the first scene');
    check(!(await game.storageNotice()).shown, 'nothing stored yet is no storage notice');
    // Turned upright and back: the canvas follows the window, pixel for pixel.
    for (const [width, height] of [[390, 844], [844, 390]]) {
      await game.page.setViewportSize({ width, height });
      const fits = await game.waitFor(`a ${width}x${height} canvas`, async () =>
        (await game.js('Module.canvas.width + "x" + Module.canvas.height')) === `${width}x${height}`, 3000).catch(() => false);
      check(fits, `the canvas follows the window turned to ${width}x${height}`, await game.js('Module.canvas.width + "x" + Module.canvas.height'));
    }
    problems.push(...game.problems);
    await context.close();
  }

  // A level straight from the address: touches walk and split, sound starts
  // with the first one, a win stays after a reload.
  {
    const context = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 }, deviceScaleFactor: 1 });
    await context.addInitScript(() => {
      // Every screen wake lock the page takes, to see which are still held.
      if (!navigator.wakeLock) return;
      const request = navigator.wakeLock.request.bind(navigator.wakeLock);
      window.wakeLocksTaken = [];
      navigator.wakeLock.request = async (type) => {
        const lock = await request(type);
        window.wakeLocksTaken.push(lock);
        return lock;
      };
    });
    const game = await GamePage.open(context, `${address}?level=classic:1`);
    const wakeLocksHeld = () => game.js('(window.wakeLocksTaken ?? []).filter((lock) => !lock.released).length');
    await game.waitFor('two fighters', async () => (await game.state()).fighters.length === 2);
    await sleep(1000);  // the fade lifts and the fighters stand
    const before = await game.audioState();
    check(before !== 'running', 'no sound before the first touch', before);
    check(await game.waitFor('the wake lock', async () => (await wakeLocksHeld()) === 1, 3000).catch(() => false),
      'the screen is kept awake during a fight', `${await wakeLocksHeld()} wake locks held`);
    check(!(await game.js('document.fullscreenElement')), 'no fullscreen before the first touch');

    // Right first, before the computer has closed in and stands in the way.
    const right = await game.walk(0.75, 800);
    check(right.max > right.from + 0.2, 'a touch on the right half walks the left fighter right',
      `x ${right.from.toFixed(2)} to ${right.max.toFixed(2)}`);
    const running = await game.waitFor('sound', async () => (await game.audioState()) === 'running', 2000).catch(() => false);
    check(running, 'sound starts with the first touch', await game.audioState());
    check(await game.js('document.fullscreenElement === document.documentElement'), 'the first touch takes the whole screen');
    await sleep(300);
    const left = await game.walk(0.25, 1000);
    check(left.min < left.from - 0.2, 'a touch on the left half walks it left', `x ${left.from.toFixed(2)} to ${left.min.toFixed(2)}`);
    await sleep(500);

    await game.untilLeftFighterStands();
    const split = await game.hold([[0.25, 0.6], [0.75, 0.6]], 300, async () => {
      const splitting = (await game.leftFighter()).splitting;
      await game.page.screenshot({ path: join(shotFolder, 'legs-split-844x390.png') });
      return splitting;
    });
    check(split, 'two touches split the legs');

    const preferences = async () => JSON.parse((await game.dataFile('prefs.json')) ?? '{}');
    const unwon = await preferences();
    const stored = await game.js('Module.ragduelStoredCopies');
    check((await game.js('Module._ragduel_debug_win(Module.ragduelGame)')) === 1, 'the match is won');
    check(await game.waitFor('the wake lock released', async () => (await wakeLocksHeld()) === 0, 3000).catch(() => false),
      'the screen may sleep again once the match is won', `${await wakeLocksHeld()} wake locks held`);
    await game.waitFor('the win stored', async () =>
      (await game.js('Module.ragduelStoredCopies')) > stored && !(await game.js('Module.ragduelStoring()')));
    const won = { prefs: await game.dataFile('prefs.json'), save: await game.dataFile('GameData.txt') };
    const prefs = JSON.parse(won.prefs ?? '{}');
    check(!unwon.Classic1 && prefs.Classic1 === 1, 'the win unlocks the next level');
    check((prefs.Coins ?? 0) > (unwon.Coins ?? 0), 'the win pays its coins', `${unwon.Coins} to ${prefs.Coins}`);
    const completed = JSON.parse(won.save ?? '{}').classicLevelData?.length ?? 0;
    check(completed > 0, 'the save file holds the won level', `${completed} classic levels`);

    problems.push(...game.problems);
    await game.page.reload();
    await game.waitFor('frames drawn after the reload', async () => (await game.state())?.frames > 0);
    check((await game.dataFile('prefs.json')) === won.prefs, 'the preferences are there after a reload');
    check((await game.dataFile('GameData.txt')) === won.save, 'the save file is there after a reload');
    problems.push(...game.problems);

    // A stored save gone bad: reported, set aside at the next save, never a crash.
    await game.js(`FS.writeFile('/data/GameData.txt', '{"gold": '); Module.ragduelStoreDataFolder()`);
    await game.waitFor('the damage stored', async () => !(await game.js('Module.ragduelStoring()')));
    game.problems = [];
    await game.page.reload();
    await game.waitFor('two fighters after a damaged save', async () => (await game.state())?.fighters.length === 2);
    const reported = game.problems.filter((p) => p.includes('/data/GameData.txt'));
    check(reported.length > 0 && reported.length === game.problems.length, 'a damaged save is reported', reported[0]);
    game.problems = [];
    // ... in a browser whose storage abandons every copy, as a full quota does.
    await game.js(`IDBObjectStore.prototype.ragduelPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = this.ragduelPut(...args);
        request.addEventListener('success', () => this.transaction.abort());
        return request;
      }`);
    const copies = await game.js('Module.ragduelStoredCopies');
    check((await game.js('Module._ragduel_debug_win(Module.ragduelGame)')) === 1, 'a match is won over it');
    const classicLevels = async () => JSON.parse((await game.dataFile('GameData.txt')) ?? '{}').classicLevelData?.length ?? 0;
    await game.waitFor('the win saved', async () => (await classicLevels()) > 0, 5000).catch(() => false);
    await game.copiesAfter(copies);
    check((await game.dataFile('GameData.txt.broken-1')) === '{"gold": ' && (await classicLevels()) > 0,
      'the damaged save is kept aside and a whole one written');
    const refused = await game.storageNotice();
    check(refused.shown && refused.text.includes('could not be stored') && refused.touches === 'none',
      'a copy the storage refuses is told on the page, over the game and out of its way', JSON.stringify(refused));
    await game.page.screenshot({ path: join(shotFolder, 'storage-notice-844x390.png') });
    await game.js('IDBObjectStore.prototype.put = IDBObjectStore.prototype.ragduelPut');
    const retried = await game.js('Module.ragduelStoredCopies');
    await game.js('Module.ragduelStoreDataFolder()');  // as the next save does
    await game.copiesAfter(retried);
    check(!(await game.storageNotice()).shown, 'the next copy stored clears the notice');
    problems.push(...game.problems);

    // A reload while a win is being stored brings back the folder of before
    // the win or after it, never a part of each: a copy held back record by
    // record, and the reload between them.
    await game.page.goto(`${address}?level=classic:2`);
    await game.waitFor('two fighters of level 2', async () => (await game.state())?.fighters.length === 2);
    const beforeWin = await game.dataFiles();
    const hold = 500;
    await game.js(`Module.ragduelStoreHoldMilliseconds = ${hold}`);
    check((await game.js('Module._ragduel_debug_win(Module.ragduelGame)')) === 1, 'level 2 is won');
    await game.waitFor('the win being stored', () => game.js('Module.ragduelStoring()'), 5000);
    const afterWin = await game.dataFiles();
    await sleep(hold * 1.5);
    const stillStoring = await game.js('Module.ragduelStoring()');
    await game.page.reload();
    await game.waitFor('frames drawn after the reload', async () => (await game.state())?.frames > 0);
    const back = await game.dataFiles();
    const same = (a, b) => a.prefs === b.prefs && a.save === b.save;
    check(stillStoring && afterWin.prefs !== beforeWin.prefs && afterWin.save !== beforeWin.save &&
      (same(back, beforeWin) || same(back, afterWin)), 'a reload during a copy brings back the folder before or after it',
      same(back, afterWin) ? 'after' : same(back, beforeWin) ? 'before' : `neither: ${JSON.stringify(back)}`);
    problems.push(...game.problems);

    // A stored folder the start cannot read, one way each load: the game
    // starts on its defaults, says so, and its saves write nothing over what
    // is stored; the next start that reads it finds it all.
    await game.waitFor('the folder stored', async () => !(await game.js('Module.ragduelStoring()')));
    const kept = await game.dataFiles();
    const cursorValue = `const value = Object.getOwnPropertyDescriptor(IDBCursorWithValue.prototype, 'value');
      const restore = () => Object.defineProperty(IDBCursorWithValue.prototype, 'value', value);`;
    const unreadable = [
      ['IndexedDB does not open', `const open = IDBFactory.prototype.open;
        IDBFactory.prototype.open = function () {
          IDBFactory.prototype.open = open;
          throw new DOMException('refused by the test', 'SecurityError');
        };`],
      ['IndexedDB never answers', `const open = IDBFactory.prototype.open;
        IDBFactory.prototype.open = function () {
          IDBFactory.prototype.open = open;
          return {};
        };`],
      ['the read is abandoned', `const openCursor = IDBObjectStore.prototype.openCursor;
        IDBObjectStore.prototype.openCursor = function (...args) {
          IDBObjectStore.prototype.openCursor = openCursor;
          const request = openCursor.apply(this, args);
          this.transaction.abort();
          return request;
        };`],
      ['a record cannot be read', `${cursorValue}
        Object.defineProperty(IDBCursorWithValue.prototype, 'value', { configurable: true, get() {
          restore();
          throw new DOMException('unreadable for the test', 'NotReadableError');
        } });`],
      // After the save file's record, which must not stay in the folder.
      ['a record is not a file', `${cursorValue}
        Object.defineProperty(IDBCursorWithValue.prototype, 'value', { configurable: true, get() {
          if (!String(this.primaryKey).endsWith('/prefs.json')) return value.get.call(this);
          restore();
          return { timestamp: new Date(), mode: 0 };
        } });`],
    ];
    for (const [how, failOnce] of unreadable) {
      const { identifier } = await game.cdp.send('Page.addScriptToEvaluateOnNewDocument', { source: failOnce });
      await game.page.goto(`${address}?level=classic:3`);
      await game.cdp.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
      await game.waitFor(`two fighters when ${how}`, async () => (await game.state())?.fighters.length === 2);
      const notice = await game.storageNotice();
      const atStart = await game.dataFiles();
      if (how === unreadable[0][0]) await game.page.screenshot({ path: join(shotFolder, 'storage-unread-notice-844x390.png') });
      const won = (await game.js('Module._ragduel_debug_win(Module.ragduelGame)')) === 1;
      const saved = await game.waitFor('the win saved', async () => (await game.dataFile('prefs.json')) !== atStart.prefs, 5000)
        .catch(() => false);
      const copied = await game.waitFor('a copy', async () => (await game.js('Module.ragduelStoredCopies')) > 0, 500)
        .catch(() => false);
      check(notice.shown && notice.text.includes('could not be read') && notice.touches === 'none' &&
        atStart.prefs !== kept.prefs && atStart.save !== kept.save && won && saved && !copied,
        `when ${how} at the start, the page says so, the game starts afresh and its saves are not stored`,
        JSON.stringify({ notice: notice.text, fresh: atStart.prefs !== kept.prefs && atStart.save !== kept.save, won, saved, copied }));
    }
    await game.page.reload();
    await game.waitFor('frames drawn after the reload', async () => (await game.state())?.frames > 0);
    check(same(await game.dataFiles(), kept) && !(await game.storageNotice()).shown,
      'the stored progress is all there at the next start that reads it');
    problems.push(...game.problems);
    await context.close();
  }

  // A fight at the desktop window's size, nobody touching: frames a second
  // and the game's own time per frame (the drawing itself goes on in the
  // browser's GPU process).
  {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
    const game = await GamePage.open(context, `${address}?level=classic:1`);
    await sleep(2000);
    const from = await game.state();
    const fromAt = Date.now();
    await sleep(5000);
    const to = await game.state();
    figures.fight1280x720 = {
      framesPerSecond: ((to.frames - from.frames) * 1000) / (Date.now() - fromAt),
      milliseconds: (to.frameMilliseconds - from.frameMilliseconds) / (to.frames - from.frames),
    };
    problems.push(...game.problems);
    await context.close();
  }

  // The pages at a phone's size, held sideways: a small one and a dense one.
  for (const [width, height, scale] of [[844, 390, 1], [780, 360, 3]]) {
    const size = `${width * scale}x${height * scale}`;
    const context = await browser.newContext({ ...phone, viewport: { width, height }, deviceScaleFactor: scale });
    const menus = await GamePage.open(context, address);
    const canvas = await menus.js('Module.canvas.width + "x" + Module.canvas.height');
    check(canvas === size, `the canvas has the window's device pixels at ${width}x${height}, ratio ${scale}`, canvas);
    await sleep(1500);
    await menus.page.screenshot({ path: join(shotFolder, `consent-${size}.png`) });
    await menus.hold([[0.745, 0.795]], 100);  // Accept
    await sleep(3500);
    await menus.page.screenshot({ path: join(shotFolder, `main-menu-${size}.png`) });
    problems.push(...menus.problems);
    const fight = await GamePage.open(context, `${address}?level=classic:9`);
    await sleep(2500);
    await fight.page.screenshot({ path: join(shotFolder, `fight-${size}.png`) });
    problems.push(...fight.problems);
    await context.close();
  }

  // The page as a phone app, from a copy of the site on a server of its own.
  {
    const served = mkdtempSync(join(tmpdir(), 'ragduel-page-'));
    cpSync(site, served, { recursive: true });
    let server = await startServer(served);
    const at = `http://127.0.0.1:${server.port}/`;
    try {
      const context = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 }, deviceScaleFactor: 1 });
      let game = await GamePage.open(context, at);
      const { data, errors } = await game.cdp.send('Page.getAppManifest');
      const manifest = JSON.parse(data || '{}');
      check(errors.length === 0 && manifest.name === 'Rag Duel' && manifest.short_name && manifest.start_url === './' &&
        manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
        /^#[0-9a-f]{6}$/i.test(manifest.theme_color ?? '') && /^#[0-9a-f]{6}$/i.test(manifest.background_color ?? ''),
        'the manifest names the game, fullscreen, landscape and its colours', errors.map((e) => e.message).join('; '));
      const icons = (manifest.icons ?? []).map((icon) => {
        const file = join(served, icon.src);
        let size = null;
        try { size = pngSize(readFileSync(file)); } catch { size = null; }
        return { ...icon, found: size };
      });
      check(['192x192', '512x512'].every((size) => icons.some((icon) => icon.sizes === size && icon.found === size)),
        'the manifest\'s icons are PNGs of 192 and 512 pixels', icons.map((i) => `${i.src} ${i.sizes}: ${i.found}`).join(', '));

      const cacheNames = () => game.js('caches.keys()');
      const cachedFiles = () => game.js('(async () => { const names = await caches.keys(); ' +
        'return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0; })()');
      await game.waitFor('the offline copy', async () => (await game.js('!!navigator.serviceWorker.controller')) &&
        (await cachedFiles()) > 0, 20000);
      const first = await cacheNames();
      const files = Object.keys(figuresOfTheSite()).length;  // './' for itself, the service worker not
      check(first.length === 1 && (await cachedFiles()) === files, 'the service worker keeps every file of the page',
        `${first}, ${await cachedFiles()} of ${files}`);

      await stopServer(server);
      const refused = await fetch(at).then(() => false, () => true);
      await game.page.close();
      game = await GamePage.open(context, `${at}?level=classic:1`);
      check(refused && (await game.state()).frames > 0, 'a second load runs with the server stopped');
      problems.push(...game.problems);
      await game.page.close();

      // A new version of the page: its service worker written anew over the changed files.
      writeFileSync(join(served, 'index.html'), readFileSync(join(served, 'index.html'), 'utf8') + '<!-- a new version -->\n');
      execFileSync('cmake', [`-DSITE=${served}`, `-DTEMPLATE=${join(sourceFolder, 'app/web/service-worker.js')}`,
        '-P', join(sourceFolder, 'app/web/write_service_worker.cmake')]);
      server = await startServer(served, server.port);
      game = await GamePage.open(context, at);
      const taken = await game.waitFor('the new version', async () => {
        const names = await cacheNames();
        return names.length === 1 && names[0] !== first[0];
      }, 20000).catch(() => false);
      await game.page.close();
      game = await GamePage.open(context, at);
      check(taken && (await game.js('new XMLSerializer().serializeToString(document).includes("a new version")')),
        'a new version replaces the old offline copy', `${first} to ${await cacheNames()}`);
      problems.push(...game.problems);
      await context.close();
    } finally {
      await stopServer(server).catch(() => {});
      rmSync(served, { recursive: true, force: true });
    }
  }

  const sent = Object.values(figures.site).reduce((sum, file) => sum + file.gzipped, 0);
  check(sent <= MostPageBytes, `the page weighs at most ${MostPageBytes / 1e6} MB gzipped`, `${(sent / 1e6).toFixed(2)} MB`);
  check(figures.firstFrameMilliseconds > 0 && figures.firstFrameMilliseconds <= MostFirstFrameMilliseconds,
    `the first frame comes within ${MostFirstFrameMilliseconds / 1000} s`, `${Math.round(figures.firstFrameMilliseconds)} ms`);
  check(problems.length === 0, 'no console errors', problems.join('; '));
} catch (error) {
  check(false, 'the run went to its end', error.message);
} finally {
  await browser.close();
  server.close();
}

console.log('figures', JSON.stringify(figures, null, 2));
console.log(failures.length ? `${failures.length} failed: ${failures.join(', ')}` : 'all passed');
process.exit(failures.length ? 1 : 0);
