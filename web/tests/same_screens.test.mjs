// The same keys give the same screens in the browser and on a terminal: every
// shared key script is typed into both, and the screens after every key are
// compared cell by cell (character, foreground, background) for as long as
// the program runs. The terminal's screens come from the terminal test
// harness (quorvel_script_screens, named by QUORVEL_SCRIPT_SCREENS).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { hasEnded, launchBrowser, openPage, press, screenCells, settled } from "./browser.mjs";
import { keyScriptPath, readKeyScripts } from "./key_scripts.mjs";

const scripts = readKeyScripts();

function terminalScreens() {
  const tool = process.env.QUORVEL_SCRIPT_SCREENS;
  if (!tool) throw new Error("QUORVEL_SCRIPT_SCREENS names no terminal tool");
  const folder = mkdtempSync(join(tmpdir(), "quorvel-screens-"));
  try {
    const output = join(folder, "screens.json");
    execFileSync(tool, [keyScriptPath, output], { stdio: ["ignore", "inherit", "inherit"] });
    return JSON.parse(readFileSync(output, "utf8"));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The browser's screens in the terminal tool's form: one entry for the start
// and one per key, up to the end of the run.
async function browserScreens(browser, keys) {
  const page = await openPage(browser);
  const screens = [];
  for (let count = 0; count <= keys.length; ++count) {
    if (count > 0) {
      await press(page, keys[count - 1]);
      await settled(page);
    }
    if (await hasEnded(page)) {
      screens.push({ ended: true });
      break;
    }
    const cells = await screenCells(page);
    screens.push({ ended: false, rows: cells.map((row) => row.map((cell) => `${cell.char} ${cell.fg} ${cell.bg}`)) });
  }
  await page.close();
  return screens;
}

// The first few cells that differ, for the failure message.
function differences(terminal, browser) {
  const found = [];
  for (let row = 0; row < 25; ++row)
    for (let column = 0; column < 80; ++column)
      if (terminal[row][column] !== browser[row][column] && found.length < 5)
        found.push(`row ${row + 1} column ${column + 1}: terminal "${terminal[row][column]}", browser "${browser[row][column]}"`);
  return found.join("\n");
}

describe("the same key scripts on a terminal and in the browser", () => {
  let browser, terminal;
  before(async () => {
    terminal = terminalScreens();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  for (const script of scripts) {
    it(`shows the same screens: ${script.name}`, async () => {
      const expected = terminal[script.name];
      assert.ok(expected, `the terminal tool ran no script ${script.name}`);
      const shown = await browserScreens(browser, script.keys);
      assert.deepEqual(
        shown.map((screen) => screen.ended),
        expected.map((screen) => screen.ended),
        "the run ends after the same key",
      );
      shown.forEach((screen, step) => {
        if (!screen.ended) assert.equal(differences(expected[step].rows, screen.rows), "", `after ${step} keys`);
      });
    });
  }
});
