// The page for every student, in chromium (whose DevTools protocol emulates
// zoom, forced colours and print): no rule of WCAG 2.2 A and AA that axe-core
// checks broken in any state of a run; the screen's text growing with the
// browser's zoom while the rest reflows; the notebook printed whole on A4
// and Letter.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { launchBrowser, openPage, pressAll } from "./browser.mjs";
import { passOf, screenFacts } from "./screen_facts.mjs";

const axeSource = readFileSync(new URL("../node_modules/axe-core/axe.min.js", import.meta.url), "utf8");
const wcagTags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa"];
// Two passes, the second changing the first row: the notebook's three rows.
const twoPasses = ["Enter", ...passOf(), ...passOf({ CL: "1.5" })];

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// axe-core's violations of the WCAG rules, each as "rule: the elements".
// In forced colours the browser paints the system's colours, and axe-core
// reads the page's own (-webkit-text-fill-color, which chromium does not
// force): contrast is left to the other states there.
async function violations(page, { forcedColours = false } = {}) {
  await page.evaluate(axeSource);
  return page.evaluate(
    async (tags, forcedColours) => {
      const rules = forcedColours ? { "color-contrast": { enabled: false } } : {};
      const { violations } = await window.axe.run(document, { runOnly: { type: "tag", values: tags }, rules });
      return violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(" ")).join(", ")}`);
    },
    wcagTags,
    forcedColours,
  );
}

// The screen's cell as the display draws it, in device pixels.
function cellInDevicePixels(page) {
  return page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return { width: (box.width / 80) * devicePixelRatio, height: (box.height / 25) * devicePixelRatio };
  });
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 300));

// The system's colours forced on the page (puppeteer's own call knows no
// forced-colors), or not, through a session kept open: its end would end them.
async function forceColours(page, active = true) {
  page.mediaSession ??= await page.createCDPSession();
  const features = [{ name: "forced-colors", value: active ? "active" : "none" }];
  await page.mediaSession.send("Emulation.setEmulatedMedia", { features });
}

describe("the page for every student", () => {
  it("breaks no WCAG 2.2 A or AA rule in any state of a run", async () => {
    const states = [
      ["title", []],
      ["entry", ["Enter", "1"]],
      ["after a pass", ["Enter", ...passOf()]],
      ["error", ["Enter", ...passOf({ CAP: "10000000000" })]],
      ["ended", ["Enter", "*"]],
    ];
    for (const [state, keys] of states) {
      const page = await openPage(browser);
      await pressAll(page, keys);
      assert.deepEqual(await violations(page), [], state);
      await page.close();
    }
    const page = await openPage(browser);
    await pressAll(page, twoPasses);
    await page.evaluate(() => window.quorvel.notebook.shown());
    assert.deepEqual(await violations(page), [], "notebook with rows");
    await page.evaluate(async (text) => {
      const field = document.getElementById("worksheet-file");
      const files = new DataTransfer();
      files.items.add(new File([text], "worksheet.txt"));
      field.files = files.files;
      field.dispatchEvent(new Event("change"));
      while (!document.getElementById("worksheet-title").textContent) await new Promise((resolve) => setTimeout(resolve, 10));
      await window.quorvel.worksheet.shown();
      document.getElementById("worksheet-link-make").click();
      while (!document.getElementById("worksheet-link").value) await new Promise((resolve) => setTimeout(resolve, 10));
      document.getElementById("teacher-tables").open = true;
      document.getElementById("class-worksheet-page").click();
      await window.quorvel.classCheck.checked();
    }, readFileSync(new URL("../../examples/left-ventricle-worksheet.txt", import.meta.url), "utf8"));
    assert.deepEqual(await violations(page), [], "worksheet open, a task done, its link made, the class checked");
    await page.evaluate(() => {
      document.getElementById("help").open = true;
    });
    assert.deepEqual(await violations(page), [], "help open");
    await forceColours(page);
    assert.deepEqual(await violations(page, { forcedColours: true }), [], "forced colours");
    await forceColours(page, false);
    await page.setViewport({ width: 512, height: 360, deviceScaleFactor: 2 });
    await settle();
    assert.deepEqual(await violations(page), [], "200 % zoom");
    await page.close();
  });

  it("keeps the screen and the focus legible in forced colours", async () => {
    const page = await openPage(browser);
    await forceColours(page);
    const shown = await page.evaluate(() => {
      const style = (id) => getComputedStyle(document.getElementById(id));
      const frame = style("frame");
      return {
        forced: matchMedia("(forced-colors: active)").matches,
        ring: { style: frame.outlineStyle, width: frame.outlineWidth, colour: frame.outlineColor },
        page: style("app").backgroundColor,
        text: getComputedStyle(document.body).color,
        cells: [...new Set([...document.querySelectorAll(".xterm-rows span")].map((span) => getComputedStyle(span).color))],
      };
    });
    assert.equal(shown.forced, true);
    assert.deepEqual(shown.cells, [shown.text], "the screen's text in the system's colour");
    assert.deepEqual({ ...shown.ring, colour: undefined }, { style: "solid", width: "2px", colour: undefined }, "the screen's ring");
    assert.notEqual(shown.ring.colour, shown.page, "the ring against the page");
    await page.close();
  });

  it("grows the screen's text with the browser's zoom, scrolled in its frame, the page reflowed", async () => {
    // The browser's zoom of 200 %: the window in CSS px halved, twice the device pixels to each.
    for (const { width, height } of [{ width: 1280, height: 900 }, { width: 1366, height: 768 }]) {
      const page = await openPage(browser, { width, height });
      const normal = await cellInDevicePixels(page);
      await page.setViewport({ width: width / 2, height: height / 2, deviceScaleFactor: 2 });
      await settle();
      const zoomed = await cellInDevicePixels(page);
      const growth = Math.min(zoomed.width / normal.width, zoomed.height / normal.height);
      assert.ok(growth >= 1.8, `${width}x${height}: cells of ${normal.width} px grow ${growth} times`);
      await page.close();
    }
    // Down to 320 CSS px across (1280 px at 400 %), with the notebook's rows and the help open.
    const page = await openPage(browser, { width: 320, height: 225, deviceScaleFactor: 4 });
    await pressAll(page, twoPasses);
    await page.evaluate(() => {
      document.getElementById("help").open = true;
      document.getElementById("teacher-tables").open = true;
    });
    await settle();
    const shown = await page.evaluate(() => {
      const frame = document.getElementById("frame");
      return {
        page: document.documentElement.scrollWidth,
        window: document.documentElement.clientWidth,
        frameScrolls: frame.scrollWidth > frame.clientWidth,
        frameWithin: frame.getBoundingClientRect().height <= window.innerHeight + 0.5,
      };
    });
    assert.ok(shown.page <= shown.window, `the page is ${shown.page} px across in ${shown.window}`);
    assert.equal(shown.frameScrolls, true, "the screen scrolls in its frame");
    assert.equal(shown.frameWithin, true, "the frame is no taller than the window");
    await page.close();
  });

  it("prints every column of the notebook, and the chart, on A4 and Letter", async () => {
    const page = await openPage(browser);
    // The rows of this test alone, whatever other tests left in the browser's storage.
    await page.click("#notebook-clear");
    await page.click("#notebook-clear-yes");
    await page.evaluate(() => window.quorvel.terminal.focus());
    await pressAll(page, twoPasses);
    const { headers, lastColumn } = await page.evaluate(async () => {
      await window.quorvel.notebook.shown();
      const rows = [...document.getElementById("notebook-table").rows].map((row) => [...row.cells].map((cell) => cell.textContent));
      return { headers: rows[0], lastColumn: rows.slice(1).map((row) => row.at(-1)) };
    });
    assert.equal(headers.length, screenFacts().notebookColumns.length);
    const folder = mkdtempSync(join(tmpdir(), "quorvel-print-"));
    try {
      for (const format of ["A4", "Letter"]) {
        // Chromium's default margins, about 1 cm.
        const pdf = await page.pdf({ format, margin: { top: "1cm", right: "1cm", bottom: "1cm", left: "1cm" } });
        const file = join(folder, `${format}.pdf`);
        writeFileSync(file, pdf);
        // The table on the first page, the chart on the second.
        const pageText = (number) =>
          execFileSync("pdftotext", ["-f", number, "-l", number, file, "-"], { encoding: "utf8" }).split(/\s+/);
        const [table, chart] = [pageText("1"), pageText("2")];
        for (const header of headers) assert.ok(table.join(" ").includes(header), `${format}: the column ${header}`);
        const count = (words, value) => words.filter((word) => word === value).length;
        for (const value of lastColumn)
          assert.ok(count(table, value) >= count(lastColumn, value), `${format}: the last column's ${value}`);
        assert.match(chart.join(" "), /the notebook's results against Pass/, `${format}: the chart`);
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
    await page.close();
  });
});
