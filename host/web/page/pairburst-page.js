// The page around the game: the loading bar, the save folder (pairburst-save.js), the back button, sound
// unlocking, the music download after the first frame, the service worker, and the host methods
// the game asks the page for (Module.pbPage). Tests and curious players reach the game through
// window.pairburst.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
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
    musicReady: false,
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
      if (leaving || !Module._pb_back) return;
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

  // --- music after the first frame ------------------------------------------------------------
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
  function showProgress(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
  }
  function fail(text) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    statusText.textContent = text;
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
      fill.style.width = '100%';
      loading.classList.add('done');
      guardHistory();
      saves.gameStarted();
      setTimeout(loadMusic, 0);
      if (document.readyState === 'complete') registerWorker();
      else window.addEventListener('load', registerWorker);
    },
    saved: saves.written,
  };

  window.Module = {
    canvas,
    arguments: args,
    pbPage: page,
    preRun: [saves.mount],
    // The game's log: its failures as errors, everything else as a plain line.
    print: (text) => console.log(text),
    printErr: (text) => (/^error\b/.test(text) ? console.error(text) : console.log(text)),
    setStatus: showProgress,
    onAbort: () => fail('Pair Burst stopped. Reload the page to play again.'),
  };
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    fail('The graphics stopped. Reload the page to play again.');
  });
  if (!window.WebAssembly) fail('This browser cannot run Pair Burst.');
})();
