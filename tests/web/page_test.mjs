// The game's web page in Debian's chromium (software GL, touch), played as a
// phone would: it loads without a console error and draws its first screen;
// its canvas follows the window's turns and device pixels;
// a held touch on either half walks the left fighter that way, two touches
// split its legs; sound starts with the first touch; a won level is still
// there after a reload, and a damaged stored save is reported and set aside
// as on the desktop; a copy the storage refuses is told on the page and the
// next save stores it; a reload during a copy brings back the folder of
// before or after it; a stored folder the start cannot read is told on the
// page and never written over. Also writes screenshots at two phone sizes
// and prints the page's figures (sizes, time to the first frame, frames a
// second).
//
//   node page_test.mjs SITE_FOLDER [SCREENSHOT_FOLDER]
//
// Nothing here asks the page with a user gesture (Playwright's evaluate
// would): the page is read through the DevTools protocol, so the first touch
// really is the first user activation, under the autoplay policy phones use.

import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const [site, shotFolder = join(site ?? '.', '..', 'web-test')] = process.argv.slice(2);
if (!site) {
  console.error('usage: node page_test.mjs SITE_FOLDER [SCREENSHOT_FOLDER]');
  process.exit(2);
}
mkdirSync(shotFolder, { recursive: true });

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
      if (message.type() === 'error') this.problems.push(`console: ${message.text()} ${message.location().url ?? ''}`);
    });
    page.on('pageerror', (error) => this.problems.push(`page: ${error.message}`));
    page.on('requestfailed', (request) => this.problems.push(`request: ${request.url()} ${request.failure()?.errorText}`));
  }

  // Evaluated without a user gesture.
  async js(expression) {
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', { expression, returnByValue: true });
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

function figuresOfTheSite() {
  const figures = {};
  for (const name of readdirSync(site)) {
    const bytes = readFileSync(join(site, name));
    figures[name] = { bytes: statSync(join(site, name)).size, gzipped: gzipSync(bytes, { level: 9 }).length };
  }
  return figures;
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
    const game = await GamePage.open(context, `${address}?level=classic:1`);
    await game.waitFor('two fighters', async () => (await game.state()).fighters.length === 2);
    await sleep(1000);  // the fade lifts and the fighters stand
    const before = await game.audioState();
    check(before !== 'running', 'no sound before the first touch', before);

    // Right first, before the computer has closed in and stands in the way.
    const right = await game.walk(0.75, 800);
    check(right.max > right.from + 0.2, 'a touch on the right half walks the left fighter right',
      `x ${right.from.toFixed(2)} to ${right.max.toFixed(2)}`);
    const running = await game.waitFor('sound', async () => (await game.audioState()) === 'running', 2000).catch(() => false);
    check(running, 'sound starts with the first touch', await game.audioState());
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
