// The page in a real browser for the tests: Debian's chromium, headless,
// driven over its DevTools protocol; the screen read back from the terminal
// view's buffer, cell by cell.
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

// Where the page and the browser are: set by CTest, or the usual places.
export const pagePath = process.env.QUORVEL_PAGE ?? new URL("../../build-web/quorvel.html", import.meta.url).pathname;
const browserPath = process.env.QUORVEL_CHROMIUM ?? "/usr/bin/chromium";

export async function launchBrowser() {
  // Chromium's sandbox refuses to run as root.
  const args = process.getuid() === 0 ? ["--no-sandbox"] : [];
  return puppeteer.launch({ executablePath: browserPath, headless: true, args });
}

// The page freshly opened, with the title screen complete.
export async function openPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 720 });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.pageErrors = errors;
  await page.evaluateOnNewDocument(recordTones);
  await page.goto(pathToFileURL(pagePath).href);
  await settled(page);
  return page;
}

// Runs in the page before its scripts: each tone's pitch and its start and
// stop on the audio clock, in window.tonesStarted.
function recordTones() {
  window.tonesStarted = [];
  const start = OscillatorNode.prototype.start;
  const stop = OscillatorNode.prototype.stop;
  OscillatorNode.prototype.start = function (when = 0) {
    this.tone = { frequency: this.frequency.value, start: when, stop: Infinity };
    window.tonesStarted.push(this.tone);
    return start.call(this, when);
  };
  OscillatorNode.prototype.stop = function (when = 0) {
    this.tone.stop = when;
    return stop.call(this, when);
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
  const ctrl = key.startsWith("Ctrl+") && key.length > "Ctrl+".length;
  if (ctrl) await page.keyboard.down("Control");
  await page.keyboard.press(ctrl ? key.slice("Ctrl+".length) : key);
  if (ctrl) await page.keyboard.up("Control");
}

export async function pressAll(page, keys) {
  for (const key of keys) await press(page, key);
  await settled(page);
}
