// The page on phones and tablets, emulated in chromium: its on-screen keys
// and the text of soft keyboards give the program the same keys as a
// keyboard, the screen keeps its room, and every control is reached by
// keyboard. Screenshots of each device go beside the page, for a person to
// look at.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { after, before, describe, it } from "node:test";
import { hasEnded, launchBrowser, openPage, pagePath, press, pressAll, rowText, screenCells, settled } from "./browser.mjs";
import { passOf } from "./screen_facts.mjs";

const devices = [
  { name: "phone upright", width: 390, height: 844 },
  { name: "phone sideways", width: 844, height: 390 },
  { name: "tablet upright", width: 820, height: 1180 },
  { name: "tablet sideways", width: 1180, height: 820 },
];
// Phones and tablets upright; each is tried turned too.
const uprightSizes = [[320, 568], [360, 640], [375, 667], [390, 844], [412, 915], [768, 1024], [820, 1180], [1024, 1366]];
const everySize = uprightSizes.flatMap(([width, height]) => [{ width, height }, { width: height, height: width }]);
// The narrowest cells a phone held sideways may show with its keys, by the
// least width they apply from.
const sidewaysCells = [{ from: 568, width: 5 }, { from: 640, width: 6 }, { from: 844, width: 7.22 }];
const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

