// The browser edition in a real browser: its screens, its entries and its
// ends, read back from the terminal view.
import assert from "node:assert/strict";
import { after, before, beforeEach, describe, it } from "node:test";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import {
  engine, hasEnded, launchBrowser, openPage, pageErrors, pagePath, press, pressAll, rowText, screenCells, settled,
} from "./browser.mjs";
import { normalValues, passOf, screenFacts } from "./screen_facts.mjs";

const white = "FFFFFF", red = "AA0000", blue = "0000AA", magenta = "AA00AA";
const yellow = "FFFF55", black = "000000", lightGrey = "AAAAAA", lightCyan = "55FFFF";
const facts = screenFacts();

function expectColours(cells, row, column, fg, bg) {
  const cell = cells[row - 1][column - 1];
  assert.deepEqual({ fg: cell.fg, bg: cell.bg }, { fg, bg }, `colours at ${row},${column}`);
}

// The results' rows, in their order, with the values that the defaults give.
const defaultResults = [" 4828 ", " 4086 ", " 92 ", " 5.3 ", " 1413 ", " 15.3 ", " 4.6 "].map(
  (value, index) => [facts.results[index].row, value]);

// One browser for the whole file: starting one is the slow part.
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

describe(`the browser edition in ${engine}`, () => {
  let page;
  beforeEach(async () => {
    if (page) await page.close();
    page = await openPage(browser);
  });

  it("shows the title screen with its boxes and the prompt", async () => {
    const cells = await screenCells(page);
    assert.equal(rowText(cells, 2, 34, 12), "QUORVEL 3.01");
    assert.equal(rowText(cells, 3, 16, 47), "A Static Simulation of Cardiovascular Mechanics");
    assert.equal(rowText(cells, 21, 28, 23), "Press ENTER to continue");
    for (let row = 1; row <= 10; ++row) {
      const [fg, bg] = row <= 4 ? [white, red] : [lightCyan, blue];
      expectColours(cells, row, 13, lightGrey, black);
      expectColours(cells, row, 14, fg, bg);
      expectColours(cells, row, 67, fg, bg);
      expectColours(cells, row, 68, lightGrey, black);
    }
    expectColours(cells, 21, 28, yellow, black);
    assert.deepEqual(await pageErrors(page), []);
  });

  it("goes on at any key to the main screen with the default values in their columns", async () => {
    await pressAll(page, ["F1"]);
    const cells = await screenCells(page);
    const normal = normalValues();
    for (const { row, valueColumn, notebookColumn } of facts.parameters) {
      const shown = ` ${normal[facts.notebookColumns[notebookColumn - 1]]} `;
      assert.equal(rowText(cells, row, valueColumn, shown.length), shown, `row ${row}`);
    }
    for (const [row, value] of defaultResults)
      assert.equal(rowText(cells, row, facts.results[0].valueColumn, value.length), value, `row ${row}`);
    assert.equal(rowText(cells, 5, 25, 3), "=> ");
    assert.equal(rowText(cells, 3, 65, 2), "\u2500 ");
    expectColours(cells, 1, 1, white, magenta);
    expectColours(cells, 4, 55, yellow, black);
    await page.screenshot({ path: join(dirname(pagePath), `main-screen-${engine}.png`) });
  });

  it("refreshes both columns after a pass with .5 on the first row", async () => {
    await pressAll(page, ["Enter", ...passOf({ CL: ".5" })]);
    const cells = await screenCells(page);
    assert.equal(rowText(cells, 5, 18, 4), " .5 ");
    assert.equal(rowText(cells, 4, 55, 6), " 3808 ");
    assert.equal(rowText(cells, 5, 25, 3), "=> ");
  });

  it("leaves the entry unchanged when a key is refused", async () => {
    await pressAll(page, ["Enter", "1", "2"]);
    const before = await screenCells(page);
    await pressAll(page, ["a", "ArrowUp", "Ctrl+c"]);
    assert.deepEqual(await screenCells(page), before);
    assert.equal(rowText(before, 5, 28, 3), "12 ");
    await pressAll(page, passOf());
    assert.equal(rowText(await screenCells(page), 5, 18, 5), " 12  ");
  });

  it("clears the screen at * and says that the program has ended", async () => {
    await pressAll(page, ["Enter", "1", "2", "*"]);
    assert.equal(await hasEnded(page), true);
    const cells = await screenCells(page);
    for (let row = 1; row <= 25; ++row) assert.equal(rowText(cells, row), " ".repeat(80), `row ${row}`);
    expectColours(cells, 25, 80, yellow, black);
    const notice = await page.evaluate(() => {
      const element = document.getElementById("ended");
      return { hidden: element.hidden, text: element.textContent };
    });
    assert.equal(notice.hidden, false);
    assert.match(notice.text, /program has ended/);
  });

  it("reports a division by zero below the entries in light grey on black", async () => {
    await pressAll(page, ["Enter", ...passOf({ CAP: "10000000000" })]);
    assert.equal(await hasEnded(page), true);
    const cells = await screenCells(page);
    const report = "Error 11  at pgm-ctr: 20 ";
    const row = facts.parameters.at(-1).row + 1;
    assert.equal(rowText(cells, row, 1, report.length), report);
    for (let column = 1; column <= report.length; ++column) expectColours(cells, row, column, lightGrey, black);
    assert.equal(rowText(cells, 4, 55, 6), " 4828 ");
  });

  it("sounds refused keys as 800 Hz tones of 0.247 s, back to back, and rests the audio between", async (t) => {
    const tones = () => page.evaluate(() => window.tonesStarted);
    // The three refused keys all come while the context is starting.
    await page.evaluate(() => window.holdAudio());
    await pressAll(page, ["Enter", "a", "b", "c"]);
    await page.evaluate(() => window.releaseAudio());
    const sounded = await page.waitForFunction(() => window.tonesStarted.length >= 3, { timeout: 5000 }).then(
      () => true,
      () => false,
    );
    if (!sounded) {
      // With no sound device (Firefox here) the context never runs: the
      // tones wait for it, none is scheduled on a clock that stands still,
      // and it is given up (it costs the processor while the browser tries);
      // the next key makes another.
      assert.deepEqual(await page.evaluate(() => window.audioContexts.map((context) => context.currentTime)), [0]);
      assert.deepEqual(await tones(), [], "no tone scheduled while the audio clock stands still");
      await page.waitForFunction(() => window.audioContexts[0].state === "closed", { timeout: 10000 });
      await pressAll(page, ["d"]);
      assert.equal(await page.evaluate(() => window.audioContexts.length), 2);
      t.diagnostic(`the audio context never ran in ${engine} (no sound device?)`);
      return;
    }
    await page.waitForFunction(() => window.audioContexts[0].state === "suspended", { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.audioContexts.length), 1);
    await pressAll(page, ["d"]);
    await page.waitForFunction(() => window.tonesStarted.length >= 4, { timeout: 5000 });
    const played = await tones();
    assert.equal(played.length, 4);
    for (const [index, tone] of played.entries()) {
      assert.ok(Math.abs(tone.frequency - 800) < 1, `tone ${index} at ${tone.frequency} Hz`);
      assert.ok(Math.abs(tone.stop - tone.start - 0.247) < 0.001, `tone ${index} length`);
      assert.ok(tone.start >= tone.contextTime - 0.05, `tone ${index} scheduled while the audio clock runs`);
    }
    // The program asks for each tone once the one before has sounded, by its
    // own timer: one asked for before the last one's end, or within a timer's
    // jitter (50 ms) of it, starts exactly there; one asked for later (a
    // loaded machine's late timer) starts at once. Never two at once. The
    // fourth came after a rest, the context suspended.
    for (const index of [1, 2, 3]) assert.ok(played[index].start >= played[index - 1].stop, `tone ${index} starts after the one before`);
    for (const index of [1, 2]) {
      const [before, tone] = [played[index - 1], played[index]];
      const joined = tone.contextTime < before.stop + 0.05;
      assert.equal(tone.start, joined ? before.stop : tone.contextTime, `tone ${index}, asked for at ${tone.contextTime}`);
    }
  });

  // Refused keys that come faster than their tones can sound: of those that
  // come while the program waits for a place for their tones, 15 wait and the
  // rest are dropped, so the end comes as soon after a burst of any length:
  // once the queued tones (one sounding, 32 waiting, the one that waited) and
  // the 15 kept keys' have sounded. `*` is typed until it acts.
  const tonesAfterABurst = 1 + 32 + 1 + 15;
  const latest = tonesAfterABurst * 0.247 + 1;
  for (const [held, count, apart] of [
    ["a burst of 100 refused keys", 100, 0],
    ["a burst of 1,000 refused keys", 1000, 0],
    ["a key held down for 3 s", 90, 33],
  ])
    it(`ends as soon after ${held}`, async () => {
      await pressAll(page, ["Enter"]);
      const took = await page.evaluate(
        async (count, apart, limit) => {
          const { terminal } = window.quorvel;
          const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
          if (apart === 0) terminal.paste("a".repeat(count));
          for (let key = 0; apart > 0 && key < count; ++key) {
            terminal.paste("a");
            await pause(apart);
          }
          const released = performance.now();
          while (!window.quorvel.ended && performance.now() - released < limit) {
            terminal.paste("*");
            await pause(250);
          }
          return (performance.now() - released) / 1000;
        },
        count,
        apart,
        2 * latest * 1000,
      );
      assert.equal(await hasEnded(page), true);
      assert.ok(took < latest && took > latest - 3, `ended ${took} s after the last key`);
    });

  it("asks before it is left while a run is going, and not after its end", async () => {
    // What the browser does at a reload: it asks when the event is cancelled.
    const leaving = () =>
      page.evaluate(() => {
        const event = new Event("beforeunload", { cancelable: true });
        window.dispatchEvent(event);
        return event.defaultPrevented;
      });
    assert.equal(await leaving(), true, "at the title");
    await pressAll(page, ["Enter", "1"]);
    assert.equal(await leaving(), true, "in an entry");
    await pressAll(page, ["*"]);
    assert.equal(await leaving(), false, "after the end");
  });

  it("keeps to its Content-Security-Policy through a whole run", async () => {
    await pressAll(page, ["Enter", ...passOf({ CL: ".5" }), "a", "F1", "*"]);
    assert.equal(await hasEnded(page), true);
    await pressAll(page, ["Enter"]);
    assert.deepEqual(await page.evaluate(() => window.quorvel.refused), [], "nothing refused");
    // The policy is in force: the network is out of reach, and that is reported.
    const fetched = await page.evaluate(() => fetch("http://127.0.0.1:9/").then(() => "fetched", () => "refused"));
    assert.equal(fetched, "refused");
    await page.waitForFunction(() => window.quorvel.refused.length > 0, { timeout: 5000 });
    assert.match((await page.evaluate(() => window.quorvel.refused)).join("\n"), /^connect-src http:\/\/127\.0\.0\.1:9/);
  });

  it("runs no script but its own: none put into it, nor a handler", async () => {
    const ran = await page.evaluate(() => {
      window.injected = [];
      const script = document.createElement("script");
      script.textContent = "window.injected.push('script')";
      document.body.append(script);
      const button = document.createElement("button");
      button.setAttribute("onclick", "window.injected.push('handler')");
      document.body.append(button);
      button.click();
      return window.injected;
    });
    assert.deepEqual(ran, []);
    await page.waitForFunction(() => window.quorvel.refused.length >= 2, { timeout: 5000 });
    for (const refusal of await page.evaluate(() => window.quorvel.refused)) assert.match(refusal, /^script-src/);
  });

  it("takes a 1 MB paste as the program reads it, and still ends at *", async () => {
    await pressAll(page, ["Enter"]);
    // What the view hands over for a paste from the clipboard: one chunk.
    await page.evaluate(() => window.quorvel.terminal.input("1".repeat(1e6), true));
    await settled(page);
    assert.equal(rowText(await screenCells(page), 5, 28, 1), "1", "the paste was typed");
    await pressAll(page, ["*"]);
    assert.equal(await hasEnded(page), true);
    assert.equal(rowText(await screenCells(page), 25), " ".repeat(80));
    assert.deepEqual(await pageErrors(page), []);
  });

  it("says that the program has ended when it dies, and starts it again", async () => {
    await pressAll(page, ["Enter", "*"]);
    // The next runs die at the first input they take while window.dying.
    await page.evaluate(() => {
      const create = window.createQuorvel;
      window.createQuorvel = (module) => {
        const { takeInput } = module.page;
        module.page.takeInput = (...options) => {
          if (window.dying) throw new Error("the program dies");
          return takeInput(...options);
        };
        return create(module);
      };
      window.dying = true;
    });
    await page.click("#again");
    await settled(page);
    await press(page, "Enter");
    await page.waitForFunction(() => window.quorvel.ended, { timeout: 5000 });
    assert.equal(await page.evaluate(() => document.getElementById("ended").hidden), false);
    await page.evaluate(() => {
      window.dying = false;
    });
    await page.click("#again");
    await settled(page);
    await pressAll(page, ["Enter"]);
    assert.equal(rowText(await screenCells(page), 5, 25, 3), "=> ");
  });

  it("ends at the key after Ctrl+Break, keeping the picture, and starts again at a key", async () => {
    await pressAll(page, ["Enter"]);
    const before = await screenCells(page);
    await press(page, "Ctrl+Pause");
    await pressAll(page, ["1"]);
    assert.equal(await hasEnded(page), true);
    assert.deepEqual(await screenCells(page), before);
    await pressAll(page, ["Enter"]);
    assert.equal(await hasEnded(page), false);
    assert.equal(rowText(await screenCells(page), 21, 28, 23), "Press ENTER to continue");
    assert.equal(await page.evaluate(() => document.getElementById("ended").hidden), true);
  });
});

