// The web build end to end, in headless Chromium with a phone's viewport and touch:
// logo -> title -> map -> today's check-in accepted -> level 1 -> a pair linked by touch -> the score
// changes -> reload -> the progress is still there -> the progress saved to a file -> a second tab
// on the same save is refused and starts once the first one closes -> the player's own save (no
// replay parameters) was never touched by the replay link -> damaged progress files are refused,
// the saved one is loaded back -> the server stops -> the game still starts (the offline copy).
// Before that, a phone at pixel ratio 3 fetches the dense pictures after its first frame and draws
// them (title, map, level 3), and the same phone with them blocked plays on the design pictures;
// at pixel ratio 1 they are never fetched.
// The game is read through its state dump (window.pairburst), never guessed from pixels. Any
// console error, page error or failed request fails the run.
//
//   node web-e2e.mjs SITE_DIR WORK_DIR   (PAIRBURST_NODE_MODULES names the driver's node_modules)
//
// Writes WORK_DIR/*.png (logo, title, map, check-in dialog, level, after the reload, offline; and
// dense-*.png beside design-*.png: title, map and level 3 at pixel ratio 3 with and without the
// dense pictures) and
// WORK_DIR/figures.json (time to first frame, bytes before it, main-thread busy share in a level,
// bytes moved, the dense pack's bytes as sent).
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { startServer } from '../../tools/web-serve-start.mjs';

const [siteDir, workDir] = process.argv.slice(2);
if (!siteDir || !workDir || !process.env.PAIRBURST_NODE_MODULES) {
  console.error('usage: PAIRBURST_NODE_MODULES=DIR node web-e2e.mjs SITE_DIR WORK_DIR');
  process.exit(2);
}
const require = createRequire(path.join(process.env.PAIRBURST_NODE_MODULES, 'noop.js'));
const puppeteer = require('puppeteer-core');
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// A phone of 390 x 844 CSS pixels. The browser draws with a software GPU here, so the canvas has one
// pixel per CSS pixel unless PAIRBURST_WEB_DPR asks for a phone's 2 or 3 (sharper pictures, slower).
const DPR = Number(process.env.PAIRBURST_WEB_DPR || 1);
const VIEWPORT = { width: 390, height: 844, deviceScaleFactor: DPR, isMobile: true, hasTouch: true };
const QUERY = '?seed=7&now=1798000000';
const problems = [];
const figures = {};

// Everything a first visit downloads, as stored and as a compressing server sends it (pictures and
// music are compressed already). The home-screen icons come only with an install, the dense
// pictures only to dense screens; the build's precompressed copies (.br, .gz) are what a host sends
// instead of a file, not more files.
const FIRST_VISIT_LIMIT = 6 * 1000 * 1000;
// What moves before the first frame: the page, the game's code and its first pack.
const FIRST_FRAME_LIMIT = 1.5 * 1000 * 1000;
function siteSize(dir) {
  let raw = 0;
  let compressed = 0;
  for (const entry of fs.readdirSync(dir, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile() || /^icon-\d+\.png$/.test(entry.name) || /\.(br|gz)$/.test(entry.name) ||
        entry.name === 'dense.data') continue;
    const bytes = fs.readFileSync(path.join(entry.parentPath ?? entry.path, entry.name));
    raw += bytes.length;
    compressed += /\.(png|jpg|mp3)$/.test(entry.name) ? bytes.length : gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, compressed };
}

