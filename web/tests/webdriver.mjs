// WebKit for the browser tests: Debian's WebKitWebDriver driving MiniBrowser
// (--automation) on a display of its own (Xvfb), over W3C WebDriver (HTTP and
// JSON). Each page is a window of one session, with the part of puppeteer's Page
// that the tests use, so that a test is written once for every engine.
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import { createServer } from "node:net";

// The key names of KeyboardEvent.key as WebDriver's key codes.
const keyCodes = {
  Backspace: "\uE003", Tab: "\uE004", Enter: "\uE007", Shift: "\uE008", Control: "\uE009", Alt: "\uE00A",
  Pause: "\uE00B", Escape: "\uE00C", Space: " ", PageUp: "\uE00E", PageDown: "\uE00F", End: "\uE010",
  Home: "\uE011", ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015",
  Insert: "\uE016", Delete: "\uE017",
};
for (let n = 1; n <= 12; ++n) keyCodes[`F${n}`] = String.fromCharCode(0xe030 + n);

function keyCode(key) {
  if (key in keyCodes) return keyCodes[key];
  if ([...key].length === 1) return key;
  throw new Error(`no WebDriver key code for ${key}`);
}

const freePort = () =>
  new Promise((resolve, reject) => {
    const server = createServer().listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Until fn, evaluated in the page, is true: asked again every 50 ms.
export async function waitByEvaluating(page, fn, { timeout = 30000 } = {}) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(fn))) {
    if (Date.now() > deadline) throw new Error(`waited ${timeout} ms for ${fn}`);
    await pause(50);
  }
}

// An X server of its own, on the first free display (-displayfd: no race
// with another test starting one at the same time).
function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "2048x1280x24"], {
    stdio: ["ignore", "ignore", "inherit", "pipe"],
  });
  return new Promise((resolve, reject) => {
    let text = "";
    xvfb.on("error", reject);
    xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code}) before giving its display`)));
    xvfb.stdio[3].on("data", (data) => {
      text += data;
      if (text.includes("\n")) resolve({ process: xvfb, display: `:${text.trim()}` });
    });
  });
}

// One WebDriver command; a failure of the driver itself ("unknown error", or
// no answer) is tried once more, since WebKitWebDriver now and then answers
// a good request so. Anything else is an error saying what the driver said.
export async function command(base, method, path, body) {
  let failure;
  for (let attempt = 0; attempt < 2; ++attempt) {
    try {
      const response = await fetch(base + path, {
        method,
        headers: { "content-type": "application/json" },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const { value } = await response.json();
      if (response.ok) return value;
      failure = `${value.error}: ${value.message}`;
      if (value.error !== "unknown error") break;
    } catch (error) {
      failure = `no answer (${error.message})`;
    }
  }
  throw new Error(`WebKitWebDriver, ${method} ${path}: ${failure}`);
}

// A function of the tests run in the page, its promise awaited; errors come
// back as values, since WebDriver's own say nothing of the stack. The
// function's text is part of the script that the driver runs: the page's
// policy allows no eval of its own.
const evaluateScript = (source) => `
  const done = arguments[arguments.length - 1];
  Promise.resolve()
    .then(() => (${source})(...arguments[0]))
    .then((value) => done({ value: value === undefined ? null : value }), (error) => done({ error: String(error?.stack ?? error) }));`;

class WebDriverPage {
  constructor(session, handle) {
    this.session = session;
    this.handle = handle;
    this.keyboard = {
      down: (key) => this.keys([{ type: "keyDown", value: keyCode(key) }]),
      up: (key) => this.keys([{ type: "keyUp", value: keyCode(key) }]),
      press: (key) => this.keys([{ type: "keyDown", value: keyCode(key) }, { type: "keyUp", value: keyCode(key) }]),
    };
  }
  call(method, path, body) {
    return this.session.call(method, path, body);
  }
  keys(actions) {
    return this.call("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }
  goto(url) {
    return this.call("POST", "/url", { url });
  }
  async evaluate(fn, ...args) {
    const result = await this.call("POST", "/execute/async", { script: evaluateScript(fn.toString()), args: [args] });
    if (result.error) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }
  waitForFunction(fn, options) {
    return waitByEvaluating(this, fn, options);
  }
  focus(selector) {
    return this.evaluate((selector) => document.querySelector(selector).focus(), selector);
  }
  async click(selector) {
    const element = await this.call("POST", "/element", { using: "css selector", value: selector });
    await this.call("POST", `/element/${Object.values(element)[0]}/click`, {});
  }
  // The window's rectangle is set so that the page gets the size asked for.
  async setViewport({ width, height }) {
    const inner = () => this.evaluate(() => [window.innerWidth, window.innerHeight]);
    let [innerWidth, innerHeight] = await inner();
    for (let attempt = 0; attempt < 3 && (innerWidth !== width || innerHeight !== height); ++attempt) {
      const rect = await this.call("GET", "/window/rect");
      await this.call("POST", "/window/rect", {
        width: rect.width + width - innerWidth,
        height: rect.height + height - innerHeight,
      });
      await pause(100);
      [innerWidth, innerHeight] = await inner();
    }
  }
  async screenshot({ path } = {}) {
    const png = Buffer.from(await this.call("GET", "/screenshot"), "base64");
    if (path) writeFileSync(path, png);
    return png;
  }
  title() {
    return this.call("GET", "/title");
  }
  reload() {
    return this.call("POST", "/refresh", {});
  }
  async close() {
    await this.call("DELETE", "/window");
    await this.call("POST", "/window", { handle: this.session.firstHandle });
  }
}

// MiniBrowser under WebKitWebDriver on its own X server, with the part of
// puppeteer's Browser that the tests use (newPage, close, process).
export async function launchWebKit({ driver, miniBrowser }) {
  const xvfb = await startXvfb();
  const port = await freePort();
  const driverProcess = spawn(driver, [`--port=${port}`], {
    stdio: ["ignore", "ignore", "inherit"],
    env: { ...process.env, DISPLAY: xvfb.display },
  });
  const base = `http://127.0.0.1:${port}`;
  const stop = () => {
    driverProcess.kill();
    xvfb.process.kill();
  };
  try {
    for (let tries = 0; ; ++tries) {
      const ready = await fetch(`${base}/status`).then((response) => response.ok, () => false);
      if (ready) break;
      if (tries === 100) throw new Error(`${driver} did not answer on port ${port}`);
      await pause(50);
    }
    const { sessionId } = await command(base, "POST", "/session", {
      capabilities: {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] },
          unhandledPromptBehavior: "ignore",
        },
      },
    });
    const session = {
      call: (method, path, body) => command(base, method, `/session/${sessionId}${path}`, body),
    };
    session.firstHandle = await session.call("GET", "/window");
    return {
      process: () => driverProcess,
      async newPage() {
        // A window, not a tab: a tab behind another is hidden (no frames drawn).
        const { handle } = await session.call("POST", "/window/new", { type: "window" });
        await session.call("POST", "/window", { handle });
        return new WebDriverPage(session, handle);
      },
      async close() {
        await session.call("DELETE", "").catch(() => {});
        stop();
      },
    };
  } catch (error) {
    stop();
    throw error;
  }
}