async function openTouchPage(browser, { width, height }) {
  // Set before the page opens, which then sees a coarse pointer.
  return openPage(browser, { width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
}

// The on-screen keys by accessible name, for the keys a keyboard test presses.
const keyNames = { Backspace: "Backspace", Enter: "Enter", "*": "* End (ends the program)", "Ctrl+Pause": "Ctrl+Break" };
const keyName = (key) => keyNames[key] ?? key;
const onScreenKey = (page, name) => page.$(`#keys ::-p-aria([name="${name}"][role="button"])`);

// A tap on a key of the page, done once the page has taken the key's click.
async function tap(page, element) {
  const clicked = element.evaluate((target) => new Promise((resolve) => target.addEventListener("click", resolve, { once: true })));
  const box = await element.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await clicked;
}
async function tapKey(page, key) {
  const button = await onScreenKey(page, keyName(key));
  assert.ok(button, `an on-screen key named ${keyName(key)}`);
  await tap(page, button);
}

async function tab(page, backwards) {
  if (backwards) await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  if (backwards) await page.keyboard.up("Shift");
}

// The screen (or the end of the run) after each of the keys.
async function screensAfterEach(page, keys, pressKey) {
  const screens = [];
  for (const key of keys) {
    await pressKey(page, key);
    await settled(page);
    screens.push({ key, ended: await hasEnded(page), cells: await screenCells(page) });
  }
  return screens;
}
// The screens after each of the keys typed on a keyboard, once for each list of keys.
const typed = new Map();
function typedScreens(browser, keys) {
  const made = async () => {
    const page = await openPage(browser);
    const screens = await screensAfterEach(page, keys, press);
    await page.close();
    return screens;
  };
  if (!typed.has(keys)) typed.set(keys, made());
  return typed.get(keys);
}
function assertSameScreens(shown, expected) {
  assert.equal(shown.length, expected.length);
  for (const [index, screen] of shown.entries())
    assert.deepEqual(screen, expected[index], `after key ${index + 1} (${expected[index].key})`);
}

function boxOf(page, selector) {
  return page.$eval(selector, (element) => {
    const { left, top, right, bottom } = element.getBoundingClientRect();
    return { left, top, right, bottom };
  });
}
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const inView = (box, { width, height }) => box.left >= 0 && box.top >= 0 && box.right <= width + 0.5 && box.bottom <= height + 0.5;

// Soft keyboards' ways of sending one character, through the DevTools
// protocol, each step a task of its own: Android's (a key of code 229, the
// text, the key's release, 120 ms apart), with the release before the text,
// dictation (the text alone), and a composition committed; and, from inside the page, the key of
// code 229 and the text in one task, as a keyboard's commit may come.
const unidentified = { windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229, key: "Unidentified", code: "" };
const keyDown229 = ["Input.dispatchKeyEvent", { type: "rawKeyDown", ...unidentified }];
const keyUp229 = ["Input.dispatchKeyEvent", { type: "keyUp", ...unidentified }];
async function inSteps(session, steps, apart = 20) {
  for (const [index, [method, parameters]] of steps.entries()) {
    if (index > 0) await pause(apart);
    await session.send(method, parameters);
  }
}
// An edit of the view's text box as a soft keyboard makes it, all in one task.
function softEdit({ inputType, data = null }) {
  const box = window.quorvel.terminal.textarea;
  const key = new KeyboardEvent("keydown", { key: "Unidentified", bubbles: true, cancelable: true });
  Object.defineProperty(key, "keyCode", { value: 229 });
  box.dispatchEvent(key);
  box.dispatchEvent(new InputEvent("beforeinput", { inputType, data, bubbles: true, cancelable: true }));
  if (data) box.value += data;
  box.dispatchEvent(new InputEvent("input", { inputType, data, bubbles: true, composed: true }));
}
const softEdits = { Backspace: { inputType: "deleteContentBackward" }, Enter: { inputType: "insertLineBreak" } };
const softWays = {
  "229, text, key up": (session, page, text) => inSteps(session, [keyDown229, ["Input.insertText", { text }], keyUp229], 120),
  "229, key up, text": (session, page, text) => inSteps(session, [keyDown229, keyUp229, ["Input.insertText", { text }]]),
  "text alone": (session, page, text) => session.send("Input.insertText", { text }),
  composition: (session, page, text) =>
    inSteps(session, [["Input.imeSetComposition", { text, selectionStart: 1, selectionEnd: 1 }], ["Input.insertText", { text }]]),
  "229 and text in one task": (session, page, text) => page.evaluate(softEdit, softEdits[text] ?? { inputType: "insertText", data: text }),
};
const softType = (session, page, way, text) => softWays[way](session, page, text);

// Fingers on the screen, through the DevTools protocol: two spread from 40
// to 120 px apart across its middle, or one moved by (dx, dy).
async function touchMoves(session, page, moves) {
  const box = await boxOf(page, "#frame");
  const x = (box.left + box.right) / 2;
  const y = (box.top + box.bottom) / 2;
  const touch = (type, touchPoints) => session.send("Input.dispatchTouchEvent", { type, touchPoints });
  const points = (step) => moves(step).map(([dx, dy], id) => ({ x: x + dx, y: y + dy, id }));
  await touch("touchStart", points(0));
  for (let step = 1; step <= 8; ++step) {
    await touch("touchMove", points(step));
    await pause(16);
  }
  await touch("touchEnd", []);
  await pause(300);
}
const spread = (step) => [[-20 - 5 * step, 0], [20 + 5 * step, 0]];
const pan = (step) => [[-10 * step, 0]];
const zoomState = (page) =>
  page.$eval("#frame", (frame) => ({
    fontSize: window.quorvel.terminal.options.fontSize,
    scrollLeft: frame.scrollLeft,
    pannable: frame.scrollWidth > frame.clientWidth,
  }));

// A whole pass, then the next pass's first rows, a Ctrl+Break and the end.
const tapSession = ["Enter", ...passOf({ CL: "2", CR: "1.5", RS: ["1", "2", "Backspace", "5"], VB: "6000" }),
  "-", ".", "2", "5", "Enter", "+", "3", "Enter", "Ctrl+Pause", "1", "Enter", "Enter", "9", "*"];
const keyNamesInOrder = [..."0123456789", ".", "-", "+", "Backspace", "Enter", "* End (ends the program)", "Ctrl+Break"];
const twentyDigits = [..."12345678901234567890"];

describe("the page on touch screens", () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser.close();
  });

  it("shows its keys by themselves where the pointer is coarse, and by its toggle everywhere", async () => {
    const desktop = await openPage(browser);
    const shown = (page) => page.$eval("#keys", (keys) => !keys.hidden);
    assert.equal(await shown(desktop), false);
    // No soft keyboard wanted: the view's text box is read-only, so no caret blinks in it.
    assert.equal(await desktop.evaluate(() => window.quorvel.terminal.textarea.readOnly), true);
    await desktop.click("#keys-toggle");
    assert.equal(await shown(desktop), true);
    assert.equal(await desktop.$eval("#keys-toggle", (toggle) => toggle.getAttribute("aria-pressed")), "true");
    await desktop.close();

    const page = await openTouchPage(browser, devices[0]);
    assert.equal(await shown(page), true);
    const names = [];
    for (const key of await page.$$("#keys button")) {
      const { role, name } = await page.accessibility.snapshot({ root: key });
      names.push(`${role} ${name}`);
      // Said aloud, a label in words reaches the key (a symbol such as Backspace's is not said).
      const label = await key.evaluate((button) => button.textContent);
      if (/\p{L}/u.test(label)) assert.ok(name.startsWith(label), `the name "${name}" starts with the label "${label}"`);
    }
    assert.deepEqual(names, keyNamesInOrder.map((name) => `button ${name}`));
    const sizes = await page.$$eval("#keys button", (buttons) => buttons.map((button) => button.getBoundingClientRect()).map(({ width, height }) => ({ width, height })));
    for (const { width, height } of sizes) assert.ok(width >= 44 && height >= 44, `a key of ${width}x${height}`);
    await page.close();
  });

  for (const device of devices)
    it(`keeps the screen and the end notice clear of the keys: ${device.name} ${device.width}x${device.height}`, async (test) => {
      const page = await openTouchPage(browser, device);
      const screen = await boxOf(page, "#screen");
      const cell = { width: (screen.right - screen.left) / 80, height: (screen.bottom - screen.top) / 25 };
      test.diagnostic(`cells ${cell.width.toFixed(2)}x${cell.height.toFixed(2)} CSS px`);
      await page.screenshot({ path: join(dirname(pagePath), `touch-${device.width}x${device.height}.png`) });
      const keys = await boxOf(page, "#keys");
      for (const [what, box] of Object.entries({ screen, keys })) assert.ok(inView(box, device), `the ${what} in the view`);
      assert.ok(!overlap(screen, keys), "the keys beside the screen");
      const upright = device.height > device.width;
      if (upright) assert.ok(screen.right - screen.left >= 0.95 * device.width, "the screen spans the width");
      else assert.ok(screen.bottom - screen.top >= 0.8 * device.height, "the screen takes most of the height");
      // The help open where it starts within the view, and closing it leaves the screen as it is.
      const helpOpen = await page.$eval("#help", (help) => help.open);
      assert.equal(helpOpen, upright, "the help open at first where it shows");
      await page.click("#help summary");
      await page.evaluate(() => window.scrollTo(0, 0));
      assert.deepEqual(await boxOf(page, "#screen"), screen, "the screen stays as the help opens or closes");
      const turnShown = await page.$eval("#turn", (line) => line.offsetHeight > 0);
      assert.equal(turnShown, device.name === "phone upright", "the line that says to turn the phone");

      await tapKey(page, "Enter");
      await tapKey(page, "*");
      await settled(page);
      assert.equal(await hasEnded(page), true);
      const ended = await boxOf(page, "#ended");
      assert.ok(inView(ended, device), "the end notice in the view");
      assert.deepEqual(await boxOf(page, "#screen"), screen, "the screen stays where it was");
      for (const [what, box] of Object.entries({ screen, keys })) assert.ok(!overlap(ended, box), `the end notice clear of the ${what}`);
      await page.close();
    });

  for (const size of everySize)
    it(`keeps every key, control and section whole in the window, the screen uncovered: ${size.width}x${size.height}`, async (test) => {
      const page = await openTouchPage(browser, size);
      await page.screenshot({ path: join(dirname(pagePath), `layout-${size.width}x${size.height}.png`) });
      // A phone's browser widens the page to what overflows it: the device's width is the measure.
      const shown = await page.evaluate((windowWidth) => {
        const screen = document.getElementById("screen");
        const box = (element) => element.getBoundingClientRect().toJSON();
        const name = (element) => `${element.tagName} ${element.id || element.textContent.trim().slice(0, 30)}`;
        // What scrolls inside a box of its own (the notebook's columns) is
        // held by that box, which must fit.
        const scrolled = (element) => {
          for (let up = element.parentElement; up; up = up.parentElement)
            if (/auto|scroll/.test(getComputedStyle(up).overflowX)) return true;
          return false;
        };
        const outside = [...document.body.querySelectorAll("*")].filter(
          (element) => !screen.contains(element) && !scrolled(element),
        );
        // The view's own parts (its hidden text box among them) are left to it.
        const across = outside.filter((element) => {
          const { left, right, width } = box(element);
          return width > 0 && (left < -0.5 || right > windowWidth + 0.5);
        });
        const cut = [...document.querySelectorAll("button")].filter((button) => button.scrollWidth > button.clientWidth);
        // What a tap meets at points spread over the screen.
        const { left, top, width, height } = box(screen);
        const covering = [];
        for (const x of [0.02, 0.25, 0.5, 0.75, 0.98])
          for (const y of [0.02, 0.25, 0.5, 0.75, 0.98]) {
            const met = document.elementFromPoint(left + x * width, top + y * height);
            if (!screen.contains(met)) covering.push(name(met ?? document.body));
          }
        return {
          screen: box(screen),
          keys: [...document.querySelectorAll("#keys button")].map(box),
          pageWidth: document.documentElement.scrollWidth,
          across: across.map(name),
          cut: cut.map(name),
          covering,
        };
      }, size.width);
      const cellWidth = (shown.screen.right - shown.screen.left) / 80;
      test.diagnostic(`cells ${cellWidth.toFixed(2)} CSS px wide`);
      assert.deepEqual(shown.across, [], "nothing beyond the window's sides");
      assert.ok(shown.pageWidth <= size.width, `the page ${shown.pageWidth} px wide`);
      assert.deepEqual(shown.cut, [], "every button's label whole");
      assert.deepEqual(shown.covering, [], "nothing over the screen");
      assert.ok(inView(shown.screen, size), "the screen in the view");
      for (const key of shown.keys) assert.ok(inView(key, size), "every key in the view");
      const least = sidewaysCells.findLast(({ from }) => size.width > size.height && size.width >= from);
      if (least) assert.ok(cellWidth >= least.width, `cells of at least ${least.width} px sideways`);
      await pressAll(page, ["Enter", "*"]);
      const ended = await boxOf(page, "#ended");
      assert.ok(inView(ended, size) && !overlap(ended, shown.screen), "the end notice in the view, clear of the screen");
      await page.close();
    });

  it("zooms a small screen with two fingers and pans it with one, taps and keys still reaching the program", async () => {
    const page = await openTouchPage(browser, { width: 320, height: 568 });
    const session = await page.createCDPSession();
    const fitted = await zoomState(page);
    await touchMoves(session, page, spread);
    const zoomed = await zoomState(page);
    assert.ok(zoomed.fontSize >= 2 * fitted.fontSize, `zoomed from ${fitted.fontSize} px to ${zoomed.fontSize} px`);
    assert.equal(zoomed.pannable, true);
    await touchMoves(session, page, pan);
    assert.ok((await zoomState(page)).scrollLeft > zoomed.scrollLeft, "panned");
    await tapKey(page, "Enter");
    await settled(page);
    assert.equal(rowText(await screenCells(page), 5, 25, 3), "=> ");
    await tap(page, await page.$("#screen"));
    await press(page, "5");
    await settled(page);
    assert.equal(rowText(await screenCells(page), 5, 28, 1), "5");
    assert.equal((await zoomState(page)).fontSize, zoomed.fontSize, "still zoomed");
    await page.close();

    // Cells of 6 px and more are left as they are.
    const readable = await openTouchPage(browser, devices[1]);
    const before = await zoomState(readable);
    await touchMoves(await readable.createCDPSession(), readable, spread);
    assert.deepEqual(await zoomState(readable), before);
    await readable.close();
  });

  for (const device of [devices[0], devices[1], devices[3]])
    it(`gives the same screens to taps as to typed keys, key by key: ${device.name}`, async () => {
      const expected = await typedScreens(browser, tapSession);
      const page = await openTouchPage(browser, device);
      assertSameScreens(await screensAfterEach(page, tapSession, tapKey), expected);
      assert.equal(await page.evaluate(() => document.activeElement === window.quorvel.terminal.textarea), true,
        "the keys leave the focus on the screen");
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    });

  it("sends each character of a soft keyboard once, however its events come", async () => {
    const keys = ["Enter", ...twentyDigits];
    const expected = await typedScreens(browser, keys);
    for (const way of Object.keys(softWays)) {
      const page = await openTouchPage(browser, devices[0]);
      const session = await page.createCDPSession();
      const softKey = (target, key) => (key === "Enter" ? press(target, key) : softType(session, target, way, key));
      assertSameScreens(await screensAfterEach(page, keys, softKey), expected);
      await page.close();
    }
  });

  it("takes a soft keyboard's Backspace and Enter, as edits of the text box, as the keys", async () => {
    const keys = ["Enter", "1", "2", "Backspace", "5", "Enter"];
    const expected = await typedScreens(browser, keys);
    const page = await openTouchPage(browser, devices[0]);
    const softKey = (target, key) => softType(null, target, "229 and text in one task", key);
    assertSameScreens(await screensAfterEach(page, keys, softKey), expected);
    await page.close();
  });

  it("focuses the view's text box within a tap on the screen, for a decimal keyboard", async () => {
    const page = await openTouchPage(browser, devices[0]);
    const box = await page.evaluate(() => {
      const textarea = window.quorvel.terminal.textarea;
      window.focusedByTap = 0;
      textarea.addEventListener("focus", () => ++window.focusedByTap);
      const { readOnly } = textarea;
      return { inputmode: textarea.getAttribute("inputmode"), enterkeyhint: textarea.getAttribute("enterkeyhint"), readOnly };
    });
    // Editable, so that a tap opens the soft keyboard.
    assert.deepEqual(box, { inputmode: "decimal", enterkeyhint: "done", readOnly: false });
    await tap(page, await page.$("#screen"));
    assert.equal(await page.evaluate(() => window.focusedByTap), 1);
    assert.equal(await page.evaluate(() => document.activeElement === window.quorvel.terminal.textarea), true);
    await page.close();
  });

  it("lets the tones sound after a tap, with the bell for a refused soft-keyboard comma", async () => {
    const page = await openTouchPage(browser, devices[0]);
    await tapKey(page, "Enter");
    const session = await page.createCDPSession();
    await softType(session, page, "text alone", ",");
    await page.waitForFunction(() => window.tonesStarted.length >= 1, { timeout: 5000 });
    assert.equal(rowText(await screenCells(page), 5, 28, 1), " ", "the comma is not entered");
    await page.close();
  });

  it("is used with the keyboard alone: Tab reaches every control", async () => {
    const page = await openPage(browser);
    await page.click("#keys-toggle");
    const focused = () =>
      page.evaluate(() => {
        const element = document.activeElement;
        if (element === window.quorvel.terminal.textarea) return "screen";
        if (element === document.body) return "page";
        return element.id || element.getAttribute("aria-label") || element.textContent.trim();
      });
    // From the top of the page forwards to the screen, and from the end of
    // the page backwards to it, through the on-screen keys.
    async function walk(backwards) {
      const visited = [await focused()];
      while (visited.at(-1) !== "screen" && visited.length < 40) {
        await tab(page, backwards);
        visited.push(await focused());
      }
      return visited.filter((stop) => stop !== "page");
    }
    await page.focus("#skip-link");
    assert.deepEqual(await walk(false), ["skip-link", "keys-toggle", "help-link", "notebook-link", "screen"]);
    await page.focus("#skip-link");
    await tab(page, true);
    const belowTheHelp = ["notebook-view", "notebook-decimal", "notebook-csv", "notebook-clear", "notebook-new", "chart-across", "chart-show",
      "chart-download", "notebook-print", "Tables for teachers"];
    // Between the keys and the help, the worksheet's one control while none is open.
    assert.deepEqual(await walk(true), [
      ...belowTheHelp.reverse(), "How to use", "worksheet-open", ...[...keyNamesInOrder].reverse(), "screen",
    ]);
    // The keys work from the keyboard too: Enter on the key "Enter" leaves the title screen.
    await page.focus("#keys button:nth-child(15)");
    await page.keyboard.press("Enter");
    await settled(page);
    assert.equal(rowText(await screenCells(page), 5, 25, 3), "=> ");
    await page.close();
  });
});
