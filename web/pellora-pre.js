// Runs inside pellora.js before the program starts: the page's side of the
// browser backend (platform/window/BrowserLoop.cpp).
//  - URL parameters become the command line, from a fixed list of flags whose
//    values are checked here; nothing from the URL can name a file or folder.
//  - The save folder is IndexedDB-backed (IDBFS), loaded before main() runs
//    and written back after every save.
//  - The safe-area insets of the device reach the game.
(function () {
  'use strict';
  var SAVE_DIR = '/persistent';
  var FONT_FILE = '/fonts/VL-Gothic-Regular.ttf';
  var URL_FLAGS = {
    autopilot: { flag: '--autopilot' },
    summary: { flag: '--summary' },
    seed: { flag: '--seed', value: /^[0-9]{1,10}$/ },
    games: { flag: '--games', value: /^[0-9]{1,9}$/ },
    frames: { flag: '--frames', value: /^[0-9]{1,15}$/ },
    scene: { flag: '--scene', value: /^[A-Za-z][A-Za-z0-9_]{0,63}$/ },
    'safe-area': { flag: '--safe-area', value: /^[0-9]{1,5}(\.[0-9]+)?(,[0-9]{1,5}(\.[0-9]+)?){3}$/ },
  };

  function commandLineFromUrl(search) {
    var args = [];
    var params = new URLSearchParams(search);
    params.forEach(function (value, name) {
      var rule = Object.prototype.hasOwnProperty.call(URL_FLAGS, name) ? URL_FLAGS[name] : null;
      if (!rule) {
        console.warn('pellora: URL parameter "' + name + '" is not one of ' + Object.keys(URL_FLAGS).join(', ') +
                     '; ignored');
        return;
      }
      if (!rule.value) {
        // A switch: "autopilot", "autopilot=1" and "autopilot=true" turn it on.
        if (value === '' || value === '1' || value === 'true') args.push(rule.flag);
        else if (value !== '0' && value !== 'false')
          console.warn('pellora: URL parameter "' + name + '" takes 1 or 0, not "' + value + '"; ignored');
        return;
      }
      if (!rule.value.test(value)) {
        console.warn('pellora: URL parameter "' + name + '" has a value of the wrong form ("' + value + '"); ignored');
        return;
      }
      args.push(rule.flag, value);
    });
    return args;
  }

  Module['arguments'] = ['--data-dir', SAVE_DIR].concat(
    commandLineFromUrl(typeof location !== 'undefined' ? location.search : ''));

  // One sync at a time; a save during a sync is synced right after it.
  var syncing = false;
  var syncAgain = false;
  Module['pelloraSyncStorage'] = function () {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('pellora: the save could not be stored in the browser (' + error + ')');
      else console.log('pellora: save stored in the browser');
      if (syncAgain) {
        syncAgain = false;
        Module['pelloraSyncStorage']();
      }
    });
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['PELLORA_FONT'] = FONT_FILE;
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    addRunDependency('pellora-save-folder');
    FS.syncfs(true, function (error) {
      // Without IndexedDB (a private window that refuses it) the game still
      // runs; its saves last until the page closes.
      if (error) console.error('pellora: browser storage is not available (' + error + '); saves last until the page closes');
      removeRunDependency('pellora-save-folder');
    });
  });

  // Safe-area insets in drawable pixels (left, top, right, bottom), read from
  // the page's CSS env() values, which phones with a notch fill in.
  function measureSafeArea() {
    var probe = document.getElementById('pellora-safe-area');
    if (!probe) return;
    var style = getComputedStyle(probe);
    var ratio = window.devicePixelRatio || 1;
    Module['pelloraSafeArea'] = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom].map(
      function (v) { return (parseFloat(v) || 0) * ratio; });
  }
  if (typeof window !== 'undefined') {
    window.addEventListener('resize', measureSafeArea);
    window.addEventListener('orientationchange', measureSafeArea);
    window.addEventListener('load', measureSafeArea);
    measureSafeArea();

    // Hidden (another tab or app, or the tab closing) counts as losing focus:
    // the save store writes then.
    var tellVisible = function (visible) {
      if (Module['_pellora_page_visible'] && runtimeInitialized) Module['_pellora_page_visible'](visible ? 1 : 0);
    };
    document.addEventListener('visibilitychange', function () { tellVisible(document.visibilityState === 'visible'); });
    window.addEventListener('pagehide', function () { tellVisible(false); });

    // Browsers start audio muted until the player touches the page; SDL's own
    // resume listens to touchstart, which phones do not count as a gesture.
    var resumeAudio = function () {
      var sdl = Module['SDL2'];
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    };
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
      window.addEventListener(type, resumeAudio, true);
    });
  }

  Module['pelloraFrameStats'] = function () { return JSON.parse(UTF8ToString(_pellora_frame_stats())); };
  Module['pelloraFrameStatsReset'] = function (waitForGpu) { _pellora_frame_stats_reset(waitForGpu ? 1 : 0); };
})();
