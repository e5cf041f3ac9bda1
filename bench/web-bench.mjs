// The web bench, run by hand against a web build (it times, so it is no test):
//
//   node bench/web-bench.mjs SITE_DIR [--runs N] [--dpr D] [--seconds S] [--shots DIR]
//                                     [--lighthouse-json FILE] [--only lighthouse]
//
// 1. Lighthouse 12.2.3 with its default mobile emulation (a mid-range phone on slow 4G, CPU slowed
//    4 times, simulated) against tools/web-serve.mjs on this machine: performance and accessibility
//    scores, first and largest contentful paint, total blocking time, time to interactive.
// 2. A first visit in a fresh profile at 390 x 844: the bytes moved before the first frame and in
//    all (every pack and the music), as this server sends them and as a host serving the build's
//    brotli copies would; the longest main-thread task before and after the first frame.
// 3. A browser trace of level 1 with its tutorial, level 3 and level 140 at 390 x 844 (pixel ratio
//    2 unless --dpr says otherwise): animation frames a second and the main thread's busy share.
// The driver (lighthouse, puppeteer-core; pinned by bench/web/package-lock.json) is installed once
// into ~/.cache/pairburst/web-bench; the browser is the machine's chromium, as in the web test.
// With --shots DIR it also saves the loader and the hand-over to the logo and the title.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { startServer } from '../tools/web-serve-start.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..');
const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const siteDir = argv[0];
if (!siteDir || siteDir.startsWith('--') || !fs.existsSync(path.join(siteDir, 'index.html'))) {
  console.error('usage: node bench/web-bench.mjs SITE_DIR [--runs N] [--dpr D] [--seconds S] [--shots DIR]');
  process.exit(2);
}
const RUNS = Number(option('--runs', 1));
const DPR = Number(option('--dpr', 2));
const SECONDS = Number(option('--seconds', 5));
const SHOTS = option('--shots', null);
if (SHOTS) fs.mkdirSync(SHOTS, { recursive: true });
const QUERY = 'seed=7&now=1798000000';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- the driver ------------------------------------------------------------------------------------
function installDriver() {
  const lock = fs.readFileSync(path.join(here, 'web', 'package-lock.json'));
  const dir = path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache'), 'pairburst', 'web-bench',
                        createHash('sha256').update(lock).digest('hex').substring(0, 16));
  if (!fs.existsSync(path.join(dir, '.installed'))) {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    for (const f of ['package.json', 'package-lock.json']) fs.copyFileSync(path.join(here, 'web', f), path.join(dir, f));
    console.log('web-bench: installing lighthouse and puppeteer-core (once) into ' + dir);
    const npm = spawnSync('npm', ['ci', '--no-audit', '--no-fund', '--loglevel=error'],
                          { cwd: dir, stdio: 'inherit', env: { ...process.env, PUPPETEER_SKIP_DOWNLOAD: '1' } });
    if (npm.status !== 0) throw new Error('npm ci failed');
    fs.writeFileSync(path.join(dir, '.installed'), '');
  }
  return path.join(dir, 'node_modules');
}
const modules = installDriver();
const require = createRequire(path.join(modules, 'noop.js'));
const puppeteer = require('puppeteer-core');
const lighthouse = (await import(pathToFileURL(path.join(modules, 'lighthouse', 'core', 'index.js')).href)).default;

// --- server and browser ----------------------------------------------------------------------------
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pairburst-bench-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                '--autoplay-policy=no-user-gesture-required', '--remote-debugging-port=0'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           userDataDir: profile, headless: true, args, timeout: 60000 });
  return { browser, close: async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}
const phone = { width: 390, height: 844, deviceScaleFactor: DPR, isMobile: true, hasTouch: true };

async function until(page, what, fn, arg, timeout = 180000) {
  try {
    return await (await page.waitForFunction(fn, { timeout, polling: 100 }, arg)).jsonValue();
  } catch {
    throw new Error(`${what}: not within ${timeout / 1000} s`);
  }
}

