"use strict";
// The page around the program: the terminal view it draws on, the keys it
// reads, its tones, the end of a run and the start of a new one. The program
// (createQuorvel, built from the C++ sources) reaches all of it through the
// `page` object of its run; see src/screen/browser/page_bridge.cpp.
(() => {
  const columns = 80;
  const rows = 25;
  const screen = document.getElementById("screen");
  const frame = document.getElementById("frame");
  const endedNotice = document.getElementById("ended");
  const readerToggle = document.getElementById("reader");
  // Named in the page's @font-face (page.html), whose font the page carries.
  const screenFont = "QUORVEL screen";

  const terminal = new Terminal({
    cols: columns,
    rows: rows,
    scrollback: 0,
    // The page's own font (every glyph of the console, the same everywhere).
    fontFamily: `"${screenFont}", monospace`,
    fontSize: 16,
    lineHeight: 1,
    letterSpacing: 0,
    cursorBlink: false,
    drawBoldTextInBrightColors: false,
    screenReaderMode: false,
    theme: { background: "#000000", foreground: "#aaaaaa" },
  });

  // The view keeps its 80 x 25 cells and is scaled, as a picture, to the room there is.
  function fit() {
    screen.style.transform = "none";
    const scale = Math.min(frame.clientWidth / screen.offsetWidth, frame.clientHeight / screen.offsetHeight);
    screen.style.transform = `scale(${scale})`;
  }

  // Tones, through an audio context that the first key press lets sound.
  // A square wave, as the PC's speaker gives. A tone asked for within a timer's
  // jitter of the last one's end starts exactly there on the audio clock, so
  // that back-to-back tones have neither a gap nor an overlap.
  const joinWithin = 0.05;
  const audio = {
    context: null,
    end: -Infinity,
    unlock() {
      if (!this.context) this.context = new AudioContext();
      if (this.context.state === "suspended") this.context.resume();
    },
    tone(frequency, seconds) {
      const context = this.context;
      if (!context) return;
      const oscillator = new OscillatorNode(context, { type: "square", frequency });
      const gain = new GainNode(context, { gain: 0.1 });
      oscillator.connect(gain).connect(context.destination);
      const now = context.currentTime;
      const start = Math.abs(now - this.end) < joinWithin ? this.end : now;
      this.end = start + seconds;
      oscillator.start(start);
      oscillator.stop(this.end);
    },
  };

  // Ctrl+Break: the Pause/Break key with Ctrl and neither Shift nor Alt. It
  // never reaches the view, which would make nothing of it anyway.
  function isBreak(event) {
    return (event.key === "Pause" || event.key === "Cancel") && event.ctrlKey && !event.shiftKey && !event.altKey;
  }

  let run = null;

  function requestBreak() {
    if (run) run.breakRequested = true;
  }
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type === "keydown") audio.unlock();
    // A soft keyboard's key (code 229): its text comes as an input event (soft_keyboard.js).
    if (event.keyCode === 229) return false;
    if (event.code !== "Pause") return true;
    if (event.type === "keydown" && isBreak(event)) requestBreak();
    return false;
  });
  // Keys typed, tapped on the page's own keys or sent by a soft keyboard, as
  // the bytes a terminal sends for them.
  const encoder = new TextEncoder();
  function typed(data) {
    if (run) run.keyPressed(encoder.encode(data));
    else startRun();
  }
  terminal.onData(typed);
  // A tap or a click lets the tones sound, as a key does.
  for (const type of ["pointerup", "click"]) document.addEventListener(type, () => audio.unlock(), true);

  // Output reaches the view in order; the view takes it in a little later.
  let unwritten = 0;
  const settledWaiters = [];
  function write(bytes) {
    ++unwritten;
    terminal.write(bytes, () => {
      --unwritten;
      checkSettled();
    });
  }
  function settled() {
    return unwritten === 0 && (!run || run.waitingWithNoInput());
  }
  function checkSettled() {
    if (!settled()) return;
    for (const resolve of settledWaiters.splice(0)) resolve();
  }

  // One run of the program, with the keys typed during it.
  class Run {
    constructor() {
      this.input = [];
      this.wake = null;
      this.breakRequested = false;
      this.over = false;
    }
    keyPressed(bytes) {
      this.input.push(bytes);
      if (this.wake) this.wake();
    }
    waitingWithNoInput() {
      return this.wake !== null && this.input.length === 0;
    }
    // What the program calls, as `Module.page`.
    bridge() {
      return {
        write: (bytes) => {
          if (!this.over) write(bytes);
        },
        inputLength: () => (this.input.length ? this.input[0].length : -1),
        takeInput: () => this.input.shift(),
        // Holds once a key press comes or, given a time that is not
        // negative, when `milliseconds` have passed (a tone is due).
        inputArrived: (milliseconds = -1) =>
          new Promise((resolve) => {
            if (this.input.length) return resolve();
            let timer;
            this.wake = () => {
              this.wake = null;
              clearTimeout(timer);
              resolve();
            };
            if (milliseconds >= 0) timer = setTimeout(this.wake, milliseconds);
            checkSettled();
          }),
        discardInput: () => {
          this.input.length = 0;
        },
        breakRequested: () => this.breakRequested,
        clearBreak: () => {
          this.breakRequested = false;
        },
        tone: (frequency, seconds) => audio.tone(frequency, seconds),
        ended: () => this.end(),
      };
    }
    end() {
      if (this.over) return;
      this.over = true;
      run = null;
      endedNotice.hidden = false;
      checkSettled();
    }
  }

  function startRun() {
    endedNotice.hidden = true;
    run = new Run();
    createQuorvel({ page: run.bridge() });
    terminal.focus();
  }

  document.getElementById("again").addEventListener("click", () => {
    if (!run) startRun();
  });
  readerToggle.addEventListener("change", () => {
    terminal.options.screenReaderMode = readerToggle.checked;
    terminal.focus();
  });

  // The view measures its cells as it opens: only once the font is there.
  const opened = document.fonts.load(`16px "${screenFont}"`).then(() => {
    terminal.open(screen);
    listenToSoftKeyboard(terminal, typed);
    // A tap on the screen focuses the view's text box anew within the tap,
    // which is what opens a phone's keyboard.
    frame.addEventListener("click", () => {
      terminal.textarea.blur();
      terminal.focus();
    });
    new ResizeObserver(fit).observe(frame);
    showScreenKeys({ typed, requestBreak, fit });
    startRun();
  });

  // The web edition (the page with a manifest, served over http or https)
  // keeps its files in a service worker's cache, so that it starts with no
  // network; the worker says when a new version has replaced the old one.
  const served = location.protocol === "http:" || location.protocol === "https:";
  if (served && "serviceWorker" in navigator && document.querySelector('link[rel="manifest"]')) {
    navigator.serviceWorker.addEventListener("message", (event) => {
      if (typeof event.data?.installed !== "string") return;
      document.getElementById("new-version").textContent = event.data.installed;
      document.getElementById("updated").hidden = false;
    });
    navigator.serviceWorker.register("service-worker.js");
  }

  // For the browser tests: the view, and a promise that holds once the
  // program waits for a key (or has ended) with everything it wrote shown.
  window.quorvel = {
    terminal,
    settled: () =>
      opened.then(() => new Promise((resolve) => (settled() ? resolve() : settledWaiters.push(resolve)))),
    get ended() {
      return run === null;
    },
  };
})();