describe(`the page in ${engine}`, () => {
  let page;
  before(async () => {
    page = await openPage(browser);
  });
  after(async () => {
    await page.close();
  });

  it("has its character set declared first, a title, a language and the licence notices", async () => {
    // Browsers look for the declaration in the first 1024 bytes only.
    const start = readFileSync(pagePath).subarray(0, 1024).toString("latin1");
    assert.match(start, /<meta charset="utf-8">/);
    assert.match(await page.title(), /^QUORVEL 3\.01/);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    const about = await page.evaluate(() => document.getElementById("about").textContent);
    assert.match(about, /MIT licence/);
    assert.match(about, /xterm\.js/);
  });

  it("gives the keys to the program from the start, and again once tabbed back to", async () => {
    const focusInScreen = () => page.evaluate(() => document.getElementById("screen").contains(document.activeElement));
    assert.equal(await focusInScreen(), true, "keys go to the program from the start");
    await page.focus("#keys-toggle");
    // Past the help's link and the notebook's.
    for (let step = 0; step < 3; ++step) await page.keyboard.press("Tab");
    assert.equal(await focusInScreen(), true, "Tab leads from the toggle to the screen");
    await pressAll(page, ["Enter"]);
    assert.equal(rowText(await screenCells(page), 5, 25, 3), "=> ");
  });

  it("keeps its 80 x 25 cells and scales the screen to fit the window", async () => {
    for (const viewport of [{ width: 640, height: 480 }, { width: 1600, height: 1000 }]) {
      await page.setViewport(viewport);
      await new Promise((resolve) => setTimeout(resolve, 200));
      const shown = await page.evaluate(() => {
        const { cols, rows } = window.quorvel.terminal;
        const box = document.getElementById("screen").getBoundingClientRect();
        const room = { width: window.innerWidth, height: window.innerHeight };
        return { cols, rows, room, left: box.left, right: box.right, top: box.top, bottom: box.bottom };
      });
      assert.equal(shown.cols, 80);
      assert.equal(shown.rows, 25);
      const { width, height } = shown.room;
      assert.ok(shown.left >= 0 && shown.right <= width + 0.5, `width in ${width}`);
      assert.ok(shown.top >= 0 && shown.bottom <= height + 0.5, `height in ${height}`);
      const filled = Math.max((shown.right - shown.left) / width, (shown.bottom - shown.top) / height);
      assert.ok(filled > 0.75, `the screen fills ${filled} of the window ${width}x${height}`);
    }
  });

  it("starts a new run from its button once a run has ended", async () => {
    await pressAll(page, ["Enter", "*"]);
    assert.equal(await hasEnded(page), true);
    await page.click("#again");
    await settled(page);
    assert.equal(await hasEnded(page), false);
    assert.equal(rowText(await screenCells(page), 21, 28, 23), "Press ENTER to continue");
  });

  it("gives the program the keys typed while no control has focus, and leads back from the help", async () => {
    const focusInScreen = () => page.evaluate(() => document.getElementById("screen").contains(document.activeElement));
    // The help's link leaves the focus nowhere (chromium); "A" is a letter,
    // which the view takes from a keypress.
    await page.click("#help-link");
    await page.evaluate(() => document.activeElement.blur());
    await pressAll(page, ["A"]);
    assert.equal(rowText(await screenCells(page), 5, 25, 3), "=> ", "the title screen left at a key");
    assert.equal(await focusInScreen(), true);
    await page.evaluate(() => document.activeElement.blur());
    await pressAll(page, ["PageDown"]);
    assert.equal(await focusInScreen(), false, "a key that scrolls the page is the page's");
    await pressAll(page, ["5", "Backspace", "Enter"]);
    assert.equal(rowText(await screenCells(page), 6, 25, 3), "=> ", "Backspace and Enter reach the program");
    await page.evaluate(() => document.activeElement.blur());
    // Clicked in the page: the page may still be scrolling from the PageDown
    // above, and a driver's click at where the button was then misses it
    // (WebKit on a loaded machine).
    await page.evaluate(() => document.getElementById("help-back").click());
    const focused = await page
      .waitForFunction(() => document.getElementById("screen").contains(document.activeElement), { timeout: 5000 })
      .then(
        () => true,
        () => false,
      );
    assert.equal(focused, true, "the help's last button gives the focus to the screen");
  });
});
