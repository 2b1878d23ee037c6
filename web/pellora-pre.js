// Runs inside pellora.js before the program starts: the page's side of the
// browser backend (platform/window/BrowserLoop.cpp). index.html gives it the
// page's screens and messages as Module.pelloraPage.
//  - One game per save: a second tab of the page waits, saying so, until the
//    first closes, and only then reads the save.
//  - The save folder is IndexedDB-backed (IDBFS), loaded before main() runs
//    and written back after every save.
//  - The page's address becomes the command line (main/PageArguments.cpp
//    checks it); what the game cannot use is said on the page.
//  - Held sideways on a phone, the page asks for it upright and the game waits.
//  - The safe-area insets of the device reach the game.
(function () {
  'use strict';
  var SAVE_DIR = '/persistent';
  var FONT_FILE = '/fonts/VL-Gothic-Regular.ttf';
  var page = Module['pelloraPage'] || {
    progress: function () {}, firstFrame: function () {}, fail: function (t) { console.error(t); },
    screen: function () {}, notice: function (t) { console.warn(t); },
  };

  // --- One game per save -------------------------------------------------
  // The desktop build refuses a second game on a data folder; here a second
  // tab waits for the first. Web Locks where the browser has them (secure
  // pages: HTTPS or localhost), otherwise a handshake over a BroadcastChannel.
  var SAVE_LOCK = 'pellora-save';
  // A reload's old page lets go of the lock a moment after the new one asks:
  // the notice waits this long, so a plain reload never flashes it.
  var ELSEWHERE_DELAY_MS = 600;

  function holdTheSave(granted) {
    var notice = null;
    function waitingForTheOther() {
      console.log('pellora: the game is open in another tab or window; this one waits until it closes');
      notice = setTimeout(function () { page.screen('elsewhere', true); }, ELSEWHERE_DELAY_MS);
    }
    function go() {
      clearTimeout(notice);
      page.screen('elsewhere', false);
      granted();
    }
    var forever = function () { return new Promise(function () {}); };
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
      navigator.locks.request(SAVE_LOCK, { ifAvailable: true }, function (lock) {
        if (lock) {
          go();
          return forever();
        }
        waitingForTheOther();
        navigator.locks.request(SAVE_LOCK, function () {
          go();
          return forever();
        });
      });
      return;
    }
    if (typeof BroadcastChannel === 'undefined') {
      console.warn('pellora: this browser cannot tell whether the game is open in another tab');
      granted();
      return;
    }
    // The handshake: a tab asks; one that plays, or that asks too and drew the
    // smaller number, answers "busy"; a tab that hears no answer plays. A
    // waiting tab asks again every second, so a tab that closed (or crashed)
    // without a word soon answers no more.
    var channel = new BroadcastChannel(SAVE_LOCK);
    var me = Math.random();
    var state = 'asking';
    var told = false;
    function ask() {
      state = 'asking';
      channel.postMessage({ kind: 'ask', id: me });
      setTimeout(function () {
        if (state === 'asking') {
          state = 'playing';
          go();
        } else if (state === 'waiting') {
          setTimeout(ask, 1000);
        }
      }, 300);
    }
    channel.onmessage = function (event) {
      var m = event.data || {};
      if (m.kind === 'ask' && (state === 'playing' || (state === 'asking' && me < m.id)))
        channel.postMessage({ kind: 'busy', to: m.id });
      else if (m.kind === 'busy' && m.to === me && state === 'asking') {
        state = 'waiting';
        if (!told) waitingForTheOther();
        told = true;
      }
    };
    window.addEventListener('pagehide', function () { state = 'gone'; });
    // A page back from the browser's page cache may have been replaced meanwhile: start it afresh.
    window.addEventListener('pageshow', function (event) { if (event.persisted) location.reload(); });
    ask();
  }

  // --- The save folder -----------------------------------------------------
  // One sync at a time; a save during a sync is synced right after it.
  var syncing = false;
  var syncAgain = false;
  Module['pelloraSyncStorage'] = function () {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    var started = performance.now();
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('pellora: the save could not be stored in the browser (' + error + ')');
      else console.log('pellora: save stored in the browser (' + (performance.now() - started).toFixed(1) + ' ms)');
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
    holdTheSave(function () {
      FS.syncfs(true, function (error) {
        // Without IndexedDB (a private window that refuses it) the game still
        // runs; its saves last until the page closes.
        if (error) console.error('pellora: browser storage is not available (' + error + '); saves last until the page closes');
        removeRunDependency('pellora-save-folder');
      });
    });
  });

  // --- Start ---------------------------------------------------------------
  // main() runs once the page's address is checked against the game's own
  // rules and scenes; if it ends without handing over to the browser's frame
  // loop, the page says why instead of loading for ever.
  var lastErrorLine = '';
  var printErr = Module['printErr'] || function (text) { console.warn(text); };
  Module['printErr'] = function (text) {
    if (/^pellora: |error/i.test(text)) lastErrorLine = text.replace(/^(pellora: |\[error\] )/, '');
    printErr(text);
  };
  var loopStarted = false;
  var options = [];
  Module['pelloraLoopStarted'] = function () { loopStarted = true; };
  Module['noInitialRun'] = true;
  Module['onRuntimeInitialized'] = function () {
    var canvas = Module['canvas'];
    var ratio = window.devicePixelRatio || 1;
    var width = Math.round((canvas && canvas.clientWidth || window.innerWidth) * ratio);
    var height = Math.round((canvas && canvas.clientHeight || window.innerHeight) * ratio);
    var checked = JSON.parse(UTF8ToString(ccall('pellora_page_arguments', 'number', ['string', 'number', 'number'],
                                                [location.search, width, height])));
    checked.problems.forEach(function (problem) {
      console.warn('pellora: ' + problem);
      page.notice(problem);
    });
    options = checked.arguments;
    tellUpright();
    callMain(['--data-dir', SAVE_DIR].concat(options));
    if (!loopStarted)
      page.fail('The game could not start' + (lastErrorLine ? ': ' + lastErrorLine : '') +
                '. The browser\'s console has the details.');
  };

  // The run is over (--frames or --games reached, a quit, a failure): the page
  // keeps its last picture and says so. A page that is closing or reloading
  // quits too (SDL hears the browser's beforeunload), and has nothing to say.
  var leaving = false;
  if (typeof window !== 'undefined') window.addEventListener('beforeunload', function () { leaving = true; });
  Module['pelloraRunOver'] = function (code, frames) {
    if (leaving) return;
    var asked = function (flag) {
      var at = options.indexOf(flag);
      return at >= 0 ? options[at + 1] : null;
    };
    var text;
    if (code !== 0) {
      // The loading screen comes back with the reason, rather than a dark page.
      text = 'The game stopped with an error (exit code ' + code + ')' + (lastErrorLine ? ': ' + lastErrorLine : '') +
             '. Reload the page to start again.';
      console.error('pellora: ' + text);
      page.fail(text);
      return;
    }
    if (asked('--frames') !== null && String(frames) === asked('--frames'))
      text = 'The game stopped after ' + frames + ' frame' + (frames === 1 ? '' : 's') + ', as the address asks ' +
             '(frames=' + frames + '). Leave frames out to play on.';
    else if (asked('--games') !== null)
      text = 'The game stopped after ' + asked('--games') + ' round' + (asked('--games') === '1' ? '' : 's') +
             ', as the address asks (games=' + asked('--games') + '). Leave games out to play on.';
    else
      text = 'The game has ended. Reload the page to play again.';
    console.log('pellora: ' + text);
    page.notice(text);
    // Nothing may stay hidden behind the loading screen (a run of no frames).
    page.firstFrame();
  };

  // --- Held upright ----------------------------------------------------------
  // The game is made for a phone held upright. Turned sideways, a phone's page
  // asks for it upright and the game waits (nothing moves, no sound); a
  // desktop browser's wide window plays as it is, a laptop's touch screen too
  // (its main pointer is still the mouse or the touchpad).
  function upright() {
    if (window.innerWidth <= window.innerHeight) return true;
    var touchFirst = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return !(touchFirst || window.innerHeight <= 500);
  }
  var wasUpright = null;
  function tellUpright() {
    var now = upright();
    if (now === wasUpright || !runtimeInitialized) return;
    wasUpright = now;
    page.screen('upright', !now);
    _pellora_page_upright(now ? 1 : 0);
  }

  // --- The device ------------------------------------------------------------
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
    var layoutChanged = function () {
      measureSafeArea();
      tellUpright();
    };
    window.addEventListener('resize', layoutChanged);
    window.addEventListener('orientationchange', layoutChanged);
    window.addEventListener('load', layoutChanged);
    measureSafeArea();

    // Hidden (another tab or app, or the tab closing) counts as losing focus:
    // the save store writes then.
    var tellVisible = function (visible) {
      if (runtimeInitialized) _pellora_page_visible(visible ? 1 : 0);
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
