"use strict";
// The page around the program: the terminal view it draws on, the keys it
// reads, its tones, the end of a run and the start of a new one. The program
// (createQuorvel, built from the C++ sources) reaches all of it through the
// `page` object of its run; see src/platform/browser/page_bridge.cpp.
(() => {
  const columns = 80;
  const rows = 25;
  const screen = document.getElementById("screen");
  const frame = document.getElementById("frame");
  const endedNotice = document.getElementById("ended");
  // What the page's Content-Security-Policy (page.html) refused, for the tests.
  const refused = [];
  document.addEventListener("securitypolicyviolation", (event) => {
    refused.push(`${event.effectiveDirective} ${event.blockedURI}`);
  });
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

  // The view keeps its 80 x 25 cells and takes the largest whole font size
  // that fits the room there is. Its cells are then whole pixels, drawn
  // as they are: scaled as a picture, the rows' edges fall inside pixels and
  // show as dark lines across coloured boxes (chromium).
  function fits() {
    return screen.offsetWidth <= frame.clientWidth && screen.offsetHeight <= frame.clientHeight;
  }
  // A screen too small to read may then be zoomed (screen_zoom.js).
  const zoom = zoomScreen(terminal, frame, screen);
  // The browser's zoom shrinks the window in CSS px and raises the device
  // pixel ratio by as much: a screen fitted to the window would keep its size
  // and its text never grow. Where the pointer is a mouse's, the font is
  // kept at this many CSS px per unit of the ratio, and the screen, larger
  // than its frame then, scrolls in it (as two-dimensional content may); a
  // touch screen's users zoom the screen itself.
  const readableFontSize = 12;
  const touchFirst = matchMedia("(pointer: coarse)");
  function fit() {
    const room = Math.min(frame.clientWidth / screen.offsetWidth, frame.clientHeight / screen.offsetHeight);
    let size = Math.max(1, Math.floor(terminal.options.fontSize * room));
    terminal.options.fontSize = size;
    while (!fits() && size > 1) terminal.options.fontSize = --size;
    const readable = touchFirst.matches ? 0 : Math.floor(readableFontSize * window.devicePixelRatio);
    frame.toggleAttribute("data-scrolled", size < readable);
    if (size < readable) terminal.options.fontSize = size = readable;
    zoom.fitted(size);
  }

  // Tones, through an audio context made and let sound at the first key, tap
  // or click (browsers let a page sound only from then on): a square wave, as
  // the PC's speaker gives. A context may stay "suspended" for a while after
  // resume() (seconds, in Firefox), its clock standing still: tones asked for
  // meanwhile wait and are scheduled from the moment it runs, back to back. A
  // tone asked for within a timer's jitter of the last one's end starts
  // exactly there on the audio clock, so back-to-back tones have neither a gap
  // nor an overlap. Once the last tone has ended the context is suspended (a
  // running one costs the processor all the time) and resumed for the next.
  // One that has not run 5 s after it was asked to (no sound device: the
  // browser keeps trying, at a cost) is closed with its waiting tones, which
  // would come too late to answer their keys; the next key makes a new one.
  const joinWithin = 0.05;
  const giveUpAfterMs = 5000;
  const audio = {
    context: null,
    waiting: [],
    playing: 0,
    end: -Infinity,
    pausing: false,
    giveUp: null,
    unlock() {
      if (!this.context) {
        this.context = new AudioContext();
        this.context.onstatechange = () => this.play();
        this.resume();
      } else if (this.waiting.length) this.resume();
    },
    resume() {
      if (this.context.state === "running" || this.pausing) return;
      this.context.resume().catch(() => {});
      this.giveUp ??= setTimeout(() => this.close(), giveUpAfterMs);
    },
    close() {
      this.giveUp = null;
      if (this.context.state === "running") return;
      this.context.onstatechange = null;
      this.context.close().catch(() => {});
      Object.assign(this, { context: null, waiting: [], playing: 0, end: -Infinity, pausing: false });
    },
    tone(frequency, seconds) {
      if (!this.context) return;
      this.waiting.push({ frequency, seconds });
      if (this.context.state === "running") this.play();
      else this.resume();
    },
    play() {
      if (this.context.state !== "running" || this.pausing) return;
      clearTimeout(this.giveUp);
      this.giveUp = null;
      for (const { frequency, seconds } of this.waiting.splice(0)) this.start(frequency, seconds);
      if (this.playing === 0) this.pause();
    },
    pause() {
      this.pausing = true;
      this.context.suspend().finally(() => {
        this.pausing = false;
        if (this.waiting.length) this.resume();
      });
    },
    start(frequency, seconds) {
      const context = this.context;
      const oscillator = new OscillatorNode(context, { type: "square", frequency });
      const gain = new GainNode(context, { gain: 0.1 });
      oscillator.connect(gain).connect(context.destination);
      const now = context.currentTime;
      const start = now < this.end + joinWithin ? this.end : now;
      this.end = start + seconds;
      ++this.playing;
      oscillator.onended = () => {
        if (--this.playing === 0 && !this.waiting.length) this.pause();
      };
      oscillator.start(start);
      oscillator.stop(this.end);
    },
  };

  // Ctrl+Break: the Pause/Break key with Ctrl and neither Shift nor Alt. It
  // never reaches the view, which would make nothing of it anyway.
  function isBreak(event) {
    return (event.key === "Pause" || event.key === "Cancel") && event.ctrlKey && !event.shiftKey && !event.altKey;
  }

  // The program's WebAssembly, in the page as gzip-compressed base64
  // (page.html), unpacked and compiled once: each instance of the program (a
  // run, the notebook's sheets) is made from it. (A module that fetched its
  // own from a data: address at each start would leave the renderer a
  // quarter of a megabyte larger each time: chromium.)
  const program = new Response(
    new Blob([Uint8Array.from(atob(document.getElementById("program").textContent), (c) => c.charCodeAt(0))])
      .stream()
      .pipeThrough(new DecompressionStream("gzip")),
  )
    .arrayBuffer()
    .then((bytes) => WebAssembly.compile(bytes));
  // An instance of the program; `failed` if it cannot be made.
  function createProgram(options, failed = () => {}) {
    const instantiateWasm = (imports, receive) => {
      program
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch(failed);
      return {};
    };
    return createQuorvel({ ...options, instantiateWasm });
  }

  let run = null;
  const sheets = openSheets(createProgram);
  const notebook = openNotebook(sheets);
  const worksheet = openWorksheet(sheets, notebook, document.getElementById("screen-news"));
  const teacherTables = openTeacherTables(sheets);
  const classCheck = openClassCheck(sheets, worksheet);

  function requestBreak() {
    if (run) run.breakRequested = true;
  }
  terminal.attachCustomKeyEventHandler((event) => {
    // A soft keyboard's key (code 229): its text comes as an input event (soft_keyboard.js).
    if (event.keyCode === 229) return false;
    // Tab and Shift+Tab are the page's, so that the keyboard can leave the
    // screen for the controls (no keyboard trap); the program never has a
    // use for Tab but to refuse it. (WebKitGTK names Shift+Tab's key "Unidentified".)
    if (event.key === "Tab" || event.code === "Tab") return false;
    if (event.code !== "Pause") return true;
    if (event.type === "keydown" && isBreak(event)) requestBreak();
    return false;
  });
  // Any key, tap or click on the page lets it sound (the first one only needs to).
  for (const type of ["keydown", "pointerup", "click"]) document.addEventListener(type, () => audio.unlock(), true);
  // Keys typed, tapped on the page's own keys or sent by a soft keyboard, as
  // the bytes a terminal sends for them.
  const encoder = new TextEncoder();
  function typed(data) {
    if (run) run.keyPressed(encoder.encode(data));
    else startRun();
  }
  terminal.onData(typed);

  // A key typed while no control has focus (after the help's link, say)
  // goes to the screen, which then has the focus: the view reads keys from
  // its text box alone, so the key is handed to the box as it came, and its
  // character too where the view takes that from a keypress (letters). Tab
  // (Shift held for Shift+Tab too) still leads to the controls, and the keys
  // that scroll the page still scroll it, as while reading the help.
  const pageKeys = ["Tab", " ", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"];
  document.addEventListener("keydown", (event) => {
    const modifier = event.getModifierState(event.key);
    if (event.target !== document.body || pageKeys.includes(event.key) || modifier) return;
    event.preventDefault();
    terminal.focus();
    const box = terminal.textarea;
    const legacy = { keyCode: event.keyCode, which: event.which, charCode: 0 };
    const copy = (type, codes) => Object.defineProperties(new KeyboardEvent(type, event), {
      keyCode: { value: codes.keyCode }, which: { value: codes.which }, charCode: { value: codes.charCode },
    });
    if (box.dispatchEvent(copy("keydown", legacy)) && event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      box.dispatchEvent(copy("keypress", { keyCode: code, which: code, charCode: code }));
    }
  });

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
    tellScreenReader();
    for (const resolve of settledWaiters.splice(0)) resolve();
  }

  // The screen described for a screen reader (screen_description.js), by
  // the main screen's layout as the program gives it, once the program waits
  // for a key and once a run has ended, with all it wrote shown.
  function screenRows() {
    const buffer = terminal.buffer.active;
    return Array.from({ length: rows }, (_, y) => {
      const line = buffer.getLine(buffer.viewportY + y);
      return Array.from({ length: columns }, (_, x) => line.getCell(x).getChars() || " ").join("");
    });
  }
  let description = null;
  let endTold = true;
  function tellScreenReader() {
    if (!description) return;
    if (run) description.waiting();
    else if (!endTold) description.ended();
    endTold = !run;
  }

  // Typed bytes wait for the program to read them, each key press (or paste)
  // apart, at most as many as a terminal's input queue holds; what comes
  // while the queue is full is dropped, so a huge paste costs nothing.
  const inputQueueLimit = 4096;

  // One run of the program, with the keys typed during it. The program runs
  // only between its waits (for input or for a timer): once woken it waits
  // again or ends before the page's next task. One that did neither has died
  // (an abort, a trap, an error thrown through it), and the run is over.
  class Run {
    constructor() {
      this.input = [];
      this.inputBytes = 0;
      // The key press taken last was taken in part: the rest waits.
      this.pressGoesOn = false;
      this.wake = null;
      this.asleep = false;
      this.breakRequested = false;
      this.over = false;
    }
    start() {
      // The program's start runs up to its first wait.
      createProgram({ page: this.bridge() }, () => this.end()).then(
        () => this.checkAliveSoon(),
        () => this.end(),
      );
    }
    keyPressed(bytes) {
      const room = inputQueueLimit - this.inputBytes;
      if (room <= 0) return;
      const kept = bytes.subarray(0, room);
      this.input.push(kept);
      this.inputBytes += kept.length;
      if (this.wake) this.wake();
    }
    takeInput(capacity) {
      if (!this.input.length) return null;
      const bytes = this.input[0].subarray(0, capacity);
      const rest = this.input[0].subarray(bytes.length);
      if (rest.length) this.input[0] = rest;
      else this.input.shift();
      this.pressGoesOn = rest.length > 0;
      this.inputBytes -= bytes.length;
      return bytes;
    }
    waitingWithNoInput() {
      return this.wake !== null && this.input.length === 0;
    }
    // A wait of the program's, over after `milliseconds` (none when
    // negative) or, if it `wakesAtInput`, at this.wake().
    pause(milliseconds, wakesAtInput) {
      this.asleep = true;
      return new Promise((resolve) => {
        let timer;
        const wake = () => {
          this.wake = null;
          clearTimeout(timer);
          this.asleep = false;
          resolve();
          this.checkAliveSoon();
        };
        if (wakesAtInput) this.wake = wake;
        if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
      });
    }
    // Once the program has run on to its next wait or its end, or died on the way.
    checkAliveSoon() {
      setTimeout(() => {
        if (!this.asleep) this.end();
      });
    }
    // What the program calls, as `Module.page`.
    bridge() {
      return {
        write: (bytes) => {
          if (!this.over) write(bytes);
        },
        takeInput: (capacity) => this.takeInput(capacity),
        pressGoesOn: () => this.pressGoesOn,
        // Holds once a key press comes (at once if one waits) or, given a
        // time that is not negative, when `milliseconds` have passed (a tone is due).
        inputArrived: (milliseconds = -1) => {
          const waiting = this.pause(milliseconds, true);
          if (this.input.length) this.wake();
          else checkSettled();
          return waiting;
        },
        sleep: (milliseconds) => this.pause(milliseconds, false),
        discardInput: () => {
          Object.assign(this, { input: [], inputBytes: 0, pressGoesOn: false });
        },
        breakRequested: () => this.breakRequested,
        clearBreak: () => {
          this.breakRequested = false;
        },
        tone: (frequency, seconds) => audio.tone(frequency, seconds),
        ended: () => this.end(),
        ...notebook.bridge,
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
    description?.started();
    run = new Run();
    run.start();
    terminal.focus();
  }

  // Leaving the page (a reload, a closed tab) would lose the run: the browser asks first.
  window.addEventListener("beforeunload", (event) => {
    if (!run) return;
    event.preventDefault();
    event.returnValue = "The program is running.";
  });

  document.getElementById("again").addEventListener("click", () => {
    if (!run) startRun();
  });
  // Past the screen and its keys to the notebook, with the focus.
  document.getElementById("skip-link").addEventListener("click", (event) => {
    event.preventDefault();
    document.getElementById("notebook").scrollIntoView();
    document.getElementById("notebook-view").focus();
  });
  // From the end of the help back to the screen, with the focus.
  document.getElementById("help-back").addEventListener("click", () => {
    document.getElementById("app").scrollIntoView();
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
    showScreenKeys({ typed, requestBreak, fit, fontSize: () => terminal.options.fontSize });
    startRun();
  });
  const described = Promise.all([opened, sheets.ask("screen_facts", "")]).then(([, facts]) => {
    description = describeScreen(JSON.parse(facts.text), screenRows);
    checkSettled();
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
    refused,
    notebook,
    worksheet,
    teacherTables,
    classCheck,
    settled: () =>
      described.then(() => new Promise((resolve) => (settled() ? resolve() : settledWaiters.push(resolve)))),
    get ended() {
      return run === null;
    },
  };
})();
