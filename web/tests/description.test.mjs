// The screen as a screen reader has it: every parameter and every result,
// each named with the screen's digits, in Chromium's accessibility
// tree after every pass of the shared key scripts (and from the DOM in every
// engine), and the sentences of the live regions after each kind of change.
// Where the values stand comes from the program's own facts, as the table
// program prints them (--facts).
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { engine, launchBrowser, openPage, press, pressAll, rowText, screenCells, settled } from "./browser.mjs";
import { readKeyScripts } from "./key_scripts.mjs";
import { passOf, restFrom, screenFacts } from "./screen_facts.mjs";

const facts = screenFacts();
// Named with the circulation where a label stands in both, as the notebook's header does.
const named = (rows) =>
  rows.map((row) => ({
    ...row,
    name: rows.filter((other) => other.label === row.label).length > 1 ? `${row.section} ${row.label}` : row.label,
  }));
const parameters = named(facts.parameters);
const results = named(facts.results);

// The row the marker stands at (an index of the parameters), or -1.
const markerAt = (cells) => parameters.findIndex((row) => rowText(cells, row.row, facts.markerColumn, 1) !== " ");
// The lists a listener must hear for these cells, just after a pass (the
// first row being entered, nothing typed yet).
function expectedLists(cells) {
  const item = (row, value) => `${row.name} ${value.trim()}`;
  return {
    parameters: parameters.map((row, index) => {
      const value = rowText(cells, row.row, row.valueColumn, facts.markerColumn - row.valueColumn);
      return item(row, value) + (index === 0 ? ", being entered" : "");
    }),
    results: results.map((row) => item(row, rowText(cells, row.row, row.valueColumn))),
  };
}

// The description's lists and the live regions' sentences, from the DOM.
function described(page) {
  return page.evaluate(() => {
    const texts = (selector) => [...document.querySelectorAll(selector)].map((element) => element.textContent);
    return {
      parameters: texts("#screen-parameters li"),
      results: texts("#screen-results li"),
      current: texts("#screen-parameters li[aria-current]"),
      news: texts("#screen-news p"),
      alert: texts("#screen-alert p"),
    };
  });
}

// The same lists as chromium gives a screen reader: its lists named
// Parameters and Results, each item's text.
async function listsInAccessibilityTree(page) {
  const session = await page.createCDPSession();
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  await session.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const children = (node) => (node.childIds ?? []).map((id) => byId.get(id)).filter(Boolean);
  const text = (node) =>
    node.role?.value === "StaticText" ? node.name.value : children(node).map(text).join("");
  const list = (name) => {
    const found = nodes.filter((node) => !node.ignored && node.role?.value === "list" && node.name?.value === name);
    assert.equal(found.length, 1, `one list named ${name}`);
    return children(found[0]).filter((node) => node.role?.value === "listitem").map(text);
  };
  return { parameters: list("Parameters"), results: list("Results") };
}

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

describe(`the screen described for a screen reader in ${engine}`, () => {
  it("names every parameter and result with the screen's digits after each pass of the key scripts", async () => {
    // Chromium's accessibility tree for every script; the DOM elsewhere, up to the first pass.
    const everyPass = engine === "chromium";
    let passes = 0;
    for (const script of readKeyScripts()) {
      if (!everyPass && passes > 0) break;
      const page = await openPage(browser);
      let marker = -1;
      for (const key of script.keys) {
        await press(page, key);
        await settled(page);
        const cells = await screenCells(page);
        const now = markerAt(cells);
        if (marker === parameters.length - 1 && now === 0) {
          const lists = engine === "chromium" ? await listsInAccessibilityTree(page) : await described(page);
          const { parameters: heard, results: told } = lists;
          assert.deepEqual({ parameters: heard, results: told }, expectedLists(cells), `${script.name}, pass ${++passes}`);
        }
        marker = now;
      }
      await page.close();
    }
    assert.ok(passes >= (everyPass ? 2 : 1), `${passes} passes checked`);
  });

  it("says what each key changed, politely, and an error at once", async () => {
    const page = await openPage(browser);
    const row = (name, value) => `${name}, now ${value}: type a value and press Enter`;
    const cases = [
      ["the title", [], ["Press ENTER to continue"]],
      ["the first row", ["Enter"], [row("LEFT VENTR.", "1")]],
      ["the next row", ["1", ".", "5", "Enter"], [row("RIGHT VENTR.", "1")]],
      [
        "a pass",
        restFrom("CR"),
        [
          "CARDIAC OUTPUT 5302, was 4828",
          "SYSTEMIC VOLUME 4452, was 4086",
          "SYSTEMIC ARTERIAL PRESSURE 101, was 92",
          "SYSTEMIC VENOUS PRESSURE 5.8, was 5.3",
          "PULMONARY VOLUME 1047, was 1413",
          "PULMONARY ARTERIAL PRESSURE 15, was 15.3",
          "PULMONARY VENOUS PRESSURE 3.4, was 4.6",
          row("LEFT VENTR.", "1.5"),
        ],
      ],
      ["a pass that changes nothing", passOf(), ["No result changed", row("LEFT VENTR.", "1.5")]],
      ["typing", ["2"], ["No result changed", row("LEFT VENTR.", "1.5")]],
    ];
    for (const [what, keys, news] of cases) {
      await pressAll(page, keys);
      assert.deepEqual((await described(page)).news, news, what);
    }
    assert.deepEqual((await described(page)).current, ["LEFT VENTR. 1.5, being entered: 2"]);
    await pressAll(page, ["Backspace", ...passOf({ CAP: "10000000000" })]);
    const error = await described(page);
    assert.deepEqual([error.alert, error.news], [["Error 11 at pgm-ctr: 20"], ["The program has ended"]], "an error");
    // A new run says its title again, and nothing of the last run's error.
    await pressAll(page, ["Enter"]);
    assert.deepEqual(await described(page), { parameters: [], results: [], current: [], news: ["Press ENTER to continue"], alert: [] });
    await pressAll(page, ["Enter", "*"]);
    assert.deepEqual((await described(page)).news, ["The program has ended"], "the end at *");
    const regions = await page.evaluate(() => ({
      news: document.getElementById("screen-news").getAttribute("aria-live"),
      alert: document.getElementById("screen-alert").getAttribute("role"),
    }));
    assert.deepEqual(regions, { news: "polite", alert: "alert" });
    await page.close();
  });
});