// --- 1. Lighthouse -----------------------------------------------------------------------------
async function lighthouseRun(url) {
  const { browser, close } = await launch();
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(url, { port, output: 'json', logLevel: 'error',
                                           onlyCategories: ['performance', 'accessibility'] });
    const lhr = result.lhr;
    if (option('--lighthouse-json', null)) fs.writeFileSync(option('--lighthouse-json', null), JSON.stringify(lhr, null, 1));
    const ms = (id) => lhr.audits[id] && lhr.audits[id].numericValue;
    const failed = lhr.categories.accessibility.auditRefs
      .filter((r) => r.weight > 0 && lhr.audits[r.id].score !== null && lhr.audits[r.id].score < 1).map((r) => r.id);
    const longTasks = (lhr.audits['long-tasks']?.details?.items || [])
      .map((t) => {
        let where = 'unattributed';
        try { where = path.basename(new URL(t.url).pathname) || 'page'; } catch { /* not an address */ }
        return `${Math.round(t.duration)} ms at ${Math.round(t.startTime)} ms (${where})`;
      });
    return { longTasks, performance: lhr.categories.performance.score, accessibility: lhr.categories.accessibility.score,
             fcp: ms('first-contentful-paint'), lcp: ms('largest-contentful-paint'), tbt: ms('total-blocking-time'),
             tti: ms('interactive'), si: ms('speed-index'), cls: ms('cumulative-layout-shift'), failedA11y: failed,
             warnings: lhr.runWarnings };
  } finally {
    await close();
  }
}

// --- 2. a first visit ----------------------------------------------------------------------------
function brotliSize(base, u) {
  let name = decodeURIComponent(new URL(u).pathname.substring(new URL(base).pathname.length));
  if (name === '' || name.endsWith('/')) name += 'index.html';
  const file = path.join(siteDir, name);
  if (!fs.existsSync(file)) return 0;
  return fs.existsSync(file + '.br') ? fs.statSync(file + '.br').size : fs.statSync(file).size;
}
// Main-thread tasks from a trace (the renderer's main thread: the one that ran the animation frames).
function mainThread(trace) {
  const events = trace.traceEvents;
  const frames = new Map();
  for (const e of events) if (e.name === 'FireAnimationFrame') frames.set(`${e.pid}:${e.tid}`, (frames.get(`${e.pid}:${e.tid}`) || 0) + 1);
  let key = [...frames.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
  if (!key) {
    const main = events.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain');
    key = main && `${main.pid}:${main.tid}`;
  }
  const tasks = events.filter((e) => `${e.pid}:${e.tid}` === key && e.ph === 'X' && e.name === 'RunTask' && e.dur > 0);
  return { tasks, frames: frames.get(key) || 0 };
}
async function firstVisit(url) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
    await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing'] });
    const t0 = Date.now();
    await page.goto(url + '?' + QUERY, { waitUntil: 'load' });
    await until(page, 'the first frame', () => window.pairburst && window.pairburst.firstFrameMs);
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'first-frame.png') });
    await until(page, 'every pack and the music', () => window.pairburst.contentStage === 2 && window.pairburst.musicReady);
    await sleep(3000);  // the logo's preparing runs on
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
    const t = await page.evaluate(() => {
      const before = window.pairburst.firstFrameMs;
      const nav = performance.getEntriesByType('navigation')[0];
      return { before, navStart: performance.timeOrigin,
               entries: [nav, ...performance.getEntriesByType('resource')].map((e) => ({ url: e.name, start: e.startTime, wire: e.transferSize })) };
    });
    const sum = (list, f) => list.reduce((s, e) => s + f(e), 0);
    const early = t.entries.filter((e) => e.start < t.before);
    // Tasks before and after the first frame: the page marks it in the trace.
    const { tasks } = mainThread(trace);
    const mark = trace.traceEvents.find((e) => e.name === 'pairburst first frame');
    if (!mark) throw new Error('no first-frame mark in the trace');
    const firstFrameUs = mark.ts;
    const longest = (list) => Math.round(Math.max(0, ...list.map((e) => e.dur)) / 1000);
    return {
      firstFrameMs: Math.round(t.before), wallMs: Date.now() - t0,
      beforeFirstFrame: { requests: early.length, wire: sum(early, (e) => e.wire), brotli: sum(early, (e) => brotliSize(url, e.url)) },
      all: { requests: t.entries.length, wire: sum(t.entries, (e) => e.wire), brotli: sum(t.entries, (e) => brotliSize(url, e.url)) },
      // The task that draws the first frame counts as start-up.
      longestTaskBeforeFirstFrameMs: longest(tasks.filter((e) => e.ts <= firstFrameUs)),
      longestTaskAfterFirstFrameMs: longest(tasks.filter((e) => e.ts > firstFrameUs)),
      tasksOver50msAfterFirstFrame: tasks.filter((e) => e.ts > firstFrameUs && e.dur > 50000).length,
    };
  } finally {
    await close();
  }
}

