// Runs before the game starts, in the page. The save folder (SDL's, under /libsdl) lives in
// IndexedDB: read back before the game's first line, and written after every store write (the
// game calls Module.lettergroveSync) and when the page is hidden or left. A copy asked for
// while one runs follows it at once, so the last write always reaches the browser's storage.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('lettergrove-saves');
  performance.mark('lettergrove: reading the saves');
  FS.syncfs(true, function(err) {
    if (err) console.warn('Lettergrove: the saved game could not be read from the browser: ' + err);
    performance.mark('lettergrove: saves read');
    removeRunDependency('lettergrove-saves');
  });
});
Module.lettergroveSyncs = 0;
Module.lettergroveSync = function() {
  if (Module.lettergroveSyncing) { Module.lettergroveSyncAgain = true; return; }
  Module.lettergroveSyncing = true;
  var started = performance.now();
  FS.syncfs(false, function(err) {
    Module.lettergroveSyncing = false;
    Module.lettergroveSyncs++;
    var ms = performance.now() - started;  // how long a write is in memory only
    (Module.lettergroveSyncTimes = Module.lettergroveSyncTimes || []).push(ms);
    // A file renamed or removed while it was being copied fails the copy: it is tried again at
    // once (three times in a row at most, then at the next write).
    if (err) {
      Module.lettergroveSyncFailures = (Module.lettergroveSyncFailures || 0) + 1;
      if (Module.lettergroveSyncFailures <= 3) Module.lettergroveSyncAgain = true;
      else console.warn('Lettergrove: the game could not be saved in the browser: ' + err);
    } else {
      Module.lettergroveSyncFailures = 0;
    }
    if (Module.lettergroveSyncAgain) { Module.lettergroveSyncAgain = false; Module.lettergroveSync(); }
  });
};
Module.postRun = Module.postRun || [];
Module.postRun.push(function() {
  document.addEventListener('visibilitychange', function() { if (document.hidden) Module.lettergroveSync(); });
  window.addEventListener('pagehide', function() { Module.lettergroveSync(); });
  // The back gesture (or button) is the game's back key: the page keeps an entry of its own in
  // the history above the page's, to take it. WebKit's back passes over the entry a page left
  // by adding one with no touch, click or key in progress (and leaves the page), so the entry is
  // added again on the next of them (its state says how it was added); the one added at the
  // start serves the other browsers.
  var keepBackEntry = function(byGesture) {
    history.pushState({ lettergrove: true, byGesture: byGesture }, '');
  };
  keepBackEntry(false);
  ['touchend', 'click', 'keydown'].forEach(function(type) {
    document.addEventListener(type, function() {
      var entry = history.state;
      if (!Module.lettergroveLeaving && !(entry && entry.lettergrove && entry.byGesture)) keepBackEntry(true);
    }, true);
  });
  window.addEventListener('popstate', function(event) {
    if (Module.lettergroveLeaving) { history.back(); return; }
    // Back on one of the game's entries still leaves one above the page's; back on the page's
    // own needs a new one.
    if (!(event.state && event.state.lettergrove)) keepBackEntry(false);
    Module._lettergrove_back();
  });
});
// The game has quit (the back key on its menu, as a phone's back leaves an app): the page goes
// back past all of its own history entries; where there is nothing to go back to, it says the
// game has closed and a tap starts it again.
Module.lettergroveQuit = function() {
  Module.lettergroveSync();
  Module.lettergroveLeaving = true;
  history.back();
  setTimeout(function() {
    var note = document.createElement('div');
    note.id = 'lettergrove-closed';
    note.textContent = 'Lettergrove has closed. Tap to play again.';
    note.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
      'background:#232a45;color:#fdf3dc;font:bold 24px sans-serif;text-align:center;padding:10vw';
    note.addEventListener('click', function() { location.reload(); });
    document.body.appendChild(note);
  }, 500);
};
// For the page and its tests: the game's state as JSON, and where an object is on screen.
Module.lettergroveState = function() {
  if (!Module.calledRun) return null;  // the game has not started yet
  var text = Module.ccall('lettergrove_state', 'string', [], []);
  return text ? JSON.parse(text) : null;
};
Module.lettergroveWhere = function(name) {
  if (!Module.calledRun) return null;
  var text = Module.ccall('lettergrove_where', 'string', ['string'], [name]);
  return text ? JSON.parse(text) : null;
};
