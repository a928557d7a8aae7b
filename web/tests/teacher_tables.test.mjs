// "Tables for teachers" against the table program itself (QUORVEL_TABLE): for
// the README's examples and others, the table shown, its CSV and Markdown
// files and a sweep's chart byte for byte; for bad arguments, its error line.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { engine, launchBrowser, openPage } from "./browser.mjs";

const examples = [
  "CL=.5 VB=4500 RS=2",
  "--csv --sweep CL=.5:1.5:.25 --svg contractility.svg",
  "--csv CL=.5,VB=6000 CAP=10000000000",
  "--csv --decimal-comma --sweep RS=.5:3:.5",
  "--markdown --sweep CAP=570000000:630000000:10000000",
  "--help",
];
const refused = ["CL=abc", "--sweep CL=1:0:.5", "--decimal-comma CL=2"];
const formats = ["--csv", "--markdown", "--decimal-comma"];

// The table program run on the arguments in a folder of its own: what it
// prints, its status and, for a sweep, the chart it draws.
function tableProgram(argumentLine, format) {
  let words = argumentLine.split(" ");
  if (format) words = [format, ...words.filter((word) => !formats.includes(word) || (format === "--csv" && word === "--decimal-comma"))];
  const sweep = words.includes("--sweep");
  if (sweep && !words.includes("--svg")) words.push("--svg", "chart.svg");
  const folder = mkdtempSync(join(tmpdir(), "quorvel-table-"));
  try {
    const run = spawnSync(process.env.QUORVEL_TABLE, words, { cwd: folder, encoding: "utf8", maxBuffer: 1 << 28 });
    const chartFile = words[words.indexOf("--svg") + 1];
    return { out: run.stdout, err: run.stderr, status: run.status, chart: sweep && run.status === 0 ? readFileSync(join(folder, chartFile), "utf8") : "" };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The table made on the page for the arguments, and what each download gives.
async function pageTable(page, argumentLine) {
  return page.evaluate(async (argumentLine) => {
    document.getElementById("teacher-arguments").value = argumentLine;
    await window.quorvel.teacherTables.made();
    const make = URL.createObjectURL;
    const click = HTMLAnchorElement.prototype.click;
    const downloads = {};
    let blob;
    URL.createObjectURL = (object) => make((blob = object));
    HTMLAnchorElement.prototype.click = function () {
      downloads[this.download] = blob.text();
    };
    try {
      for (const id of ["teacher-csv", "teacher-markdown", "teacher-svg"]) {
        const button = document.getElementById(id);
        if (button.offsetParent === null) continue;  // not shown
        const before = Object.keys(downloads).length;
        button.click();
        while (Object.keys(downloads).length === before) await new Promise((resolve) => setTimeout(resolve, 10));
      }
      for (const name of Object.keys(downloads)) downloads[name] = await downloads[name];
    } finally {
      URL.createObjectURL = make;
      HTMLAnchorElement.prototype.click = click;
    }
    const output = document.getElementById("teacher-output");
    return { shown: output.textContent, refused: output.classList.contains("refused"), downloads };
  }, argumentLine);
}

describe(`tables for teachers in ${engine}`, () => {
  let browser, page;
  before(async () => {
    browser = await launchBrowser();
    page = await openPage(browser);
  });
  after(async () => {
    await browser?.close();
  });

  for (const example of examples)
    it(`gives what the table program gives: ${example}`, async () => {
      const program = tableProgram(example);
      assert.equal(program.status, 0, program.err);
      const shown = await pageTable(page, example);
      assert.equal(shown.shown, program.out);
      assert.equal(shown.refused, false);
      assert.equal(shown.downloads["table.csv"], tableProgram(example, "--csv").out);
      assert.equal(shown.downloads["table.md"], tableProgram(example, "--markdown").out);
      assert.equal(shown.downloads["table.svg"], example.includes("--sweep") ? program.chart : undefined);
    });

  it("takes what the table program takes at its limits, and goes on taking it", async () => {
    const sweep = "--csv --sweep CL=0:9999:1";
    const scenarios = Array.from({ length: 20000 }, (_, i) => `VB=${i}`).join(" ");
    for (const arguments_ of [sweep, scenarios, "--sweep VB=1:6000:1"]) {
      const program = tableProgram(arguments_);
      assert.equal(program.status, 0, program.err);
      const shown = await pageTable(page, arguments_);
      assert.equal(shown.refused, false, arguments_.slice(0, 40));
      assert.ok(shown.shown === program.out, `${arguments_.slice(0, 40)}: the table differs`);
      if (arguments_ === sweep) assert.ok(shown.downloads["table.csv"] === program.out, "the CSV differs");
    }
  });

  it("names a value of a megabyte, and a NUL, whole in the error line", async () => {
    // No command line holds either: the program's line for a shorter value, and for another character.
    // (WebKit's text fields hold at most 524,288 characters.)
    const [short, long] = ["1".repeat(100000), "1".repeat(engine === "webkit" ? 500000 : 1 << 20)];
    const cases = [
      [`CL=${long}`, tableProgram(`CL=${short}`).err.replace(short, long)],
      ["CL=.5\0RS=2", tableProgram("CL=.5xRS=2").err.replace("x", "\\0")],
    ];
    for (const [arguments_, line] of cases) {
      const shown = await pageTable(page, arguments_);
      assert.ok(shown.shown === line, `${shown.shown.length} characters: ${shown.shown.slice(0, 40)}`);
      assert.deepEqual({ ...shown, shown: "" }, { shown: "", refused: true, downloads: {} });
    }
  });

  it("takes the table away the moment a new one is asked for", async () => {
    await pageTable(page, "CL=.5");
    const state = await page.evaluate(() => {
      document.getElementById("teacher-arguments").value = "CL=2";
      document.getElementById("teacher-make").click();
      const output = document.getElementById("teacher-output");
      return { shown: output.textContent, downloads: document.getElementById("teacher-downloads").hidden };
    });
    assert.deepEqual(state, { shown: "", downloads: true });
  });

  it("says what the table program says of bad arguments, and offers no files", async () => {
    for (const arguments_ of refused) {
      const program = tableProgram(arguments_);
      assert.equal(program.status, 2, arguments_);
      assert.deepEqual(await pageTable(page, arguments_), { shown: program.err, refused: true, downloads: {} });
    }
  });
});
