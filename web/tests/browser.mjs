// The page in a real browser for the tests: Debian's chromium (headless,
// over its DevTools protocol), Firefox ESR (headless, over WebDriver BiDi),
// both through puppeteer, or WebKit (webdriver.mjs), as QUORVEL_BROWSER says;
// the screen read back from the terminal view's buffer, cell by cell. A page
// is puppeteer's Page or, in WebKit, the part of it that the tests use.
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
import { launchWebKit, waitByEvaluating } from "./webdriver.mjs";

// Where the page and the browser are: set by CTest, or the usual places.
export const pagePath = process.env.QUORVEL_PAGE ?? new URL("../../build-web/quorvel.html", import.meta.url).pathname;
export const engine = process.env.QUORVEL_BROWSER ?? "chromium";
const browserPath = process.env.QUORVEL_BROWSER_PATH ?? process.env.QUORVEL_CHROMIUM ?? "/usr/bin/chromium";

export async function launchBrowser() {
  if (engine === "webkit")
    return launchWebKit({ driver: process.env.QUORVEL_WEBKIT_DRIVER ?? "WebKitWebDriver", miniBrowser: browserPath });
  if (engine === "firefox") return puppeteer.launch({ browser: "firefox", executablePath: browserPath, headless: true });
  // Chromium's sandbox refuses to run as root.
  const args = process.getuid() === 0 ? ["--no-sandbox"] : [];
  return puppeteer.launch({ executablePath: browserPath, headless: true, args });
}

// The page freshly opened, with the title screen complete; from then on its
// tones are recorded (window.tonesStarted) and its errors (pageErrors).
export async function openPage(browser, viewport = { width: 1024, height: 720 }) {
  const page = await browser.newPage();
  // Puppeteer reports the page's errors from its start on; in WebKit the
  // page records them from its title on.
  if (page.on) {
    page.pageErrors = [];
    page.on("pageerror", (error) => page.pageErrors.push(error.message));
    // A test that reloads the page leaves a running program: it says yes to the question.
    page.on("dialog", (dialog) => dialog.accept());
  }
  if (engine === "firefox") keepToWhatEveryFirefoxKnows(page);
  await page.setViewport(viewport);
  await page.goto(pathToFileURL(pagePath).href);
  await settled(page);
  await page.evaluate(recordTones);
  if (!page.on)
    await page.evaluate(() => {
      window.pageErrors = [];
      window.addEventListener("error", (event) => window.pageErrors.push(event.message));
      window.addEventListener("unhandledrejection", (event) => window.pageErrors.push(String(event.reason)));
    });
  return page;
}

// Debian 12 has Firefox ESR 140 without its security suite, 153 with it.
// Puppeteer's setViewport also sends emulation.setScreenOrientationOverride,
// which 140 does not know: only the driver's browsingContext.setViewport is
// sent. Its waitForFunction makes the function with Function(), which 140
// holds to the page's Content-Security-Policy: the page is asked instead.
function keepToWhatEveryFirefoxKnows(page) {
  page.setViewport = (viewport) => page.mainFrame().browsingContext.setViewport({ viewport });
  page.waitForFunction = (fn, options) => waitByEvaluating(page, fn, options);
}

export async function pageErrors(page) {
  return page.pageErrors ?? page.evaluate(() => window.pageErrors);
}

