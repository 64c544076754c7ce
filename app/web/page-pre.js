// The game's half of the page (app/PageLink.cpp is the other): the store on the browser's
// lasting storage, the orientation sensor, the browser's back, and the figures the page and its
// tests read in Module.ninefold.
(function () {
  "use strict";
  // Where the store lives; the game is pointed here before it starts.
  const storeFolder = "/ninefold";
  const status = (Module.ninefold = {
    frames: 0,
    firstFrameMs: undefined,
    frameMs: undefined,
    exitCode: undefined,
  });

  // The game writes its whole log to the error stream, each line led by its level: only
  // warnings and errors are the console's.
  Module.printErr = function (line) {
    if (line.startsWith("[info]")) console.log(line);
    else if (line.startsWith("[warning]")) console.warn(line);
    else console.error(line);
  };

  // Copies the data folder out to IndexedDB; a copy asked for while one runs follows it, so
  // the last change always goes out.
  let copying = false;
  let copyAgain = false;
  function keepStore() {
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error("Progress could not be kept in this browser's storage: " + error);
      if (copyAgain) {
        copyAgain = false;
        keepStore();
      }
    });
  }

  // The store is read in from IndexedDB before the game starts, so it finds last visit's
  // progress where the desktop build finds its file.
  const preRun = Module.preRun ? [].concat(Module.preRun) : [];
  preRun.push(function () {
    ENV.NINEFOLD_DATA_DIR = storeFolder;
    FS.mkdir(storeFolder);
    FS.mount(IDBFS, {}, storeFolder);
    addRunDependency("ninefold-store");
    FS.syncfs(true, function (error) {
      if (error) console.error("Saved progress could not be read from this browser: " + error);
      removeRunDependency("ninefold-store");
    });
    // Without this the browser may clear the store when the device runs short of space.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
  });
  Module.preRun = preRun;

  // Leaving the page (another tab, the home screen, closing it) may be the last chance to keep
  // what the game wrote.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") keepStore();
  });
  window.addEventListener("pagehide", keepStore);

  // Tilt: the sideways pull of gravity, in m/s² with the sign a phone's accelerometer gives
  // (negative with the right edge down), from the orientation sensor's left-right angle.
  let tilt = NaN;
  function onOrientation(event) {
    if (typeof event.gamma === "number") tilt = -9.80665 * Math.sin((event.gamma * Math.PI) / 180);
  }
  function listenToOrientation() {
    window.addEventListener("deviceorientation", onOrientation);
  }

  // The browser's back: the page keeps one entry of its own in the history, so a back press
  // comes to the game (which pauses or resumes) instead of leaving. Browsers count an entry
  // only when a gesture made it, hence the first touch.
  let backs = 0;
  function holdBack() {
    history.pushState({ ninefold: true }, "");
  }
  window.addEventListener("popstate", function () {
    ++backs;
    holdBack();
  });

  // The first touch: the orientation sensor's permission where the browser asks for one (it
  // must come from a gesture), and the history entry above. Sound starts on the same touch
  // (SDL resumes its audio on it).
  function firstTouch() {
    window.removeEventListener("pointerup", firstTouch, true);
    holdBack();
    const ask = window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission;
    if (typeof ask === "function") {
      ask.call(DeviceOrientationEvent)
        .then(function (answer) {
          if (answer === "granted") listenToOrientation();
        })
        .catch(function () {});
    }
  }
  if (!(window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission)) {
    listenToOrientation();
  }
  window.addEventListener("pointerup", firstTouch, true);

  Module.ninefoldPage = {
    tilt: function () {
      return tilt;
    },
    takeBacks: function () {
      const taken = backs;
      backs = 0;
      return taken;
    },
    frame: function (frames, meanMs) {
      status.frames = frames;
      status.frameMs = meanMs;
      if (status.firstFrameMs === undefined) {
        status.firstFrameMs = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
      }
    },
    keepStore: keepStore,
    ended: function (code) {
      status.exitCode = code;
      keepStore();
      if (Module.onGameExit) Module.onGameExit(code);
    },
  };
})();
