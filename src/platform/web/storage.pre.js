// Saved progress in the browser: the data folder /roadblitz is kept in IndexedDB.
//
// Before the game starts, the folder is filled from IndexedDB. Every change the game makes under
// it (a write, a truncation, a rename, a removal) marks the folder; the frame loop calls flush()
// after each frame, which writes the marked folder back to IndexedDB (one write at a time; changes
// made meanwhile are written right after). The replay of the current run (and the part file it is
// written through) is rewritten every frame and is not progress: it alone marks nothing, and it is
// saved along with the next change.
//
// Failures are the game's to tell: each write that fails, and each one left out because the saved
// game could not be read at the start (writing then would put a new game over the stored one), is
// counted as news that the frame loop takes (takeNews) and hands to the game's record of failed
// saves, which shows the toast and fills the bot's line. A failed write is tried again after a
// pause of 60 frames that doubles up to 1,800 (the page going away tries at once). A write that
// throws inside the file system's IndexedDB code, or gets no answer in 15 s (a transaction
// aborted without an error event, as on a quota refused at commit), is a failed one too. The console gets one line per
// distinct reason. The site's storage is asked to be kept (navigator.storage.persist()), so the
// browser does not evict the save under pressure; a refusal is news too, once.
// Module.roadblitzStorage.idle() resolves once everything written so far is in IndexedDB.

Module['roadblitzDataDir'] = '/roadblitz';
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = Module['roadblitzDataDir'];
  var dirty = false;
  var writing = false;
  var waiters = [];
  var wait = 0;       // flushes (frames) to let pass before a failed write is tried again
  var pause = 60;     // the next pause after a failure, doubling up to maxPause
  var maxPause = 1800;
  var answerMs = 15000;
  var generation = 0; // the write whose answer is awaited
  var said = {};      // reasons already on the console
  var news = { failed: 0, written: 0, reason: '', readFailed: '', persistRefused: false };
  function say(kind, text) {
    if (said[text]) return;
    said[text] = true;
    console[kind]('roadblitz: ' + text);
  }
  function failed(reason) {
    storage.failures++;
    storage.lastError = reason;
    news.failed++;
    news.reason = reason;
    wait = pause;
    pause = Math.min(pause * 2, maxPause);
  }
  function settle() {
    if (!dirty && !writing) {
      var w = waiters;
      waiters = [];
      w.forEach(function (resolve) { resolve(); });
    }
  }
  var storage = {
    flushes: 0,
    failures: 0,
    lastError: '',
    // The stored save could not be read: nothing is written over it for the rest of the page.
    readFailed: false,
    flush: function (now) {
      if (!dirty || writing) return;
      if (!now && wait > 0) {
        wait--;
        return;
      }
      if (storage.readFailed) {
        dirty = false;
        failed('the saved game could not be read from the browser storage (' + storage.readError +
               '), so nothing is written over it; reload the page to try again');
        settle();
        return;
      }
      dirty = false;
      writing = true;
      var mine = ++generation;
      var timer = setTimeout(function () { answered(new Error('the browser storage did not answer in ' + answerMs / 1000 + ' s')); }, answerMs);
      function answered(err) {
        if (mine !== generation || !writing) return; // answered already (or given up on)
        clearTimeout(timer);
        writing = false;
        if (err) {
          dirty = true; // tried again after the pause
          var reason = 'the saved game could not be written to the browser storage: ' + String((err && err.name) || '') +
                       (err && err.message ? ' ' + err.message : String(err));
          failed(reason);
          say('error', reason);
        } else {
          storage.flushes++;
          news.written++;
          pause = 60;
          wait = 0;
        }
        if (dirty && !err) storage.flush();
        settle();
      }
      try {
        FS.syncfs(false, answered);
      } catch (e) {
        answered(e);
      }
    },
    idle: function () {
      if (!dirty && !writing) return Promise.resolve();
      return new Promise(function (resolve) { waiters.push(resolve); });
    },
    dirty: function () { return dirty || writing; },
    // What happened since the last call, for the game: null when nothing did.
    takeNews: function () {
      if (!news.failed && !news.written && !news.readFailed && !news.persistRefused) return null;
      var n = news;
      news = { failed: 0, written: 0, reason: '', readFailed: '', persistRefused: false };
      return n;
    }
  };
  Module['roadblitzStorage'] = storage;

  function inside(path) {
    return typeof path === 'string' && (path === dir || path.indexOf(dir + '/') === 0);
  }
  function progress(path) {
    return inside(path) && !/\.replay(\.part)?$/.test(path);
  }
  function mark(path) {
    if (progress(path)) dirty = true;
  }
  function wrap(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      mark(pathOf.apply(null, arguments));
      return result;
    };
  }
  wrap('write', function (stream) { return stream && stream.path; });
  wrap('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  wrap('truncate', function (path) { return typeof path === 'string' ? path : ''; });
  wrap('unlink', function (path) { return path; });
  wrap('rmdir', function (path) { return path; });
  wrap('mkdir', function (path) { return path; });
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    mark(from);
    mark(to);
    return result;
  };

  // Kept under storage pressure, if the browser agrees; a refusal is said once.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (kept) {
      return kept || navigator.storage.persist();
    }).then(function (kept) {
      if (kept) return;
      news.persistRefused = true;
      say('warn', 'the browser did not agree to keep this site\'s storage; it may clear the saved game when space runs low');
    }).catch(function (e) {
      say('warn', 'the browser storage could not be asked to stay: ' + e);
    });
  }

  // A throw inside the file system's reconciling (a transaction refused at once) reaches the
  // write's answer instead of escaping into the page, where no one would answer the write.
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    try {
      return reconcile.call(this, src, dst, callback);
    } catch (e) {
      callback(e);
    }
  };

  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('roadblitz-saved-game');
  FS.syncfs(true, function (err) {
    if (err) {
      // The game starts on a new game in memory; the stored save, which may be fine, is not
      // written over (flush), and the game tells the player.
      storage.readFailed = true;
      storage.readError = String((err && err.name) || '') + (err && err.message ? ' ' + err.message : String(err));
      storage.lastError = storage.readError;
      news.readFailed = storage.readError;
      say('error', 'the saved game could not be read from the browser storage: ' + storage.readError);
    }
    dirty = false; // what was just read is what IndexedDB holds
    removeRunDependency('roadblitz-saved-game');
  });
  // The page going away: a last write of anything still marked, pause or not.
  window.addEventListener('pagehide', function () { storage.flush(true); });
});
