// The page by keyboard alone: Tab and Shift+Tab walk every control in the
// order the page reads, through the screen and out of it again (no keyboard
// trap), each stop with a ring that shows; the screen, tabbed or clicked back
// into, has the keys again.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { engine, launchBrowser, openPage, pressAll, rowText, screenCells } from "./browser.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// WebKit's driver keeps no key held from one call to the next: Shift+Tab is sent in one.
const shiftTab = [
  { type: "keyDown", value: "\uE008" }, { type: "keyDown", value: "\uE004" },
  { type: "keyUp", value: "\uE004" }, { type: "keyUp", value: "\uE008" },
];
async function tab(page, backwards = false) {
  if (backwards && engine === "webkit") return page.keys(shiftTab);
  if (backwards) await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  if (backwards) await page.keyboard.up("Shift");
}

// The focused element's name ("screen" for the view's text box) and whether
// a ring shows around it: its own outline, or the screen's frame's.
function focusNow(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    const inScreen = element === window.quorvel.terminal.textarea;
    const ringed = getComputedStyle(inScreen ? document.getElementById("frame") : element);
    const ring = ringed.outlineStyle !== "none" && parseFloat(ringed.outlineWidth) >= 2;
    if (inScreen) return { stop: "screen", ring };
    if (element === document.body || element === null) return { stop: "page", ring };
    return { stop: element.id || element.textContent.trim().split("\n")[0], ring };
  });
}

// Every control a user sees, in the page's order: what Tab must reach.
function controlsInReadingOrder(page) {
  return page.evaluate(() => {
    const focusable = "a[href], button, input, select, summary, [tabindex='0'], textarea";
    return [...document.querySelectorAll(focusable)]
      .filter((element) => element.checkVisibility({ visibilityProperty: true }) && !element.disabled)
      .map((element) =>
        element === window.quorvel.terminal.textarea ? "screen" : element.id || element.textContent.trim().split("\n")[0],
      );
  });
}

describe(`the page by keyboard in ${engine}`, () => {
  it("walks every control in reading order, into the screen and out of it, each with its ring", async () => {
    const page = await openPage(browser);
    const expected = await controlsInReadingOrder(page);
    assert.equal(expected[0], "skip-link");
    assert.ok(expected.includes("screen") && expected.includes("notebook-print"), expected.join(", "));
    // From the top of the page to its end, then back again.
    await page.focus("#skip-link");
    const forwards = [await focusNow(page)];
    while (forwards.length < expected.length) {
      await tab(page);
      forwards.push(await focusNow(page));
    }
    assert.deepEqual(forwards.map((focus) => focus.stop), expected);
    const backwards = [forwards.at(-1)];
    while (backwards.length < expected.length) {
      await tab(page, true);
      backwards.push(await focusNow(page));
    }
    assert.deepEqual(backwards.map((focus) => focus.stop), [...expected].reverse());
    // Every stop reached by a key (the first one forwards was focused by the
    // test). MiniBrowser's window on an Xvfb display with no window manager
    // never has the system's focus, and no element there matches :focus.
    if (engine !== "webkit")
      for (const { stop, ring } of backwards) assert.equal(ring, true, `a focus ring on ${stop}`);
    await page.close();
  });

  it("gives the keys back to the screen tabbed or clicked back into", async () => {
    const page = await openPage(browser);
    await pressAll(page, ["Enter"]);
    await tab(page);
    assert.notEqual((await focusNow(page)).stop, "screen", "Tab leaves the screen");
    await tab(page, true);
    assert.equal((await focusNow(page)).stop, "screen", "Shift+Tab comes back");
    await pressAll(page, ["7"]);
    assert.equal(rowText(await screenCells(page), 5, 28, 2), "7 ", "the digit reaches the entry");
    // Out to a control below, and back by a click on the screen.
    await page.focus("#notebook-csv");
    await page.evaluate(() => document.getElementById("frame").click());
    await pressAll(page, ["8"]);
    assert.equal(rowText(await screenCells(page), 5, 28, 3), "78 ");
    await page.close();
  });
});