// --- 3. levels -----------------------------------------------------------------------------------
async function levelRun(url, level) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
    await page.goto(`${url}?${QUERY}&level=${level}`, { waitUntil: 'load' });
    await until(page, `level ${level} under way`, () => {
      const s = window.pairburst && window.pairburst.firstFrameMs && window.pairburst.state();
      return s && s.page === 'GameLayer' && s.level && s.level.ticks > 120;
    });
    await sleep(1000);
    const overlays = (await page.evaluate(() => window.pairburst.state().overlays)) || [];
    const b0 = await page.evaluate(() => ({ ...window.pairburst.busy(), at: performance.now() }));
    await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
    await sleep(SECONDS * 1000);
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
    const b1 = await page.evaluate(() => ({ ...window.pairburst.busy(), at: performance.now() }));
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, `level-${level}.png`) });
    const { tasks, frames } = mainThread(trace);
    const from = Math.min(...tasks.map((e) => e.ts));
    const to = Math.max(...tasks.map((e) => e.ts + e.dur));
    const wall = (to - from) / 1e6;
    const busy = tasks.reduce((s, e) => s + e.dur, 0) / 1e6;
    return { level, overlays, fps: Number((frames / wall).toFixed(1)), mainThreadShare: Number((busy / wall).toFixed(3)),
             gameShare: Number(((b1.busyMs - b0.busyMs) / (b1.at - b0.at)).toFixed(3)),
             longestTaskMs: Math.round(Math.max(...tasks.map((e) => e.dur)) / 1000) };
  } finally {
    await close();
  }
}

// --- the hand-over, in pictures --------------------------------------------------------------------
// Screenshots as the page goes from the loader to the game's first frame, the logo and the title,
// on a connection slow enough to see the loader.
async function handOver(url) {
  fs.mkdirSync(SHOTS, { recursive: true });
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { ...phone, deviceScaleFactor: 3 }, userAgent: await browser.userAgent() });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 2e6 / 8 * 4, uploadThroughput: 1e6 });
    await page.goto(url + '?' + QUERY, { waitUntil: 'domcontentloaded' });
    for (let i = 0; ; ++i) {
      await page.screenshot({ path: path.join(SHOTS, `handover-${String(i).padStart(2, '0')}.png`) });
      if (i > 40 || await page.evaluate(() => window.pairburst && window.pairburst.firstFrameMs !== null)) break;
      await sleep(250);
    }
    for (const ms of [0, 100, 200, 400]) {
      await sleep(ms ? 100 : 0);
      await page.screenshot({ path: path.join(SHOTS, `handover-after-${ms}ms.png`) });
    }
    await until(page, 'the title', () => !window.pairburst.pressPoint('FirstLayer', 0).error);
    await page.screenshot({ path: path.join(SHOTS, 'handover-title.png') });
  } finally {
    await close();
  }
}

