// The page as a phone app: on the first touch it takes the whole screen and
// turns sideways where the browser lets it, and during a fight the screen is
// kept awake (the game says when a fight begins and ends).

// A touch's end is a user gesture, which fullscreen asks for; the lock on
// landscape only works in fullscreen. A browser that refuses either plays on.
document.addEventListener('touchend', function () {
  var page = document.documentElement;
  if (document.fullscreenElement || !page.requestFullscreen) return;
  page.requestFullscreen({ navigationUI: 'hide' }).then(function () {
    if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
  }).catch(function (error) {
    console.log('Rag Duel: fullscreen or landscape refused (' + error.message + ')');
  });
}, { capture: true, once: true });

// The wake lock is held while a fight is on and the page is shown; the
// browser drops it when the page is hidden, so it is asked again on return.
(function () {
  var fighting = false;
  var lock = null;
  var asking = false;

  function update() {
    var wanted = fighting && document.visibilityState === 'visible';
    if (wanted && !lock && !asking && navigator.wakeLock) {
      asking = true;
      navigator.wakeLock.request('screen').then(function (held) {
        asking = false;
        lock = held;
        held.addEventListener('release', function () { if (lock === held) lock = null; });
        update();  // the fight may have ended meanwhile
      }).catch(function (error) {
        asking = false;
        console.log('Rag Duel: the screen cannot be kept awake (' + error.message + ')');
      });
    } else if (!wanted && lock) {
      var held = lock;
      lock = null;
      held.release();
    }
  }

  Module.ragduelFighting = function (on) {
    fighting = on;
    update();
  };
  document.addEventListener('visibilitychange', update);
})();
