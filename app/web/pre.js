// Runs inside the game's script before main(): the stored data folder /data on IndexedDB,
// loaded before the game reads it, and copied back whenever the game asks
// (Module.breakroomPersist, after each frame that wrote stored data).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The player's language for the game's default language, as LANG would say it.
  if (typeof navigator !== 'undefined' && navigator.language) {
    ENV['LANG'] = navigator.language.replace('-', '_') + '.UTF-8';
  }
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('breakroom-stored-data');
  FS.syncfs(true, function (error) {
    if (error) {
      // Without the browser's storage the game still plays; progress lasts the visit only.
      console.warn('breakroom: the stored data could not be loaded (' + error + '); progress is kept for this visit only');
    }
    removeRunDependency('breakroom-stored-data');
  });
});

(function () {
  var copying = false;
  var again = false;
  function copy() {
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        console.error('breakroom: the stored data could not be written to the browser storage: ' + error);
      }
      if (Module['onPersisted']) Module['onPersisted']();
      if (again) {
        again = false;
        copy();
      }
    });
  }
  Module['breakroomPersist'] = function () {
    if (copying) {
      again = true;
    } else {
      copy();
    }
  };
  Module['breakroomPersisting'] = function () {
    return copying || again;
  };
})();

// The game's state for the page's script (app/PageState.h), null before the game runs; the
// buttons' centres in the page's CSS pixels (the game's are the canvas's device pixels).
Module['breakroomState'] = function () {
  if (!Module['_breakroom_state']) return null;
  var state = JSON.parse(UTF8ToString(Module['_breakroom_state']()));
  var canvas = Module['canvas'];
  var ratio = canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
  if (state && state.buttons) {
    state.buttons.forEach(function (b) {
      b.x /= ratio;
      b.y /= ratio;
    });
  }
  return state;
};

// For testers at the page's console: Module.breakroomSaveSet('Global/CurrentLevel', '2'), then
// reload. Returns an error message, '' when stored.
Module['breakroomSaveSet'] = function (key, value) {
  return Module['ccall']('breakroom_save_set', 'string', ['string', 'string'], [key, String(value)]);
};
