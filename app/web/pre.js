// The page's side of the game, run before the game's code: its arguments
// from the page's address, its log to the console by level, and its data
// folder kept in the browser's IndexedDB.

Module.canvas = document.getElementById('canvas');

// ?level=classic:3&background=2 becomes --level classic:3 --background 2.
Module.arguments = [];
new URLSearchParams(window.location.search).forEach(function (value, name) {
  Module.arguments.push('--' + name, value);
});

// The game's log lines begin with their level.
Module.print = function (line) { console.log(line); };
Module.printErr = function (line) {
  if (line.startsWith('error:')) console.error(line);
  else if (line.startsWith('warning:')) console.warn(line);
  else console.log(line);
};

// The loading progress, until a notice takes its place for good.
var noticeShown = false;
Module.setStatus = function (text) {
  var status = document.getElementById('status');
  if (status && !noticeShown) status.textContent = text;
};
Module.onRuntimeInitialized = function () {
  var status = document.getElementById('status');
  if (status) status.hidden = true;
};
// Words in place of the game (it ended, or could not start).
Module.ragduelNotice = function (text) {
  noticeShown = true;
  Module.canvas.style.display = 'none';
  var status = document.getElementById('status');
  status.textContent = text;
  status.hidden = false;
};

// The data folder in IndexedDB: read before the game starts, copied back
// after every save.
(function () {
  // The storage notice at the bottom of the page, over the game; none for null.
  function showStorageNotice(text) {
    var notice = document.getElementById('storage-notice');
    if (text) notice.textContent = text;
    notice.hidden = !text;
  }

  // The stored folder is read whole or not at all; an empty store is a first
  // visit. A store that cannot be read (storage switched off, a private
  // window, a record the browser cannot give back, a request it never
  // answers) is never written over: the game starts on its defaults in
  // memory, this session is not stored, and the page says so. Not through
  // FS.syncfs, whose read can take a failure for success, leave a part of the
  // folder, or never call back.
  var storedFolderRead = false;  // copies to IndexedDB only once it was
  var StoredFolderWaitMilliseconds = 5000;
  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('ragduel-data');
    var settled = false;  // only the first answer counts: a late one finds the game running
    function settle(error) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (error) {
        console.warn('Rag Duel: the stored progress could not be read (' + error + '); this session starts afresh and is not stored');
        showStorageNotice('Saved progress could not be read in this browser; this session will not be stored.');
      }
      storedFolderRead = !error;
      removeRunDependency('ragduel-data');
    }
    var timer = setTimeout(function () {
      settle('no answer in ' + StoredFolderWaitMilliseconds / 1000 + ' s');
    }, StoredFolderWaitMilliseconds);
    readStoredFolder(function (error, records) {
      if (!settled) settle(error || fillDataFolder(records));
    });
  });

  // done(error, records): every record of the store, path: entry, read in one
  // transaction, or why not.
  function readStoredFolder(done) {
    IDBFS.getDB('/data', function (error, db) {
      if (error || !db) return done(error || 'IndexedDB did not open');
      var records = {};
      var failure = null;
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        transaction.oncomplete = function () { done(null, records); };
        transaction.onabort = function () { done(transaction.error || failure || 'the browser abandoned the read'); };
        transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function (event) {
          try {
            var cursor = event.target.result;
            if (!cursor) return;
            records[cursor.primaryKey] = cursor.value;
            cursor.continue();
          } catch (e) {
            failure = e;
            try { transaction.abort(); } catch (over) { /* already ended */ }
          }
        };
      } catch (e) {
        done(e);
      }
    });
  }

  // The records put in the data folder, folders before their files; on a
  // failure none of them, and why.
  function fillDataFolder(records) {
    var paths = Object.keys(records).sort();
    var failure = null;
    for (var i = 0; i < paths.length && !failure; i++) {
      IDBFS.storeLocalEntry(paths[i], records[paths[i]], function (error) {
        if (error) failure = 'the record of ' + paths[i] + ': ' + error;
      });
    }
    if (failure) paths.reverse().forEach(function (path) { IDBFS.removeLocalEntry(path, function () {}); });
    return failure;
  }

  // Called after every save of the game: copies the data folder to IndexedDB,
  // in IDBFS's records (one a path) that the start reads back, in one
  // transaction: a reload or a closed tab in the middle of a copy leaves the
  // last whole one. Not through FS.syncfs, whose copy never calls back when the
  // browser abandons it (a full quota): here a refused copy is told on the page
  // and tried again at the next save, the folder in memory left as it is.
  // One copy at a time; saves that come meanwhile are taken by one more.
  var copying = false;
  var again = false;
  var lastFailure = '';  // told once until it changes or clears
  Module.ragduelStoredCopies = 0;  // finished copies, stored or not, for tests
  Module.ragduelStoreHoldMilliseconds = 0;  // tests hold back each record, to reload during a copy
  Module.ragduelStoring = function () { return copying || again; };
  Module.ragduelStoreDataFolder = function () {
    if (!storedFolderRead) return;  // what is stored stays as it is
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    copyDataFolder(function (error) {
      copying = false;
      var reason = error ? String(error) : '';
      if (reason && reason !== lastFailure) {
        console.warn('Rag Duel: the progress could not be stored in this browser (' + reason + '); the next save tries again');
      }
      lastFailure = reason;
      showStorageNotice(reason && 'Progress could not be stored in this browser; it will be tried again.');
      Module.ragduelStoredCopies++;
      if (again) {
        again = false;
        Module.ragduelStoreDataFolder();
      }
    });
  };

  // done(error) once the transaction has committed, or with why not.
  function copyDataFolder(done) {
    IDBFS.getDB('/data', function (error, db) {
      if (error || !db) return done(error || 'IndexedDB did not open');
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        delete IDBFS.dbs['/data'];  // a connection the browser closed: the next copy opens anew
        return done(e);
      }
      var failure = null;
      transaction.oncomplete = function () { done(null); };
      transaction.onabort = function () { done(transaction.error || failure || 'the browser abandoned the copy'); };
      // Any exception abandons the whole copy; false then.
      function attempt(write) {
        try {
          write();
          return true;
        } catch (e) {
          failure = e;
          try { transaction.abort(); } catch (over) { /* already abandoned */ }
          return false;
        }
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var stored = {};  // path: time of the stored copy
      store.index('timestamp').openKeyCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (cursor) {
          stored[cursor.primaryKey] = cursor.key.getTime();
          cursor.continue();
        } else {
          attempt(function () { writeChanges(store, stored, attempt); });
        }
      };
    });
  }

  // The folder as it is now, between two frames: its changed files and
  // folders put, those gone deleted.
  function writeChanges(store, stored, attempt) {
    var local = null;
    IDBFS.getLocalSet(FS.lookupPath('/data').node.mount, function (error, set) {
      if (error) throw error;
      local = set.entries;
    });
    var writes = [];
    Object.keys(local).sort().forEach(function (path) {
      if (stored[path] === local[path].timestamp.getTime()) return;
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (error) throw error;
        writes.push(function () { store.put(entry, path); });
      });
    });
    Object.keys(stored).forEach(function (path) {
      if (!(path in local)) writes.push(function () { store.delete(path); });
    });
    (function next() {
      if (!writes.length) return;
      holdBack(store, function () {
        if (attempt(writes.shift())) next();
      });
    })();
  }

  // Keeps the transaction busy for the tests' hold before `then`.
  function holdBack(store, then) {
    var until = performance.now() + Module.ragduelStoreHoldMilliseconds;
    (function wait() {
      if (performance.now() >= until) then();
      else store.count().onsuccess = wait;
    })();
  }
})();

// A page that leaves (or goes to the background) has its last save copied.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.ragduelGame) Module.ragduelStoreDataFolder();
});

// Browsers let sound start only from a user's gesture, and a touch counts
// when it ends (SDL's own resume comes on touchstart, which is too early).
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function resume() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, true);
});

// iOS Safari zooms on pinches despite touch-action.
document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