// Each tone's pitch and its start and stop on the audio clock, in
// window.tonesStarted (the page makes its oscillators as tones are asked
// for), and its audio contexts in window.audioContexts. Resuming a context
// takes 0.6 s here, as it may in a browser (Firefox), so that tones asked for
// meanwhile have to wait for it; after window.holdAudio() it waits instead
// until window.releaseAudio(), however slowly the keys come.
function recordTones() {
  window.tonesStarted = [];
  window.audioContexts = [];
  window.audioHeld = null;
  window.holdAudio = () => {
    window.audioHeld = new Promise((resolve) => {
      window.releaseAudio = resolve;
    });
  };
  const start = OscillatorNode.prototype.start;
  const stop = OscillatorNode.prototype.stop;
  OscillatorNode.prototype.start = function (when = 0) {
    this.tone = { frequency: this.frequency.value, start: when, stop: Infinity, contextTime: this.context.currentTime };
    window.tonesStarted.push(this.tone);
    return start.call(this, when);
  };
  OscillatorNode.prototype.stop = function (when = 0) {
    this.tone.stop = when;
    return stop.call(this, when);
  };
  window.AudioContext = class extends AudioContext {
    constructor(...options) {
      super(...options);
      window.audioContexts.push(this);
    }
    resume() {
      return (window.audioHeld ?? new Promise((resolve) => setTimeout(resolve, 600))).then(() => super.resume());
    }
  };
}

// Until the program waits for a key (or has ended) with all it wrote shown.
export function settled(page) {
  return page.evaluate(() => window.quorvel.settled());
}

export function hasEnded(page) {
  return page.evaluate(() => window.quorvel.ended);
}

// The screen as rows of cells: the character and both colours as "RRGGBB".
export function screenCells(page) {
  return page.evaluate(() => {
    const buffer = window.quorvel.terminal.buffer.active;
    const hex = (rgb) => rgb.toString(16).padStart(6, "0").toUpperCase();
    const colour = (isRgb, isDefault, value, fallback) => (isRgb ? hex(value) : isDefault ? fallback : `index ${value}`);
    const rows = [];
    for (let y = 0; y < 25; ++y) {
      const line = buffer.getLine(buffer.viewportY + y);
      const cells = [];
      for (let x = 0; x < 80; ++x) {
        const cell = line.getCell(x);
        cells.push({
          char: cell.getChars() || " ",
          fg: colour(cell.isFgRGB(), cell.isFgDefault(), cell.getFgColor(), "default"),
          bg: colour(cell.isBgRGB(), cell.isBgDefault(), cell.getBgColor(), "default"),
        });
      }
      rows.push(cells);
    }
    return rows;
  });
}

// The characters of a row (1-25) from a column (1-80) on, as one string.
export function rowText(cells, row, column = 1, length = 80 - column + 1) {
  return cells[row - 1]
    .slice(column - 1, column - 1 + length)
    .map((cell) => cell.char)
    .join("");
}

// One key press: a key name as KeyboardEvent names it ("Enter", "F1",
// "ArrowUp"), a character, or "Ctrl+" one of those.
export async function press(page, key) {
  // The page keeps Tab for leading between its controls: a script's Tab
  // reaches the program as a soft keyboard's text does (soft_keyboard.js),
  // as the byte a terminal sends for it.
  if (key === "Tab")
    return page.evaluate(() =>
      window.quorvel.terminal.textarea.dispatchEvent(
        new InputEvent("beforeinput", { inputType: "insertText", data: "\t", bubbles: true, cancelable: true }),
      ),
    );
  const ctrl = key.startsWith("Ctrl+") && key.length > "Ctrl+".length;
  if (ctrl) await page.keyboard.down("Control");
  await page.keyboard.press(ctrl ? key.slice("Ctrl+".length) : key);
  if (ctrl) await page.keyboard.up("Control");
}

export async function pressAll(page, keys) {
  for (const key of keys) await press(page, key);
  await settled(page);
}

// What a download button ("Download CSV" unless told) hands out: the file's name and its text.
export async function downloaded(page, button = "notebook-csv") {
  return page.evaluate(async (button) => {
    let blob, name;
    const make = URL.createObjectURL;
    const click = HTMLAnchorElement.prototype.click;
    URL.createObjectURL = (object) => make((blob = object));
    HTMLAnchorElement.prototype.click = function () {
      name = this.download;
    };
    try {
      document.getElementById(button).click();
      while (!name) await new Promise((resolve) => setTimeout(resolve, 10));
      return { name, text: await blob.text() };
    } finally {
      URL.createObjectURL = make;
      HTMLAnchorElement.prototype.click = click;
    }
  }, button);
}
