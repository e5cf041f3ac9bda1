// The page's save keeping (host/web/page/pairburst-save.js) on a stand-in browser: a file system
// whose stores onto IndexedDB finish when the test says, so a store can be caught half way.
//   node --test tests/web/pairburst-save.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const source = fs.readFileSync(
  path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../host/web/page/pairburst-save.js'), 'utf8');

// A page without Web Locks (and without BroadcastChannel unless `extra` brings one, so the save is
// this tab's at once) and a Module whose FS keeps files in a map and holds every store until
// finishStore() is called. The page's timers do not keep the test running.
function page(files, extra = {}) {
  const stores = [];
  const element = () => ({ setAttribute() {}, remove() {}, addEventListener() {}, querySelector: element });
  const module = {
    dependencies: 0,
    addRunDependency() { this.dependencies++; },
    removeRunDependency() { this.dependencies--; },
    FS: {
      filesystems: { IDBFS: {} },
      mkdir() {},
      mount() {},
      syncfs(populate, done) {
        if (populate) queueMicrotask(() => done(null));
        else stores.push(done);
      },
      stat(p) { if (!files.has(p)) throw new Error('ENOENT'); },
      readFile: (p) => files.get(p),
      writeFile: (p, bytes) => files.set(p, bytes),
      rename: (from, to) => { files.set(to, files.get(from)); files.delete(from); },
      unlink: (p) => files.delete(p),
    },
  };
  const window = {
    Module: module,
    addEventListener() {},
    console, queueMicrotask,
    setTimeout: (f, ms) => setTimeout(f, ms).unref(),
    navigator: {},
    ...extra,
    document: { createElement: element, head: { appendChild() {} }, body: { appendChild() {} }, addEventListener() {} },
  };
  window.window = window;
  vm.createContext(window);
  vm.runInContext(source, window);
  const settle = () => new Promise((resolve) => setImmediate(resolve));
  return {
    saves: window.pairburstSaves.create(new URLSearchParams('')),
    module,
    storesRunning: () => stores.length,
    async finishStore() {
      stores.shift()(null);
      await settle();
    },
    settle,
  };
}

// Tabs of one browser: every channel of a name hears what the others post, a moment later.
function channels() {
  const open = [];
  return class {
    constructor(name) { this.name = name; open.push(this); }
    postMessage(data) {
      for (const c of open)
        if (c !== this && c.name === this.name) setTimeout(() => c.onmessage && c.onmessage({ data }), 1).unref();
    }
  };
}

test('without Web Locks, of tabs that start at the same moment exactly one plays', async () => {
  const BroadcastChannel = channels();
  const tabs = [0, 1, 2].map(() => page(new Map(), { BroadcastChannel }));
  for (const t of tabs) t.saves.mount();
  await new Promise((resolve) => setTimeout(resolve, 600));
  assert.deepEqual(tabs.map((t) => t.module.dependencies).sort(), [0, 1, 1]);
});

test('a progress file waiting for the start takes the save\'s place, and the game starts once it is stored', async () => {
  const files = new Map([['/data/data.json', 'old'], ['/data/data.json.import', 'from the file']]);
  const p = page(files);
  // A store is still running when the page starts the game (the tab was hidden while it loaded).
  p.saves.written();
  await p.settle();
  assert.equal(p.storesRunning(), 1);
  p.saves.mount();
  await p.settle();
  assert.equal(files.get('/data/data.json'), 'from the file');
  assert.equal(files.get('/data/data.json.bak'), 'from the file');
  assert.equal(files.get('/data/data.json.before-import'), 'old');
  assert.ok(!files.has('/data/data.json.import'));
  assert.equal(p.module.dependencies, 1, 'the game waits until the new save is stored');
  // The running store ends; the one that holds the new save follows, and then the game starts.
  await p.finishStore();
  assert.equal(p.storesRunning(), 1, 'one more store for the writes made during the first');
  assert.equal(p.module.dependencies, 1);
  await p.finishStore();
  assert.equal(p.module.dependencies, 0, 'the game starts');
  assert.equal(p.saves.pending(), false);
});

test('writes during a store are stored by one more store after it', async () => {
  const p = page(new Map());
  p.saves.mount();
  await p.settle();
  assert.equal(p.module.dependencies, 0);
  p.saves.written();
  await p.settle();
  assert.equal(p.storesRunning(), 1);
  for (let i = 0; i < 3; ++i) {
    p.saves.written();
    await p.settle();
  }
  assert.equal(p.storesRunning(), 1, 'no second store while one runs');
  assert.equal(p.saves.pending(), true);
  await p.finishStore();
  assert.equal(p.storesRunning(), 1, 'the writes made meanwhile get their store');
  await p.finishStore();
  assert.equal(p.storesRunning(), 0);
  assert.equal(p.saves.pending(), false);
});
