// The page around the game: the loading bar, the asset packs (the first before the game starts,
// the others after its first frame, the dense pictures last where the screen wants them), the save folder (pairburst-save.js), the back button, sound
// unlocking, the music download, the service worker, and the host methods the game asks the page
// for (Module.pbPage). Tests and curious players reach the game through window.pairburst.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const logo = document.getElementById('logo');
  const bar = document.getElementById('bar');
  const fill = document.getElementById('fill');
  const statusText = document.getElementById('status');
  const GUARD = { pairburst: 'game' };

  // ?seed=N&now=EPOCH replay a run exactly, as the desktop's --seed and --now do; ?level=N opens a
  // level at once (--start-level). Such a page plays on a save of its own (pairburst-save.js).
  const query = new URLSearchParams(location.search);
  const args = [];
  for (const [key, option] of [['seed', '--seed'], ['now', '--now'], ['level', '--start-level']]) {
    const value = query.get(key);
    if (value && /^\d{1,15}$/.test(value)) args.push(option, value);
  }

  const api = {
    firstFrameMs: null,  // page clock at the first drawn frame
    contentStage: -1,    // the packs in place: 0 the first, 1 the map's, 2 all
    musicReady: false,
    dense: 'none',       // the dense pictures: 'none' (not asked for), 'loading', 'in', 'failed'
    display: () => JSON.parse(Module.UTF8ToString(Module._pb_display())),
    state: () => JSON.parse(Module.UTF8ToString(Module._pb_state())),
    pressPoint: (className, id) =>
      JSON.parse(Module.UTF8ToString(Module.ccall('pb_press_point', 'number', ['string', 'number'], [className, id]))),
    pairPoints: () => JSON.parse(Module.UTF8ToString(Module._pb_pair_points())),
    busy: () => JSON.parse(Module.UTF8ToString(Module._pb_busy())),
    // True while a save written by the game is not on IndexedDB yet.
    savesPending: () => saves.pending(),
  };
  window.pairburst = api;

  // --- the save folder (pairburst-save.js) ---------------------------------------------------
  const saves = window.pairburstSaves.create(query);
  args.push('--data-dir', saves.folder);

  // --- the back button -------------------------------------------------------------------------
  // One history entry of our own stands in front of the page: the browser's back button pops it,
  // the game hears the back key, and the entry goes back, unless the game chose to leave.
  let leaving = false;
  const onGuard = () => history.state && history.state.pairburst === GUARD.pairburst;
  function leave() {
    leaving = true;
    history.go(onGuard() ? -2 : -1);
    // Where there is nothing to go back to, the game stays and the back button works again.
    setTimeout(() => {
      leaving = false;
      if (!onGuard()) history.pushState(GUARD, '');
    }, 1500);
  }
  function guardHistory() {
    if (!onGuard()) history.pushState(GUARD, '');
    window.addEventListener('popstate', () => {
      if (leaving) return;
      if (saves.closeMenu()) {
        history.pushState(GUARD, '');
        return;
      }
      if (!Module._pb_back) return;
      Module._pb_back();
      if (!leaving) history.pushState(GUARD, '');
    });
  }

  // --- sound -----------------------------------------------------------------------------------
  // Browsers start sound only from a touch, click or key: the first one opens the game's audio
  // device inside that gesture and wakes the audio context whenever it was suspended again.
  function unlockSound() {
    if (Module._pb_unlock_sound) Module._pb_unlock_sound();
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) {
    document.addEventListener(type, unlockSound, { capture: true, passive: true });
  }

  // --- music after the packs ------------------------------------------------------------------
  async function loadMusic() {
    try {
      const list = await (await fetch('music/list.json')).json();
      for (const path of list) {
        const response = await fetch('music/' + path);
        if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
        const bytes = new Uint8Array(await response.arrayBuffer());
        const full = '/assets/' + path;
        Module.FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
        Module.FS.writeFile(full, bytes);
        Module._pb_music_arrived();
      }
      api.musicReady = true;
    } catch (err) {
      // The game plays on without its music.
      console.warn('music: not loaded', err);
    }
  }

  // --- offline and home screen ----------------------------------------------------------------
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('offline copy: not installed', err));
  }

  // --- loading --------------------------------------------------------------------------------
  // The loader stands where the game's first frame will: the white logo screen, the logo at the
  // game's size for this screen (640 x 960 design units fitted into the window, the logo 512 x 300
  // of them, in the middle), the bar under it.
  function placeLoader() {
    const w = window.innerWidth;
    const h = window.innerHeight;
    const scale = Math.min(w / 640, h / 960);
    logo.style.width = 512 * scale + 'px';
    logo.style.height = 300 * scale + 'px';
    document.getElementById('progress').style.top = h / 2 + 150 * scale + 24 + 'px';
  }
  placeLoader();
  window.addEventListener('resize', placeLoader);

  let shownPercent = -1;
  function showProgress(done, total, what) {
    const percent = total > 0 ? Math.min(100, Math.floor((100 * done) / total)) : 0;
    if (percent === shownPercent && statusText.dataset.what === what) return;
    shownPercent = percent;
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    // The words stay as they are while the bar moves: a screen reader hears them once.
    if (statusText.dataset.what !== what) statusText.textContent = what;
    statusText.dataset.what = what;
  }
  function fail(text) {
    loading.classList.remove('done', 'hidden');
    loading.classList.add('failed');
    statusText.textContent = text;
  }

  // The big downloads wait until the loader is on the screen: the logo comes first (the browser
  // reports it as the page's largest paint), then the game's code and its first pack, two at a time.
  const loaderShown = new Promise((resolve) => {
    const go = () => setTimeout(resolve, 0);
    const paintTiming = typeof PerformanceObserver === 'function' &&
                        (PerformanceObserver.supportedEntryTypes || []).includes('largest-contentful-paint');
    if (paintTiming) {
      const seen = new PerformanceObserver((list) => {
        if (list.getEntries().some((e) => e.element === logo)) { seen.disconnect(); go(); }
      });
      seen.observe({ type: 'largest-contentful-paint', buffered: true });
    } else {
      // Without paint timing: once the logo is decoded and a frame or two drawn.
      const drawn = () => requestAnimationFrame(() => requestAnimationFrame(go));
      logo.decode().then(drawn, drawn);
    }
    logo.addEventListener('error', go);
    setTimeout(go, 3000);  // whatever happens, the game loads
  });

  // --- the asset packs --------------------------------------------------------------------------
  // packs.json names the packs in the order the game needs them (its content stages 0, 1, 2) and
  // every file's place in its pack; the first is there before the game starts.
  const wantAll = args.includes('--start-level');  // a level at once: all its pictures first
  const received = { wasm: 0, start: 0, play: 0, rest: 0, dense: 0 };
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // The whole body, counting bytes as they come; a few tries on a bad connection.
  async function fetchBytes(url, counter, expected) {
    for (let attempt = 0; ; ++attempt) {
      try {
        const response = await fetch(url, { credentials: 'same-origin' });
        if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
        const out = new Uint8Array(expected || Number(response.headers.get('Content-Length')) || 0);
        const reader = response.body.getReader();
        let at = 0;
        let grown = out;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          if (at + value.length > grown.length) {
            const bigger = new Uint8Array(Math.max(grown.length * 2, at + value.length));
            bigger.set(grown.subarray(0, at));
            grown = bigger;
          }
          grown.set(value, at);
          at += value.length;
          received[counter] = at;
          onBytes();
        }
        return at === grown.length ? grown : grown.subarray(0, at);
      } catch (err) {
        received[counter] = 0;
        if (attempt >= 3) throw err;
        await sleep(1000 * 3 ** attempt);
      }
    }
  }
  const index = (async () => {
    await loaderShown;
    const response = await fetch('packs.json', { credentials: 'same-origin' });
    if (!response.ok) throw new Error('packs.json: HTTP ' + response.status);
    return response.json();
  })();
  const packInfo = async (name) => (await index).packs.find((p) => p.name === name);
  const packBytes = {};
  function fetchPack(name) {
    if (!packBytes[name]) {
      packBytes[name] = packInfo(name).then((p) => fetchBytes(p.file, name, p.bytes).then((bytes) => ({ pack: p, bytes })));
    }
    return packBytes[name];
  }
  // Every file of a pack into the game's file system, as a view into the pack (no copy).
  function installPack({ pack, bytes }) {
    const FS = Module.FS;
    const made = new Set();
    for (const [path, start, end] of pack.files) {
      const slash = path.lastIndexOf('/');
      const dir = path.substring(0, slash);
      if (!made.has(dir)) { FS.mkdirTree(dir); made.add(dir); }
      FS.createDataFile(dir, path.substring(slash + 1), bytes.subarray(start, end), true, true, true);
    }
  }

  let waitingFor = false;  // the game waits for a pack behind its loading cover
  let loadingStage = 0;     // the pack on its way after the first frame
  function onBytes() {
    index.then((ix) => {
      const size = (name) => ix.packs.find((p) => p.name === name).bytes;
      if (api.firstFrameMs === null) {
        const names = wantAll ? ['start', 'play', 'rest'] : ['start'];
        const total = ix.wasmBytes + names.reduce((sum, n) => sum + size(n), 0);
        const done = received.wasm + names.reduce((sum, n) => sum + received[n], 0);
        showProgress(done, total, 'Loading…');
      } else if (waitingFor) {
        const name = ['start', 'play', 'rest'][Math.max(1, loadingStage)];
        showProgress(received[name], size(name), 'Loading the pictures…');
      }
    });
  }

  // The first pack (all of them for a level at once) before main runs.
  const firstPacks = (wantAll ? ['start', 'play', 'rest'] : ['start']).map(fetchPack);
  function installFirstPacks() {
    Module.addRunDependency('packs');
    Promise.all(firstPacks).then((packs) => {
      packs.forEach(installPack);
      api.contentStage = packs.length - 1;
      Module.removeRunDependency('packs');
    }, (err) => {
      console.error('packs: cannot load the game', err);
      fail('Pair Burst could not be loaded. Check the connection and reload the page.');
    });
  }
  // The others one after the other once the game shows its first frame, then the music.
  async function loadLaterPacks() {
    try {
      for (let stage = api.contentStage + 1; stage <= 2; ++stage) {
        loadingStage = stage;
        installPack(await fetchPack(['start', 'play', 'rest'][stage]));
        api.contentStage = stage;
        Module._pb_content_arrived(stage);
      }
    } catch (err) {
      console.warn('packs: pictures not loaded', err);
      if (waitingFor) fail('Pair Burst could not load its pictures. Check the connection and reload the page.');
      return;
    }
    await loadMusic();
    // The offline copy last: its files are in the browser's cache by now, not downloaded twice.
    if (document.readyState === 'complete') registerWorker();
    else window.addEventListener('load', registerWorker);
    laterPacksIn = true;
    loadDense();
  }

  // --- the dense pictures -------------------------------------------------------------------------
  // A screen that draws above design size (a phone at pixel ratio 2 or 3, a large window) gets the
  // pictures at twice the size once everything else is in; the game swaps its textures a few per
  // frame as they arrive. Also when a resize or zoom makes the screen want them later. Without them
  // the design pictures stay: a failure is no reason to stop the game.
  let laterPacksIn = false;
  async function loadDense() {
    if (!laterPacksIn || api.dense !== 'none' || !Module._pb_wants_dense()) return;
    api.dense = 'loading';
    try {
      const info = await packInfo('dense');
      if (!info || !info.files.length) { api.dense = 'none'; return; }  // a build without them
      installPack(await fetchPack('dense'));
      Module._pb_dense_arrived();
      api.dense = 'in';
    } catch (err) {
      api.dense = 'failed';
      console.warn('dense pictures: not loaded, the design pictures stay', err);
    }
  }
  // The game takes the new size on its next frame: ask it a little later.
  let denseCheck = 0;
  window.addEventListener('resize', () => {
    clearTimeout(denseCheck);
    denseCheck = setTimeout(loadDense, 300);
  });

  // The game's code streams in and compiles while it downloads; its bytes count on the bar.
  function instantiateWasm(imports, done) {
    const compile = async () => {
      await index;
      const response = await fetch('pairburst.wasm', { credentials: 'same-origin' });
      if (!response.ok) throw new Error('pairburst.wasm: HTTP ' + response.status);
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        async pull(controller) {
          const { done: end, value } = await reader.read();
          if (end) { controller.close(); return; }
          received.wasm += value.length;
          onBytes();
          controller.enqueue(value);
        },
      });
      const wasm = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
      if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(wasm, imports);
      return WebAssembly.instantiate(await wasm.arrayBuffer(), imports);
    };
    compile().then((result) => done(result.instance, result.module), (err) => {
      console.error('the game cannot start', err);
      fail('This browser cannot run Pair Burst.');
    });
    return {};
  }

  // What the game asks of the page (host/web/WebHost.cpp, WebRunner.cpp).
  const page = {
    canShare: () => typeof navigator.share === 'function',
    share() {
      navigator.share({ title: document.title, text: 'Come and play Pair Burst with me!', url: location.origin + location.pathname })
        .catch(() => {});  // the player closed the share sheet
    },
    leave,
    firstFrame() {
      api.firstFrameMs = performance.now();
      performance.mark('pairburst first frame');  // for traces
      // The same logo is on the canvas now: the loader's white and logo go at once, bar and text fade.
      showProgress(1, 1, 'Loading…');
      loading.classList.add('done');
      setTimeout(() => { if (loading.classList.contains('done')) loading.classList.add('hidden'); }, 400);
      guardHistory();
      saves.gameStarted();
      setTimeout(loadLaterPacks, 0);
    },
    saved: saves.written,
    // A page change waits for a pack still on its way (true), or goes on (false).
    waiting(on) {
      waitingFor = on;
      loading.classList.remove('done', 'hidden');
      loading.classList.toggle('waiting', on);
      if (on) { shownPercent = -1; onBytes(); } else loading.classList.add('done', 'hidden');
    },
  };

  window.Module = {
    canvas,
    arguments: wantAll ? args : args.concat(['--content-stage', '0']),
    pbPage: page,
    preRun: [saves.mount, installFirstPacks],
    instantiateWasm,
    // The game's log: its failures as errors, everything else as a plain line.
    print: (text) => console.log(text),
    printErr: (text) => (/^error\b/.test(text) ? console.error(text) : console.log(text)),
    onAbort: () => fail('Pair Burst stopped. Reload the page to play again.'),
  };
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    fail('The graphics stopped. Reload the page to play again.');
  });
  if (!window.WebAssembly) fail('This browser cannot run Pair Burst.');
})();