// The start button touched while the map's pack is still on its way (a very slow connection after
// the first frame): the loading cover with the page's bar over it, then the map.
async function waitingForPack(url) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { ...phone, deviceScaleFactor: 3 }, userAgent: await browser.userAgent() });
    // The map's pack is held back until the start was touched.
    let held = null;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().endsWith('/play.data') && !held) held = request;
      else request.continue();
    });
    await page.goto(url + '?' + QUERY, { waitUntil: 'load' });
    await until(page, 'the title', () => window.pairburst.firstFrameMs && !window.pairburst.pressPoint('FirstLayer', 0).error);
    await sleep(1500);
    const start = await page.evaluate(() => window.pairburst.pressPoint('FirstLayer', 0));
    await page.touchscreen.tap(start.x, start.y);
    await sleep(2500);
    await page.screenshot({ path: path.join(SHOTS, 'waiting-for-the-map.png') });
    const stage = await page.evaluate(() => window.pairburst.contentStage);
    if (held) held.continue();
    await until(page, 'the map', () => window.pairburst.state().page === 'GameFrontLayer');
    await sleep(1500);
    await page.screenshot({ path: path.join(SHOTS, 'map-after-waiting.png') });
    return stage;
  } finally {
    await close();
  }
}

// --- the run ---------------------------------------------------------------------------------------
const { server, url } = await startServer(siteDir);
const fmt = (ms) => (ms === undefined || ms === null ? '-' : (ms / 1000).toFixed(2) + ' s');
const mb = (b) => (b / 1e6).toFixed(3) + ' MB';
try {
  console.log(`web-bench: ${url} (${os.cpus().length} cores, load ${os.loadavg()[0].toFixed(1)})`);
  for (let run = 1; run <= RUNS; ++run) {
    const lh = await lighthouseRun(url + '?' + QUERY);
    console.log(`lighthouse mobile: performance ${lh.performance}  accessibility ${lh.accessibility}` +
                `  FCP ${fmt(lh.fcp)}  LCP ${fmt(lh.lcp)}  TBT ${Math.round(lh.tbt)} ms  TTI ${fmt(lh.tti)}` +
                `  SI ${fmt(lh.si)}  CLS ${lh.cls?.toFixed(3)}`);
    if (lh.failedA11y.length) console.log('  accessibility audits not passed: ' + lh.failedA11y.join(', '));
    if (lh.longTasks.length) console.log(`  long tasks (simulated, ${lh.longTasks.length}): ` + lh.longTasks.slice(0, 8).join('; '));
    for (const w of lh.warnings || []) console.log('  lighthouse: ' + w);
  }
  const visit = option('--only', null) === 'lighthouse' ? null : await firstVisit(url);
  if (visit) {
  console.log(`first visit: first frame at ${visit.firstFrameMs} ms; before it ${visit.beforeFirstFrame.requests} requests,` +
              ` ${mb(visit.beforeFirstFrame.wire)} from this server, ${mb(visit.beforeFirstFrame.brotli)} as brotli;` +
              ` in all ${visit.all.requests} requests, ${mb(visit.all.wire)} from this server, ${mb(visit.all.brotli)} as brotli`);
  console.log(`main thread: longest task before the first frame ${visit.longestTaskBeforeFirstFrameMs} ms,` +
              ` after it ${visit.longestTaskAfterFirstFrameMs} ms (${visit.tasksOver50msAfterFirstFrame} over 50 ms)`);
  const levels = [];
  for (const level of [1, 3, 140]) {
    const r = await levelRun(url, level);
    levels.push(r);
    console.log(`level ${String(level).padStart(3)}: ${r.fps} frames/s, main thread ${(100 * r.mainThreadShare).toFixed(1)} %` +
                ` (the game's frames ${(100 * r.gameShare).toFixed(1)} %), longest task ${r.longestTaskMs} ms` +
                `, overlays: ${r.overlays.join(' ') || 'none'}  [pixel ratio ${DPR}]`);
  }
  console.log(`level 1 / level 3 frame rate: ${(levels[0].fps / levels[1].fps).toFixed(2)}`);
  if (SHOTS) {
    await handOver(url);
    const stage = await waitingForPack(url);
    console.log(`the start touched with content stage ${stage} in place: see waiting-for-the-map.png`);
    console.log('screenshots: ' + SHOTS);
  }
  }
} finally {
  server.kill();
}
