// The game's save on this device, as the page keeps it: the save folder on IndexedDB, one game
// per save at a time, a save of their own for replay links, storing at once after each write, and
// the player's own copy of the progress in a file.
//
// - One tab at a time: a second tab of the same site would play on the same save, and the last
//   writer's progress would win. The tab that holds the save's lock (Web Locks; a BroadcastChannel
//   roll call where a browser has no locks) runs the game; another says the game is open
//   elsewhere, starts nothing, and starts by itself once the other tab is closed.
// - Replay links (?seed=, ?now=, ?level=) play on a save folder of their own, kept over reloads,
//   so a test or a replay never touches the player's progress.
// - Each write of the game is stored on IndexedDB right after it (one store for the few files one
//   write changes); a write during a store gets one more store after it. The first write asks the
//   browser to keep the site's storage under pressure (navigator.storage.persist()).
// - The page menu saves the progress to a file and loads it back. A file is loaded only when the
//   game's own loader takes it as it stands (its check value matches, nothing to repair); it takes
//   the save's place before the game starts, on the reload that follows, and the progress it
//   replaces is kept beside it as "data.json.before-import".
'use strict';
(function () {
  const SAVE = 'data.json';
  const BACKUP = 'data.json.bak';
  const PENDING = 'data.json.import';     // a checked progress file waiting for the next start
  const REPLACED = 'data.json.before-import';
  const CHECK_DIR = '/tmp/pairburst-check';
  const MAX_FILE = 8 * 1024 * 1024;       // far above any save

  function create(query) {
    const replay = ['seed', 'now', 'level'].some((key) => query.has(key));
    const folder = replay ? '/data-replay' : '/data';
    const lockName = 'pairburst-save:' + folder;
    const M = () => window.Module;

    // --- one game per save ------------------------------------------------------------------------
    let elsewhere = null;  // the message shown while another tab holds the save
    function showElsewhere() {
      if (elsewhere) return;
      elsewhere = document.createElement('div');
      elsewhere.id = 'pb-elsewhere';
      elsewhere.setAttribute('role', 'alert');
      elsewhere.innerHTML = '<div class="pb-card"><h1>Pair Burst is open in another tab</h1>' +
        '<p>Your progress can only be played in one tab or window at a time, so nothing of it is lost.</p>' +
        '<p>Play on in the other tab, or close it there: the game then starts here by itself.</p></div>';
      document.body.appendChild(elsewhere);
    }
    function hideElsewhere() {
      if (elsewhere) elsewhere.remove();
      elsewhere = null;
    }

    // Resolves once this tab holds the save. The lock is held as long as the page lives.
    const held = new Promise((resolve) => {
      const hold = () => { hideElsewhere(); resolve(); return new Promise(() => {}); };
      if (navigator.locks && navigator.locks.request) {
        navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
          if (lock) return hold();
          showElsewhere();
          navigator.locks.request(lockName, hold);  // waits for the other tab to close
          return null;
        }).catch((err) => { console.warn('saves: no lock on the save', err); resolve(); });
      } else if (typeof BroadcastChannel === 'function') {
        rollCall(resolve);
      } else {
        resolve();  // nothing to ask: the browser has one tab per site or none of these
      }
    });
    // Without Web Locks: ask whether any tab plays on this save; the one that does answers. A
    // refused tab asks again when the other says it goes, and every few seconds, since a closing
    // tab cannot always say so. Of tabs asking at the same time (a restored session, the others
    // when one goes) the one with the lower number goes first, so only one of them plays: a tab
    // cannot hear what was said before it opened, so the one that hears the other settles it.
    function rollCall(resolve) {
      const channel = new BroadcastChannel(lockName);
      const me = Math.random();
      let playing = false;
      let asking = false;
      let answered = false;
      // {who: n} asks; {here: n} answers the tab numbered n (only that one counts it).
      channel.onmessage = (e) => {
        const m = e.data || {};
        if (typeof m.who === 'number') {
          if (playing || (asking && m.who > me)) channel.postMessage({ here: m.who });
          else if (asking) answered = true;
        } else if (m.here === me) {
          answered = true;
        } else if (e.data === 'gone') {
          ask();
        }
      };
      function ask() {
        if (playing || asking) return;
        asking = true;
        answered = false;
        channel.postMessage({ who: me });
        setTimeout(() => {
          asking = false;
          if (answered) {
            showElsewhere();
            setTimeout(ask, 2000);
            return;
          }
          playing = true;
          hideElsewhere();
          resolve();
        }, 300);
      }
      window.addEventListener('pagehide', () => { if (playing) channel.postMessage('gone'); });
      ask();
    }

    // --- the save folder --------------------------------------------------------------------------
    let syncing = false;
    let syncAgain = false;
    let syncQueued = false;
    let persistAsked = false;
    let waiting = [];  // told when the store after the running one is done
    // Stores the save folder on IndexedDB; `done(err)` once what was written before the call is
    // stored. A call during a store is served by one more store after it, and its `done` waits for
    // that one (the start of the game and a loaded progress file wait on it).
    function sync(done) {
      const FS = M().FS;
      if (!FS) return;
      if (syncing) {
        syncAgain = true;
        if (done) waiting.push(done);
        return;
      }
      syncing = true;
      FS.syncfs(false, (err) => {
        syncing = false;
        if (err) console.error('saves: cannot store the game on this device', err);
        if (done) done(err);
        if (syncAgain) {
          syncAgain = false;
          const told = waiting;
          waiting = [];
          sync((e) => told.forEach((f) => f(e)));
        }
      });
    }
    // One write of the game is a few files (the save, its backup, the settings), all written in
    // one call into the game: the store starts as soon as that call returns.
    function written() {
      if (!persistAsked) {
        persistAsked = true;
        if (navigator.storage && navigator.storage.persist) {
          navigator.storage.persist().then((kept) => {
            if (!kept) console.log('saves: the browser may clear this site\'s storage when space runs short');
          }, () => {});
        }
      }
      if (syncQueued) return;
      syncQueued = true;
      queueMicrotask(() => { syncQueued = false; sync(); });
    }
    const pending = () => syncQueued || syncing || syncAgain;

    const file = (name) => folder + '/' + name;
    function exists(path) {
      try { M().FS.stat(path); return true; } catch (e) { return false; }
    }
    // A progress file loaded before the reload takes the save's place, before the game reads it.
    function takePending() {
      const FS = M().FS;
      if (!exists(file(PENDING))) return false;
      const bytes = FS.readFile(file(PENDING));
      if (exists(file(SAVE))) {
        if (exists(file(REPLACED))) FS.unlink(file(REPLACED));
        FS.rename(file(SAVE), file(REPLACED));
      }
      FS.writeFile(file(SAVE), bytes);
      FS.writeFile(file(BACKUP), bytes);
      FS.unlink(file(PENDING));
      console.log('saves: the progress from the file is in place');
      return true;
    }
    function mount() {
      const Module = M();
      const FS = Module.FS;
      FS.mkdir(folder);
      FS.mount(FS.filesystems.IDBFS, {}, folder);
      Module.addRunDependency('saves');
      held.then(() => {
        FS.syncfs(true, (err) => {
          if (err) console.error('saves: cannot read the saved game', err);
          let took = false;
          try {
            took = !err && takePending();
          } catch (e) {
            console.error('saves: cannot put the progress from the file in place', e);
          }
          if (!took) { Module.removeRunDependency('saves'); return; }
          sync(() => Module.removeRunDependency('saves'));
        });
      });
    }
    document.addEventListener('visibilitychange', () => { if (document.hidden) sync(); });
    window.addEventListener('pagehide', () => sync());

    // --- the progress in a file -------------------------------------------------------------------
    // Whether `bytes` are a save the game loads as it stands, by the game's own loader.
    function goodSave(bytes) {
      const Module = M();
      const FS = Module.FS;
      FS.mkdirTree(CHECK_DIR);
      for (const name of FS.readdir(CHECK_DIR)) if (name !== '.' && name !== '..') FS.unlink(CHECK_DIR + '/' + name);
      FS.writeFile(CHECK_DIR + '/' + SAVE, bytes);
      const ok = Module.ccall('pb_check_save', 'number', ['string'], [CHECK_DIR]) === 1;
      if (!ok) console.warn('saves: the file was refused:\n' + Module.UTF8ToString(Module._pb_check_log()));
      for (const name of FS.readdir(CHECK_DIR)) if (name !== '.' && name !== '..') FS.unlink(CHECK_DIR + '/' + name);
      return ok;
    }
    // The progress as the game would load it now: the save, or its backup where the save is not
    // good (the game plays from the backup then).
    function currentProgress() {
      const FS = M().FS;
      for (const name of [SAVE, BACKUP]) {
        if (!exists(file(name))) continue;
        const bytes = FS.readFile(file(name));
        if (goodSave(bytes)) return bytes;
      }
      return null;
    }
    const fileName = () => {
      const d = new Date();
      const two = (n) => String(n).padStart(2, '0');
      return `pair-burst-progress-${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}.save`;
    };

    let menu = null;
    let say = () => {};
    let closeMenu = () => false;
    function exportProgress() {
      const bytes = currentProgress();
      if (!bytes) {
        say('Nothing to save yet: your progress is kept here as soon as you play.');
        return;
      }
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = fileName();
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      say(`Saved as “${a.download}”. Keep the file: it brings your progress back in any browser.`);
    }
    async function importProgress(chosen) {
      if (!chosen) return;
      if (chosen.size > MAX_FILE) {
        say('This file is not Pair Burst progress. Nothing was changed.');
        return;
      }
      let bytes;
      try {
        bytes = new Uint8Array(await chosen.arrayBuffer());
      } catch (err) {
        say('The file could not be read. Nothing was changed.');
        return;
      }
      if (!goodSave(bytes)) {
        say('This file is not Pair Burst progress, or it is damaged. Nothing was changed.');
        return;
      }
      if (!window.confirm('Replace the progress in this browser with the one in the file? The game starts again with it.')) {
        say('Nothing was changed.');
        return;
      }
      // Written beside the save and stored first: the game, still running, may write its save
      // until the page goes; the file takes the save's place on the next start.
      M().FS.writeFile(file(PENDING), bytes);
      say('Loading your progress…');
      sync((err) => {
        if (err) {
          say('The progress could not be stored in this browser. Nothing was changed.');
          try { M().FS.unlink(file(PENDING)); } catch (e) { /* gone already */ }
          return;
        }
        location.reload();
      });
    }

    function addStyle() {
      const style = document.createElement('style');
      style.textContent = `
#pb-elsewhere, #pb-menu { position: fixed; inset: 0; display: flex; align-items: center; justify-content: center;
  z-index: 10; font: 16px/1.4 "DejaVu Sans", system-ui, sans-serif; color: #12304a; }
#pb-elsewhere { background: linear-gradient(#6fd3ff, #c4f0ff); }
#pb-menu { background: rgba(0, 30, 60, .45); }
#pb-menu[hidden] { display: none; }
.pb-card { box-sizing: border-box; width: min(88vw, 360px); padding: 20px 22px; border-radius: 16px; background: #fff;
  box-shadow: 0 6px 24px rgba(0, 40, 80, .3); text-align: center; }
.pb-card h1, .pb-card h2 { margin: 0 0 10px; font-size: 19px; }
.pb-card p { margin: 0 0 10px; }
.pb-card button { display: block; width: 100%; margin: 10px 0 0; padding: 11px; border: 0; border-radius: 10px;
  font: 600 16px "DejaVu Sans", system-ui, sans-serif; background: #1769aa; color: #fff; cursor: pointer; }
.pb-card button.pb-quiet { background: #e4eef6; color: #12304a; }
#pb-said { min-height: 1.4em; margin: 12px 0 0; font-size: 14px; }
#pb-open { position: fixed; z-index: 5; left: calc(6px + env(safe-area-inset-left)); bottom: calc(6px + env(safe-area-inset-bottom));
  width: 34px; height: 34px; padding: 0; border: 0; border-radius: 17px; background: rgba(0, 40, 80, .6); color: #fff;
  font: 700 20px/34px "DejaVu Sans", system-ui, sans-serif; cursor: pointer; }
#pb-open[hidden] { display: none; }`;
      document.head.appendChild(style);
    }
    function showMenuButton() {
      if (menu) return;
      const open = document.createElement('button');
      open.id = 'pb-open';
      open.type = 'button';
      open.textContent = '⋯';
      open.title = 'Your progress';
      open.setAttribute('aria-label', 'Your progress: save it to a file or load it from one');
      menu = document.createElement('div');
      menu.id = 'pb-menu';
      menu.hidden = true;
      menu.setAttribute('role', 'dialog');
      menu.setAttribute('aria-modal', 'true');
      menu.setAttribute('aria-labelledby', 'pb-menu-title');
      menu.innerHTML = '<div class="pb-card"><h2 id="pb-menu-title">Your progress</h2>' +
        '<p>Keep a copy of your progress in a file, and bring it back from one, in this or another browser.</p>' +
        '<button type="button" id="pb-save">Save progress to a file</button>' +
        '<button type="button" id="pb-load">Load progress from a file</button>' +
        '<button type="button" id="pb-close" class="pb-quiet">Back to the game</button>' +
        '<p id="pb-said" role="status" aria-live="polite"></p>' +
        '<input type="file" id="pb-file" accept=".save,application/octet-stream" hidden></div>';
      document.body.appendChild(open);
      document.body.appendChild(menu);
      const said = menu.querySelector('#pb-said');
      const input = menu.querySelector('#pb-file');
      say = (text) => { said.textContent = text; };
      const close = () => { menu.hidden = true; open.hidden = false; open.focus(); };
      closeMenu = () => {
        if (menu.hidden) return false;
        close();
        return true;
      };
      open.addEventListener('click', () => { say(''); menu.hidden = false; open.hidden = true; menu.querySelector('#pb-save').focus(); });
      menu.querySelector('#pb-close').addEventListener('click', close);
      menu.addEventListener('click', (e) => { if (e.target === menu) close(); });
      menu.addEventListener('keydown', (e) => { if (e.key === 'Escape') close(); e.stopPropagation(); });
      menu.querySelector('#pb-save').addEventListener('click', exportProgress);
      menu.querySelector('#pb-load').addEventListener('click', () => { input.value = ''; input.click(); });
      input.addEventListener('change', () => importProgress(input.files && input.files[0]));
      // The game's own touches and keys stay with the game, the menu's with the menu.
      for (const type of ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'mouseup', 'keypress', 'keyup']) {
        open.addEventListener(type, (e) => e.stopPropagation());
        menu.addEventListener(type, (e) => e.stopPropagation());
      }
    }
    addStyle();

    return {
      folder,
      mount,
      written,
      pending,
      // The game runs: the menu can be opened from now on.
      gameStarted: showMenuButton,
      // The back key closes the menu when it is open (true) rather than reaching the game.
      closeMenu: () => closeMenu(),
    };
  }

  window.pairburstSaves = { create };
})();