// The requests the page started before the first frame (the later packs and the music start after
// it): bytes on the wire from this server (headers included), and the bytes of the files as a host
// sends them that serves the build's brotli copies (the README asks hosts to).
async function firstFrameBytes(page, base) {
  const requests = await page.evaluate(() => {
    const before = window.pairburst.firstFrameMs;
    return [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => e.startTime < before).map((e) => ({ url: e.name, wire: e.transferSize }));
  });
  let wire = 0;
  let brotli = 0;
  for (const r of requests) {
    wire += r.wire;
    let name = decodeURIComponent(new URL(r.url).pathname.substring(new URL(base).pathname.length));
    if (name === '' || name.endsWith('/')) name += 'index.html';
    const file = path.join(siteDir, name);
    brotli += fs.existsSync(file + '.br') ? fs.statSync(file + '.br').size : fs.statSync(file).size;
  }
  return { wire, brotli, files: requests.length };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
function check(what, ok, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail === undefined ? '' : ': ' + JSON.stringify(detail)}`);
  if (!ok) problems.push(what);
  return ok;
}

// Wall-clock limits are generous: a busy two-core machine draws this page at a few frames a second.
async function until(page, what, fn, arg, timeout = 120000) {
  try {
    const handle = await page.waitForFunction(fn, { timeout, polling: 100 }, arg);
    return await handle.jsonValue();
  } catch (err) {
    const state = await page.evaluate(() => {
      try { const s = window.pairburst.state(); return { page: s.page, overlays: s.overlays }; } catch (e) { return String(e); }
    }).catch(() => null);
    throw new Error(`${what}: not within ${timeout / 1000} s (${JSON.stringify(state)})`);
  }
}

const frameNow = (page) => page.evaluate(() => window.pairburst.state().frame);

// Where the visible button or menu item ID of the newest node of the class is, once it is there
// and the screen has settled for `frames` game frames (dialogs open with an animation, pages
// behind a loading curtain), as a player waits to see a button before touching it.
async function pressPoint(page, className, id, frames = 90) {
  const seen = ([c, i]) => {
    const p = window.pairburst.pressPoint(c, i);
    return p.error ? null : p;
  };
  await until(page, `${className} ${id} on screen`, seen, [className, id]);
  const settled = (await frameNow(page)) + frames;
  await until(page, 'the screen to settle', (f) => window.pairburst.state().frame >= f, settled);
  return until(page, `${className} ${id} on screen`, seen, [className, id]);
}

async function press(page, className, id) {
  const point = await pressPoint(page, className, id);
  await page.touchscreen.tap(point.x, point.y);
}

const gameState = (page) => page.evaluate(() => window.pairburst.state());

async function firstFrame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  return until(page, 'the first frame', () => window.pairburst && window.pairburst.firstFrameMs);
}

// The page menu's progress controls, touched as a player does.
async function openMenu(page) {
  await page.waitForSelector('#pb-open', { visible: true, timeout: 20000 });
  await page.tap('#pb-open');
  await page.waitForSelector('#pb-menu:not([hidden])', { timeout: 5000 });
}
async function closeMenu(page) {
  await page.tap('#pb-close');
  await page.waitForSelector('#pb-menu[hidden]', { timeout: 5000 });
}
const menuSays = (page) => page.$eval('#pb-said', (e) => e.textContent);

async function exportProgress(page, dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  await openMenu(page);
  await page.tap('#pb-save');
  let file = null;
  for (let i = 0; i < 100 && !file; ++i) {
    await sleep(100);
    file = fs.readdirSync(dir).find((f) => /\.save$/.test(f)) || null;
  }
  const said = await menuSays(page);
  await closeMenu(page);
  return { file: file && path.join(dir, file), said };
}

async function importProgress(page, file) {
  await openMenu(page);
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), page.tap('#pb-load')]);
  await chooser.accept([file]);
}

// One save, one game: a second tab is refused and starts once the first closes. Replay links keep
// to a save of their own. The progress goes to a file and comes back from it, through the save's
// checks. Returns the page the run goes on with (the second tab, on the replay save).
async function saveChecks(browser, openPage, page, url, saved, shot) {
  const downloads = path.join(workDir, 'downloads');
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const exported = await exportProgress(page, downloads);
  check('the progress saved to a file', exported.file && fs.statSync(exported.file).size > 0, exported);
  // The browser's back closes the open menu; the game does not hear it.
  const before = await gameState(page);
  const where = page.url();
  await openMenu(page);
  await page.evaluate(() => history.back());
  await page.waitForSelector('#pb-menu[hidden]', { timeout: 5000 });
  await sleep(300);
  const after = await gameState(page);
  check('back closes the progress menu and leaves the game where it was',
        after.page === before.page && JSON.stringify(after.overlays) === JSON.stringify(before.overlays) &&
        page.url() === where, { before: before.overlays, after: after.overlays, url: page.url() });

  const second = await openPage();
  await second.goto(url + QUERY, { waitUntil: 'load' });
  const refused = await until(second, 'the second tab to say where the game is', () => {
    const e = document.getElementById('pb-elsewhere');
    return e && window.Module && window.Module.FS ? e.textContent : null;
  }, undefined, 30000);
  await sleep(1500);
  await shot(second, 'second-tab');
  const started = await second.evaluate(() => window.pairburst.firstFrameMs);
  check('a second tab on the same save is refused and starts no game', /open in another tab/.test(refused) && !started,
        { refused, started });
  await page.close();
  await until(second, 'the second tab to start once the first closed', () => window.pairburst.firstFrameMs);
  check('the second tab plays once the first is closed, on the same progress',
        JSON.stringify((await gameState(second)).save.document) === JSON.stringify(saved));

  // The player's own save (no replay parameters), open beside the replay.
  const player = await openPage();
  await firstFrame(player, url);
  const own = (await gameState(player)).save.document;
  check("the replay link left the player's own save untouched",
        JSON.stringify(own) !== JSON.stringify(saved) && !(own && own.items && own.items.coin), own && own.items);

  // Damaged progress files are refused, and nothing changes.
  const bytes = fs.readFileSync(exported.file);
  const flipped = Buffer.from(bytes);
  flipped[flipped.length >> 1] ^= 0x20;
  const bad = [['a byte changed', flipped], ['cut short', bytes.subarray(0, bytes.length >> 1)],
               ['not a save', Buffer.from('<!doctype html>\n')]];
  for (const [what, body] of bad) {
    const file = path.join(workDir, `bad-${what.replace(/\W+/g, '-')}.save`);
    fs.writeFileSync(file, body);
    await importProgress(player, file);
    const said = await until(player, 'the menu to answer', () => {
      const t = document.getElementById('pb-said').textContent;
      return /Nothing was changed/.test(t) ? t : null;
    }, undefined, 10000);
    const now = (await gameState(player)).save.document;
    check(`a progress file ${what} is refused`, /damaged/.test(said) && JSON.stringify(now) === JSON.stringify(own), said);
    await shot(player, 'refused-file');
    await closeMenu(player);
  }

  // The saved file loaded back: the game starts again on it.
  player.once('dialog', (d) => d.accept());
  await importProgress(player, exported.file);
  await player.waitForNavigation({ waitUntil: 'load', timeout: 60000 });
  await until(player, 'the game on the loaded progress', () => window.pairburst.firstFrameMs);
  const loaded = (await gameState(player)).save.document;
  // The player's page runs on today's clock, not the replay's: a new day brings new daily quests.
  const progress = (doc) => JSON.stringify({ ...doc, DailyQuest: undefined });
  check('progress loaded back from its file', loaded && progress(loaded) === progress(saved),
        { saved: saved.items, loaded: loaded && loaded.items });
  await player.close();

  // A browser without Web Locks: the tabs hold a roll call on a BroadcastChannel instead.
  const noLocks = async () => {
    const p = await openPage();
    await p.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
    return p;
  };
  const first = await noLocks();
  await firstFrame(first, url);
  const other = await noLocks();
  await other.goto(url, { waitUntil: 'load' });
  const told = await until(other, 'the roll call to answer', () => {
    const e = document.getElementById('pb-elsewhere');
    return (e && window.Module && window.Module.FS ? e.textContent : null) || (window.pairburst.firstFrameMs && 'started');
  }, undefined, 30000);
  check('without Web Locks a second tab is refused too', /open in another tab/.test(told), told);
  await first.close();
  await until(other, 'the refused tab to start once the first closed', () => window.pairburst.firstFrameMs);
  await other.close();
  return second;
}

const isDensePack = (url) => new URL(url).pathname.endsWith('/dense.data');

// A phone at pixel ratio 3 (a browser context of its own: its own save, no offline copy). With
// the dense pack: fetched only after the first frame, which stays within its bytes, and drawn.
// Blocked: a warning, no error page, the design pictures. Screenshots of the title, the map and
// level 3 either way, named TAG-*.png.
async function denseChecks(browser, url, block) {
  const tag = block ? 'design' : 'dense';
  const context = await browser.createBrowserContext();
  const warnings = [];
  const openPage = async () => {
    const p = await context.newPage();
    p.on('console', (m) => {
      // The browser's own line for the blocked request is what blocking it means.
      const blockedLine = block && isDensePack(m.location()?.url || 'http://x/');
      if (m.type() === 'error' && !blockedLine) problems.push(`${tag}: console: ${m.text()}`);
      if (m.type() === 'warn') warnings.push(m.text());
      if (/\bcannot\b/.test(m.text())) problems.push(`${tag}: game: ${m.text()}`);
    });
    p.on('pageerror', (e) => problems.push(`${tag}: page error: ${e.message}`));
    p.on('requestfailed', (r) => {
      if (!(block && isDensePack(r.url()))) problems.push(`${tag}: request failed: ${r.url()} ${r.failure()?.errorText}`);
    });
    p.on('response', (r) => { if (r.status() >= 400) problems.push(`${tag}: HTTP ${r.status()}: ${r.url()}`); });
    if (block) {
      // Past the offline copy, which would fetch the pack on the page's behalf once it took over.
      await p.setBypassServiceWorker(true);
      await p.setRequestInterception(true);
      p.on('request', (r) => (isDensePack(r.url()) ? r.abort('blockedbyclient') : r.continue()));
    }
    await p.emulate({ viewport: { ...VIEWPORT, deviceScaleFactor: 3 }, userAgent: await browser.userAgent() });
    return p;
  };
  const shot = (p, name) => p.screenshot({ path: path.join(workDir, `${tag}-${name}.png`) });
  // Once the dense pack is in and swapped (or given up on), and the screen has settled.
  const denseSettled = async (p) => {
    await until(p, `${tag}: the dense pictures settled`, () => ['in', 'failed'].includes(window.pairburst.dense));
    const f = await frameNow(p);
    await until(p, 'the textures to swap', (n) => window.pairburst.state().frame >= n, f + 60);
    return p.evaluate(() => ({ dense: window.pairburst.dense, display: window.pairburst.display() }));
  };

  let page = await openPage();
  await firstFrame(page, url + QUERY);
  const display = await page.evaluate(() => window.pairburst.display());
  check(`${tag}: at pixel ratio 3 the canvas has device pixels and the game wants the dense set`,
        display.pixelRatio === 3 && display.frameWidth === 3 * VIEWPORT.width && display.frameScale > 1.5 &&
        display.denseWanted, display);
  const early = await firstFrameBytes(page, url);
  check(`${tag}: at most 1.5 MB move before the first frame at pixel ratio 3`,
        early.brotli > 0 && early.brotli <= FIRST_FRAME_LIMIT, early);
  const settled = await denseSettled(page);
  if (block) {
    check('dense pictures blocked: a warning, the design pictures, no error page',
          settled.dense === 'failed' && settled.display.denseTextures === 0 &&
          warnings.some((w) => /dense pictures/.test(w)) &&
          !(await page.$eval('#loading', (e) => e.classList.contains('failed'))), { settled, warnings });
  } else {
    const fetched = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.endsWith('/dense.data')).map((e) => e.startTime - window.pairburst.firstFrameMs));
    check('the dense pack is fetched once, after the first frame, and drawn',
          fetched.length === 1 && fetched[0] > 0 && settled.dense === 'in' && settled.display.denseTextures > 0,
          { fetched, settled });
    figures.denseTexturesOnTitle = settled.display.denseTextures;
    const pack = path.join(siteDir, 'dense.data');
    figures.densePackBytes = fs.statSync(fs.existsSync(pack + '.br') ? pack + '.br' : pack).size;
  }
  await pressPoint(page, 'FirstLayer', 0);
  await shot(page, 'title');
  await press(page, 'FirstLayer', 0);
  await press(page, 'RewardLayer', 0);
  await press(page, 'ShowItemsGiftLayer', 0);
  await until(page, 'the map without dialogs', () => window.pairburst.state().overlays.length === 0);
  await sleep(500);
  await shot(page, 'map');
  await page.close();

  // One tab per save: the level opens once the map's tab is gone.
  page = await openPage();
  await firstFrame(page, url + QUERY + '&level=3');
  await until(page, 'level 3 under way', () => {
    const s = window.pairburst.state();
    return s.page === 'GameLayer' && s.level && s.level.number === 3 && s.level.ticks > 30;
  });
  const inLevel = await denseSettled(page);
  check(`${tag}: level 3 draws ${block ? 'the design' : 'the dense'} pictures`,
        block ? inLevel.display.denseTextures === 0 : inLevel.display.denseTextures > 0, inLevel);
  await shot(page, 'level');
  await context.close();
}

async function main() {
  fs.rmSync(workDir, { recursive: true, force: true });
  fs.mkdirSync(workDir, { recursive: true });
  const size = siteSize(siteDir);
  figures.siteBytes = size.raw;
  figures.siteCompressedBytes = size.compressed;
  check('a first visit downloads at most 6 MB compressed', size.compressed <= FIRST_VISIT_LIMIT, size);
  const shot = (page, name) => page.screenshot({ path: path.join(workDir, name + '.png') });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pairburst-chromium-'));
  let { server, url } = await startServer(siteDir);
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           userDataDir: profile, headless: true, args, timeout: 60000 });
  try {
    await denseChecks(browser, url, false);
    await denseChecks(browser, url, true);

    let denseRequests = 0;
    const openPage = async () => {
      const p = await browser.newPage();
      p.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
      p.on('pageerror', (e) => problems.push('page error: ' + e.message));
      p.on('requestfailed', (r) => { if (server) problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`); });
      p.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
      p.on('request', (r) => { if (isDensePack(r.url())) ++denseRequests; });
      // The game's own log lines that report a failure count as errors too.
      p.on('console', (m) => { if (/\bcannot\b/.test(m.text())) problems.push('game: ' + m.text()); });
      await p.emulate({ viewport: VIEWPORT, userAgent: await browser.userAgent() });
      return p;
    };
    let page = await openPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let moved = 0;
    cdp.on('Network.loadingFinished', (e) => { moved += e.encodedDataLength; });

    figures.firstFrameMs = Math.round(await firstFrame(page, url + QUERY));
    check('first frame', figures.firstFrameMs > 0, `${figures.firstFrameMs} ms`);
    const early = await firstFrameBytes(page, url);
    figures.firstFrameWireBytes = early.wire;
    figures.firstFrameBytes = early.brotli;
    check('at most 1.5 MB move before the first frame', early.brotli > 0 && early.brotli <= FIRST_FRAME_LIMIT, early);
    await shot(page, 'logo');
    const start = await pressPoint(page, 'FirstLayer', 0);
    await shot(page, 'title');
    await page.touchscreen.tap(start.x, start.y);
    await until(page, 'all packs and the music downloaded', () => window.pairburst.contentStage === 2 && window.pairburst.musicReady);
    figures.firstVisitBytes = moved;

    const accept = await pressPoint(page, 'RewardLayer', 0);
    await shot(page, 'dialog');
    await page.touchscreen.tap(accept.x, accept.y);
    await press(page, 'ShowItemsGiftLayer', 0);
    await until(page, 'the map without dialogs', () => window.pairburst.state().overlays.length === 0);
    await sleep(500);
    await shot(page, 'map');
    const afterCheckIn = (await gameState(page)).save.document;

    await press(page, 'GameLevelBar', 1);
    await press(page, 'StartLayer', 11);
    await until(page, 'level 1 under way', () => {
      const s = window.pairburst.state();
      // The clock runs once the ready-go intro is over: touches count from then on.
      return s.page === 'GameLayer' && s.level && s.level.status === 0 && s.level.ticks > 30;
    });
    const before = (await gameState(page)).level;
    check('level 1 is playing', before.number === 1, before);
    // Touch what a player would: the pair the hint finds, or, while level 1's tutorial leads, the
    // tile it points at (one touch at a time), until a link scores.
    let score = before.score;
    for (let touches = 0; touches < 24 && score === before.score; ++touches) {
      const points = await until(page, 'something to touch on the board', () => {
        const p = window.pairburst.pairPoints();
        return p.length ? p : null;
      });
      for (const p of points) {
        await page.touchscreen.tap(p.x, p.y);
        await sleep(150);
      }
      const f0 = await frameNow(page);
      await until(page, 'the board to answer', (f) => window.pairburst.state().frame >= f + 30, f0);
      score = (await gameState(page)).level.score;
    }
    check('linking a pair by touch scored', score > before.score, { before: before.score, after: score });
    if (DPR < 2) {
      const display = await page.evaluate(() => window.pairburst.display());
      check('at pixel ratio 1 the dense pictures are not fetched',
            denseRequests === 0 && !display.denseWanted && display.denseTextures === 0, { denseRequests, display });
    }
    await shot(page, 'level');

    // The main thread's share of the wall clock while the level plays, and the part of it the game's
    // own frame work takes (the rest is the browser: compositing, and here its software GPU).
    const m0 = await page.metrics();
    const b0 = await page.evaluate(() => window.pairburst.busy());
    const t0 = performance.now();
    await sleep(5000);
    const m1 = await page.metrics();
    const b1 = await page.evaluate(() => window.pairburst.busy());
    const wall = (performance.now() - t0) / 1000;
    figures.levelFramesPerSecond = Math.round((b1.frames - b0.frames) / wall);
    figures.levelBusyShare = Number(((m1.TaskDuration - m0.TaskDuration) / wall).toFixed(3));
    figures.levelGameShare = Number(((b1.busyMs - b0.busyMs) / 1000 / wall).toFixed(3));
    check('main thread busy share measured', figures.levelBusyShare > 0, figures.levelBusyShare);

    // Progress: whatever was saved by now is on IndexedDB without the test asking for it.
    const saved = (await gameState(page)).save.document;
    check('the check-in was saved', JSON.stringify(saved.items) !== '{}' && JSON.stringify(afterCheckIn) !== '{}',
          saved.items);
    await until(page, 'the saves stored', () => !window.pairburst.savesPending(), undefined, 10000);
    figures.reloadFirstFrameMs = Math.round(await firstFrame(page, url + QUERY));
    const reloaded = (await gameState(page)).save.document;
    check('progress kept over a reload', JSON.stringify(reloaded) === JSON.stringify(saved),
          { saved: saved.items, reloaded: reloaded.items });
    await shot(page, 'reloaded');

    page = await saveChecks(browser, openPage, page, url, saved, shot);

    // Offline: once the service worker holds the files, the game starts with the server gone.
    await until(page, 'the offline copy', async () => {
      const r = await navigator.serviceWorker.ready;
      return r.active && navigator.serviceWorker.controller && (await caches.keys()).length > 0;
    }, undefined, 30000);
    const stopping = server;
    server = null;
    stopping.kill();
    await new Promise((resolve) => stopping.on('exit', resolve));
    figures.offlineFirstFrameMs = Math.round(await firstFrame(page, url + QUERY));
    await until(page, 'the title offline', () => !window.pairburst.pressPoint('FirstLayer', 0).error, undefined, 20000);
    check('starts offline', true);
    await shot(page, 'offline');
  } finally {
    await browser.close();
    if (server) server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (err) {
  problems.push(err.message);
  console.log('FAIL', err.message);
}
fs.writeFileSync(path.join(workDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log('figures:', JSON.stringify(figures));
for (const p of problems) console.log('problem:', p);
process.exit(problems.length ? 1 : 0);
