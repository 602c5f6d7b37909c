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

// The data folder is loaded from IndexedDB before the game starts. A store
// that cannot be read (storage switched off, a private window) leaves an
// empty folder: the game starts afresh, as on a new device.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('ragduel-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Rag Duel: no stored progress could be read (' + error + '); starting afresh');
    removeRunDependency('ragduel-data');
  });
});

// Called after every save of the game: copies the data folder to IndexedDB.
// One copy at a time; saves that come meanwhile are taken by one more.
(function () {
  var copying = false;
  var again = false;
  Module.ragduelStoredCopies = 0;  // finished copies, for tests
  Module.ragduelStoring = function () { return copying || again; };
  Module.ragduelStoreDataFolder = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('Rag Duel: the progress could not be stored in this browser (' + error + ')');
      Module.ragduelStoredCopies++;
      if (again) {
        again = false;
        Module.ragduelStoreDataFolder();
      }
    });
  };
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
