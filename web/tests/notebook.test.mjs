// The notebook below the screen: its rows against the screen after every
// pass of the shared key scripts and against the terminal's notebook for the
// same keys, its download byte for byte, its rows kept over a reload where
// the engine keeps storage, and a new run's rows after the last one's.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { pathToFileURL } from "node:url";
import {
  downloaded, engine, hasEnded, launchBrowser, openPage, pagePath, press, pressAll, rowText, screenCells, settled,
} from "./browser.mjs";
import { keyScriptPath, readKeyScripts } from "./key_scripts.mjs";
import { normalCells, passOf, screenFacts } from "./screen_facts.mjs";

const scripts = readKeyScripts();
// The notebook's columns after Pass: the parameters, then the results, each at its row and column.
const { parameters, results: resultCells } = screenFacts();

// Each script's notebook file as the terminal program writes it.
function terminalNotebooks() {
  const folder = mkdtempSync(join(tmpdir(), "quorvel-notebooks-"));
  try {
    execFileSync(process.env.QUORVEL_SCRIPT_SCREENS, [keyScriptPath, join(folder, "screens.json"), folder], {
      stdio: ["ignore", "inherit", "inherit"],
    });
    const file = (name) => join(folder, `${name}.csv`);
    return Object.fromEntries(scripts.map(({ name }) => [name, existsSync(file(name)) ? readFileSync(file(name), "utf8") : ""]));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page with an empty notebook (emptied through its own buttons), the
// terminal view focused again for the keys.
async function pageWithEmptyNotebook(browser) {
  const page = await openPage(browser);
  await page.click("#notebook-clear");
  await page.click("#notebook-clear-yes");
  await page.evaluate(() => window.quorvel.terminal.focus());
  return page;
}

// The table as it shows: the header's cells, then each row's.
function tableRows(page) {
  return page.evaluate(async () => {
    await window.quorvel.notebook.shown();
    const table = document.getElementById("notebook-table");
    return [...table.rows].map((row) => [...row.cells].map((cell) => cell.textContent));
  });
}


// The page opened on `text` stored as an earlier page kept its notebook;
// null where the engine keeps no storage for a file:// page.
async function pageWithStored(browser, text) {
  const page = await pageWithEmptyNotebook(browser);
  await page.evaluate((text) => localStorage.setItem("quorvel-notebook", text), text);
  await page.reload();
  await settled(page);
  if (!(await page.evaluate(() => document.getElementById("notebook-unkept").hidden))) {
    await page.close();
    return null;
  }
  await page.evaluate(() => window.quorvel.terminal.focus());
  return page;
}

// The notebook's row count and its notes that show.
function notes(page) {
  return page.evaluate(async () => {
    await window.quorvel.notebook.shown();
    const shown = [...document.querySelectorAll("#notebook p:not([hidden])")].map((note) => note.id);
    return { rows: window.quorvel.notebook.rowCount, shown };
  });
}

// XPath on an SVG text, through xmllint (which also finds it well-formed).
function xpath(svg, expression) {
  const folder = mkdtempSync(join(tmpdir(), "quorvel-chart-"));
  try {
    writeFileSync(join(folder, "chart.svg"), svg);
    return execFileSync("xmllint", ["--xpath", expression, join(folder, "chart.svg")], { encoding: "utf8" }).trim();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// A row's cells against the screen that shows its pass: the parameters in
// their column, the results in theirs or, for a failed pass, the error line.
function expectRowShown(row, cells, what) {
  const word = (line, column) => rowText(cells, line, column, 24).trim().split(/\s+/)[0];
  for (const { row: line, valueColumn, notebookColumn } of parameters)
    assert.equal(row[notebookColumn - 1], word(line, valueColumn), `${what}: row ${line}`);
  const results = resultCells.map(({ notebookColumn }) => row[notebookColumn - 1]);
  if (results[0].startsWith("Error")) {
    const screen = cells.map((_, line) => rowText(cells, line + 1)).join("\n");
    assert.ok(screen.includes(results[0]), `${what}: the screen shows ${results[0]}`);
  } else resultCells.forEach(({ row: line, valueColumn }, index) => assert.equal(results[index], word(line, valueColumn), `${what}: row ${line}`));
}

describe(`the notebook in ${engine}`, () => {
  let browser, notebooks;
  before(async () => {
    notebooks = terminalNotebooks();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  for (const script of scripts) {
    it(`notes each pass as the screen shows it and as the terminal does: ${script.name}`, async () => {
      const page = await pageWithEmptyNotebook(browser);
      let rows = await tableRows(page);
      for (const [count, key] of script.keys.entries()) {
        if (await hasEnded(page)) break;
        await press(page, key);
        await settled(page);
        const now = await tableRows(page);
        if (now.length > rows.length && !(await hasEnded(page)))
          expectRowShown(now.at(-1), await screenCells(page), `after key ${count + 1}`);
        rows = now;
      }
      const expected = notebooks[script.name];
      const records = expected === "" ? 0 : expected.split("\r\n").length - 2;
      assert.equal(rows.length - 1, records, "one table row per record");
      if (expected) {
        await page.evaluate(() => (document.getElementById("notebook-decimal").value = "point"));
        assert.deepEqual(await downloaded(page), { name: "notebook.csv", text: expected });
      }
      await page.close();
    });
  }

  it("keeps its rows over a reload where storage is kept, and a new run's rows follow", async () => {
    const page = await pageWithEmptyNotebook(browser);
    await pressAll(page, ["Enter", ...passOf({ CL: ".5" }), "*"]);
    const before = await tableRows(page);
    assert.deepEqual(before.slice(1).map((row) => row.slice(0, 2)), [["0", "1"], ["1", ".5"]]);
    await page.reload();
    await settled(page);
    const kept = await page.evaluate(() => document.getElementById("notebook-unkept").hidden);
    assert.deepEqual(await tableRows(page), kept ? before : before.slice(0, 1), kept ? "kept" : "said to be unkept");
    if (engine !== "webkit") assert.ok(kept, `${engine} keeps the notebook of a file:// page`);
    await page.evaluate(() => window.quorvel.terminal.focus());
    await pressAll(page, ["Enter", ...passOf({ CL: "2" }), "*"]);
    await page.click("#again");
    await page.evaluate(() => window.quorvel.terminal.focus());
    await pressAll(page, ["Enter"]);
    const after = await tableRows(page);
    const passes = after.slice(1).map((row) => row.slice(0, 2));
    assert.deepEqual(passes, [...(kept ? [["0", "1"], ["1", ".5"]] : []), ["0", "1"], ["1", "2"], ["0", "1"]]);
    await page.close();
  });

  it("hands out the comma form when it is chosen", async () => {
    const page = await pageWithEmptyNotebook(browser);
    await pressAll(page, ["Enter", ...passOf({ CL: ".5" })]);
    await page.evaluate(() => (document.getElementById("notebook-decimal").value = "point"));
    const { text: point } = await downloaded(page);
    await page.evaluate(() => (document.getElementById("notebook-decimal").value = "comma"));
    const { text } = await downloaded(page);
    // Every cell of the point form, with a comma for its point, quoted where
    // it holds one, and the two passes' own cells.
    const records = (csv, separator) => csv.split("\r\n").slice(1, -1).map((line) => line.split(separator));
    const commaCell = (cell) => (cell.includes(".") ? `"${cell.replace(".", ",")}"` : cell);
    assert.deepEqual(records(text, ";"), records(point, ",").map((record) => record.map(commaCell)));
    const { notebookColumns } = screenFacts();
    const cells = (record) => ["LEFT VENTR. (CL)", "CARDIAC OUTPUT", "VENOUS PRESSURE (SYSTEMIC)"].map(
      (label) => record[notebookColumns.indexOf(label)]);
    assert.deepEqual(records(text, ";").map(cells), [["1", "4828", '"5,3"'], ['",5"', "3808", '"4,3"']]);
    assert.ok(text.endsWith("\r\n"));
    await page.close();
  });

  it("works for the open page where storage is refused, and says so once", { skip: engine === "webkit" }, async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("refused", "SecurityError");
        },
      });
    });
    await page.goto(pathToFileURL(pagePath).href);
    await settled(page);
    await pressAll(page, ["Enter", ...passOf({ CL: "2" })]);
    assert.deepEqual((await tableRows(page)).slice(1).map((row) => row.slice(0, 2)), [["0", "1"], ["1", "2"]]);
    const notes = await page.evaluate(() => [...document.querySelectorAll("#notebook-unkept")].map((note) => note.hidden));
    assert.deepEqual(notes, [false]);
    await page.close();
  });

  it("draws its chart with one point per row shown, across the axis chosen", async () => {
    const page = await pageWithEmptyNotebook(browser);
    // Three passes (CL .5, 1.5 and 2); the last one's computation fails.
    await pressAll(page, ["Enter", ...passOf({ CL: ".5" }), ...passOf({ CL: "1.5" }), ...passOf({ CL: "2", CAP: "10000000000" })]);
    const panels = "//*[local-name()='g'][@class='panel']";
    let { name, text } = await downloaded(page, "chart-download");
    assert.equal(name, "notebook.svg");
    assert.equal(xpath(text, `count(${panels})`), "7");
    assert.equal(xpath(text, `count(${panels}[1]/*[local-name()='circle'])`), "3", "the failed pass a gap");
    await page.evaluate(() => {
      for (const [id, value] of [["chart-across", "1"], ["chart-show", "3"]]) {
        const select = document.getElementById(id);
        select.value = value;
        select.dispatchEvent(new Event("change"));
      }
    });
    await page.evaluate(() => window.quorvel.notebook.shown());
    ({ text } = await downloaded(page, "chart-download"));
    assert.equal(xpath(text, `string(${panels}/*[local-name()='text'])`), "VENOUS PRESSURE (SYSTEMIC)");
    assert.equal(xpath(text, `count(${panels}/*[local-name()='circle'])`), "3");
    const shown = await page.evaluate(() => document.querySelectorAll("#notebook-chart svg .panel circle").length);
    assert.equal(shown, 3, "the page shows the chart it hands out");
    await page.close();
  });

  it("draws a line per setting, as the table program draws the notebook's file", async () => {
    const page = await pageWithEmptyNotebook(browser);
    // CL 1, .5 and 1.5 at RS=1, then at RS=2: six rows of one run.
    const passes = [{ CL: ".5" }, { CL: "1.5" }, { CL: "1", RS: "2" }, { CL: ".5" }, { CL: "1.5" }].flatMap((entries) => passOf(entries));
    await pressAll(page, ["Enter", ...passes]);
    const chartAcross = async (across) => {
      await page.evaluate((across) => {
        const select = document.getElementById("chart-across");
        select.value = across;
        select.dispatchEvent(new Event("change"));
      }, across);
      await page.evaluate(() => window.quorvel.notebook.shown());
      return (await downloaded(page, "chart-download")).text;
    };
    const lines = (svg) => xpath(svg, "count((//*[local-name()='g'][@class='panel'])[1]/*[@class='steps'])");
    const svg = await chartAcross("1");
    assert.equal(lines(svg), "2");
    const key = "/*/*[local-name()='text'][preceding-sibling::*[1][local-name()='polygon' or local-name()='circle']]";
    assert.equal(xpath(svg, `concat(string((${key})[1]), '|', string((${key})[2]))`), "RS=1|RS=2");
    assert.equal(lines(await chartAcross("0")), "1", "across the Pass, the one run's line");
    const folder = mkdtempSync(join(tmpdir(), "quorvel-notebook-chart-"));
    try {
      await page.evaluate(() => (document.getElementById("notebook-decimal").value = "comma"));
      writeFileSync(join(folder, "lab1.csv"), (await downloaded(page)).text);
      execFileSync(process.env.QUORVEL_TABLE, ["--notebook", "lab1.csv", "--across", "CL", "--svg", "lab1.svg"], { cwd: folder });
      assert.equal(readFileSync(join(folder, "lab1.svg"), "utf8"), svg, "the table program's chart, byte for byte");
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
    await page.close();
  });

  // The WebKit driver here drives one window at a time.
  it("is one notebook for the pages open in the same browser", { skip: engine === "webkit" }, async () => {
    const first = await pageWithEmptyNotebook(browser);
    const second = await openPage(browser);
    await first.evaluate(() => window.quorvel.terminal.focus());
    await pressAll(first, ["Enter", ...passOf({ CL: ".5" })]);
    const rows = await tableRows(first);
    assert.equal(rows.length, 3);
    // Where storage is refused, each page has a notebook of its own.
    if (await first.evaluate(() => document.getElementById("notebook-unkept").hidden)) {
      await second.waitForFunction(() => document.getElementById("notebook-table").rows.length === 3);
      assert.deepEqual(await tableRows(second), rows);
    }
    await first.close();
    await second.close();
  });

  it("is a link's jump away from the screen, the link counting the rows as the chart does", async () => {
    const page = await openPage(browser, { width: 1366, height: 768 });
    await page.click("#notebook-clear");
    await page.click("#notebook-clear-yes");
    const seen = () =>
      page.evaluate(async () => {
        await window.quorvel.notebook.shown();
        const link = document.getElementById("notebook-link");
        const subtitle = document.querySelectorAll("#notebook-chart svg > text")[1].textContent;
        return {
          link: link.textContent,
          rows: document.getElementById("notebook-table").tBodies[0].rows.length,
          subtitle,
          linkInSight: link.getBoundingClientRect().bottom <= window.innerHeight,
        };
      });
    assert.deepEqual(await seen(), { link: "Notebook (0 rows)", rows: 0, subtitle: "0 rows", linkInSight: true });
    await page.evaluate(() => window.quorvel.terminal.focus());
    await pressAll(page, ["Enter"]);
    assert.deepEqual(await seen(), { link: "Notebook (1 row)", rows: 1, subtitle: "1 row", linkInSight: true });
    await pressAll(page, passOf({ CL: ".5" }));
    assert.deepEqual(await seen(), { link: "Notebook (2 rows)", rows: 2, subtitle: "2 rows", linkInSight: true });
    await page.click("#notebook-link");
    await page.waitForFunction(() => Math.abs(document.getElementById("notebook").getBoundingClientRect().top) < 2);
    assert.equal(await page.evaluate(() => location.hash), "#notebook");
    await page.close();
  });

  // The first pass's row of a run, as the program writes it.
  const header = () => Object.values(notebooks).find(Boolean).split("\r\n")[0];
  const firstRow = ["0", ...normalCells()].join(",");

  it("keeps the good stored rows, says how many were left out, and hands out no formula", async (t) => {
    const good = [firstRow, firstRow.replace("0,1", "1,-.5"), firstRow.replace("0,1", "2,-5E-002")];
    const bad = ['3,"open', "4,a\"b", "5,\u0001", "=HYPERLINK(1)", firstRow.replace("0,1", "6,-A1"),
      firstRow.replace("0,1", "7,@SUM(A1)"), firstRow.replace("0,1", "8,=1+1")];
    const lines = [header(), good[0], bad[0], good[1], ...bad.slice(1), good[2]];
    const page = await pageWithStored(browser, lines.join("\n") + "\r\n");
    if (!page) return t.skip("no storage kept for a file:// page");
    assert.deepEqual(await notes(page), { rows: 3, shown: ["notebook-left-out"] });
    assert.match(await page.evaluate(() => document.getElementById("notebook-left-out").textContent), /^7 stored rows/);
    assert.deepEqual((await tableRows(page)).slice(1).map((row) => row[1]), ["1", "-.5", "-5E-002"]);
    await page.evaluate(() => (document.getElementById("notebook-decimal").value = "point"));
    assert.equal((await downloaded(page)).text, [header(), ...good, ""].join("\r\n"));
    await page.close();
  });

  it("opens with 50,000 stored rows, notes a new one and hands out all", async (t) => {
    const rows = Array.from({ length: 50000 }, (_, pass) => firstRow.replace(/^0/, pass));
    const page = await pageWithStored(browser, [header(), ...rows, ""].join("\r\n"));
    if (!page) return t.skip("no storage kept for a file:// page");
    assert.deepEqual(await notes(page), { rows: 50000, shown: ["notebook-part"] });
    await pressAll(page, ["Enter"]);
    assert.deepEqual(await notes(page), { rows: 50001, shown: ["notebook-part"] });
    const shown = await tableRows(page);
    assert.deepEqual([shown.length, shown[1][0], shown.at(-2)[0], shown.at(-1)[0]], [501, "49501", "49999", "0"]);
    const lines = (await downloaded(page)).text.split("\r\n");
    assert.deepEqual([lines.length, lines[1].split(/[,;]/)[0], lines.at(-2).split(/[,;]/)[0]], [50003, "0", "0"]);
    await page.close();
  });

  it("says when storage is full and offers the file, and New notebook hands the rows out first", async (t) => {
    const page = await pageWithEmptyNotebook(browser);
    // Storage filled up to the last few characters.
    const filled = await page.evaluate(() => {
      try {
        localStorage.setItem("probe", "x");
        localStorage.removeItem("probe");
      } catch {
        return false;
      }
      let count = 0;
      for (let size = 1 << 20; size >= 1; size >>= 2) {
        try {
          for (;;) localStorage.setItem(`filler-${count++}`, "x".repeat(size));
        } catch {
          --count;
        }
      }
      return true;
    });
    if (!filled) {
      t.skip("no storage for a file:// page");
      return page.close();
    }
    await pressAll(page, ["Enter", ...passOf({ CL: "2" })]);
    assert.deepEqual(await notes(page), { rows: 2, shown: ["notebook-full"] });
    await page.evaluate(() => (document.getElementById("notebook-decimal").value = "point"));
    const { text } = await downloaded(page, "notebook-full-csv");
    assert.deepEqual(text.split("\r\n").slice(1).map((line) => line.split(",")[1]), ["1", "2", undefined]);
    await page.evaluate(() => {
      for (const key of Object.keys(localStorage)) if (key.startsWith("filler-")) localStorage.removeItem(key);
    });
    assert.deepEqual(await downloaded(page, "notebook-new"), { name: "notebook.csv", text });
    assert.deepEqual(await notes(page), { rows: 0, shown: ["notebook-renewed"] });
    await page.evaluate(() => window.quorvel.terminal.focus());
    await pressAll(page, passOf());
    assert.deepEqual(await notes(page), { rows: 1, shown: ["notebook-renewed"] });
    await page.reload();
    await settled(page);
    assert.equal((await notes(page)).rows, 1, "kept once there is room");
    await page.close();
  });

  // The WebKit driver here drives one window at a time.
  it("loses no row of two pages adding rows at once", { skip: engine === "webkit" }, async () => {
    const first = await pageWithEmptyNotebook(browser);
    const second = await openPage(browser);
    // A row at the first key and at the end of each of ten passes: eleven each.
    const keys = ["Enter", ...Array.from({ length: 10 }, () => passOf()).flat()];
    await Promise.all([first, second].map((page) => page.evaluate(() => window.quorvel.terminal.focus())));
    await Promise.all([pressAll(first, keys), pressAll(second, keys)]);
    const count = () => document.getElementById("notebook-table").tBodies[0].rows.length === 22;
    // Polled by a timer: a page behind another draws no frames.
    for (const page of [first, second]) await page.waitForFunction(count, { timeout: 20000, polling: 100 });
    await first.reload();
    await settled(first);
    if (await first.evaluate(() => document.getElementById("notebook-unkept").hidden))
      assert.equal((await tableRows(first)).length, 23, "kept");
    await first.close();
    await second.close();
  });

  it("asks before it clears the notebook", async () => {
    const page = await pageWithEmptyNotebook(browser);
    await pressAll(page, ["Enter"]);
    await page.click("#notebook-clear");
    assert.equal(await page.evaluate(() => document.getElementById("notebook-confirm").hidden), false);
    await page.click("#notebook-clear-no");
    assert.equal((await tableRows(page)).length, 2, "kept at Keep");
    await page.click("#notebook-clear");
    await page.click("#notebook-clear-yes");
    assert.equal((await tableRows(page)).length, 1, "cleared at Clear");
    await page.close();
  });
});
