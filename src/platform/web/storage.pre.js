// Saved progress in the browser: the data folder /roadblitz is kept in IndexedDB.
//
// Before the game starts, the folder is filled from IndexedDB. Every change the game makes under
// it (a write, a truncation, a rename, a removal) marks the folder; the frame loop calls flush()
// after each frame, which writes the marked folder back to IndexedDB (one write at a time; changes
// made meanwhile are written right after). The replay of the current run is rewritten every frame
// and is not progress: it alone marks nothing, and it is saved along with the next change.
// Module.roadblitzStorage.idle() resolves once everything written so far is in IndexedDB.

Module['roadblitzDataDir'] = '/roadblitz';
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = Module['roadblitzDataDir'];
  var dirty = false;
  var writing = false;
  var waiters = [];
  var storage = {
    flushes: 0,
    failures: 0,
    lastError: '',
    flush: function () {
      if (!dirty || writing) return;
      dirty = false;
      writing = true;
      FS.syncfs(false, function (err) {
        writing = false;
        if (err) {
          storage.failures++;
          storage.lastError = String(err);
          dirty = true; // tried again after the next frame
          console.error('roadblitz: the saved game could not be written to the browser storage: ' + err);
        } else {
          storage.flushes++;
        }
        if (dirty && !err) storage.flush();
        if (!dirty && !writing) {
          var w = waiters;
          waiters = [];
          w.forEach(function (resolve) { resolve(); });
        }
      });
    },
    idle: function () {
      if (!dirty && !writing) return Promise.resolve();
      return new Promise(function (resolve) { waiters.push(resolve); });
    },
    dirty: function () { return dirty || writing; }
  };
  Module['roadblitzStorage'] = storage;

  function inside(path) {
    return typeof path === 'string' && (path === dir || path.indexOf(dir + '/') === 0);
  }
  function progress(path) {
    return inside(path) && !/\.replay$/.test(path);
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

  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('roadblitz-saved-game');
  FS.syncfs(true, function (err) {
    if (err) {
      // The game still starts; what it writes from now on is kept if the storage comes back.
      storage.lastError = String(err);
      console.error('roadblitz: the saved game could not be read from the browser storage: ' + err);
    }
    dirty = false; // what was just read is what IndexedDB holds
    removeRunDependency('roadblitz-saved-game');
  });
  // The page going away: a last write of anything still marked.
  window.addEventListener('pagehide', function () { storage.flush(); });
});
