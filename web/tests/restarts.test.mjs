// Runs one after another on one page, in chromium: each "Start again" makes
// a new instance of the program, and what a run kept would add up over a
// lesson. The renderer's resident memory, with garbage collected, may grow a
// little while caches fill, never by a part of each run. It also moves by a
// few megabytes at a time now and then (the allocator's and the engine's
// own steps), by as much as runs of a few megabytes each would add: what is
// held to a bound is the median growth of several spells of restarts, which
// a part of each run raises in every spell and such a step in one.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { after, before, it } from "node:test";
import { hasEnded, launchBrowser, openPage, pressAll, settled } from "./browser.mjs";

const spells = 5;
const restartsPerSpell = 20;
// A run kept in full is a quarter of a megabyte and more: 5 MiB a spell.
const allowedGrowthKiB = 2048;

// The resident memory of each of the browser's renderer processes, in KiB.
function renderersKiB(browser) {
  const browserPid = browser.process().pid;
  const resident = new Map();
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const status = readFileSync(`/proc/${pid}/status`, "utf8");
      if (readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer") && descendsFrom(pid, browserPid))
        resident.set(pid, Number(status.match(/^VmRSS:\s+(\d+)/m)[1]));
    } catch {
      // A process that ended meanwhile.
    }
  }
  return resident;
}

function descendsFrom(pid, ancestor) {
  for (let current = Number(pid); current > 1; ) {
    if (current === ancestor) return true;
    const stat = readFileSync(`/proc/${current}/stat`, "utf8");
    current = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  }
  return false;
}

let browser, page, session;
before(async () => {
  browser = await launchBrowser();
  page = await openPage(browser);
  session = await page.createCDPSession();
});
after(async () => {
  await browser?.close();
});

// Each run puts its equilibrium in the notebook, which keeps it on purpose
// (its table and chart grow with every row): the notebook is cleared after
// each run, as between lessons, so that what is measured is what runs keep.
async function clearNotebook() {
  await page.evaluate(() => {
    document.getElementById("notebook-clear").click();
    document.getElementById("notebook-clear-yes").click();
  });
  await page.focus(".xterm-helper-textarea");
}

async function restart(count) {
  for (let run = 0; run < count; ++run) {
    await pressAll(page, ["Enter", "*"]);
    assert.equal(await hasEnded(page), true);
    await page.click("#again");
    await settled(page);
    await clearNotebook();
  }
}

async function residentKiB() {
  await session.send("HeapProfiler.collectGarbage");
  await new Promise((resolve) => setTimeout(resolve, 200));
  return renderersKiB(browser);
}

// The growth of the page's renderer between two measures; a renderer
// started meanwhile (a spare) is none of them.
function growthKiB(before, after) {
  return Math.max(...[...before].map(([pid, kib]) => (after.get(pid) ?? kib) - kib));
}

it(`keeps no part of a run over ${spells * restartsPerSpell} restarts`, { timeout: 240_000 }, async (t) => {
  // The first runs fill what is made once (compiled code, the view's glyphs).
  await restart(10);
  let before = await residentKiB();
  const growths = [];
  for (let spell = 0; spell < spells; ++spell) {
    await restart(restartsPerSpell);
    const after = await residentKiB();
    growths.push(growthKiB(before, after));
    before = after;
  }
  const median = [...growths].sort((a, b) => a - b)[Math.floor(spells / 2)];
  const signed = (kib) => `${kib >= 0 ? "+" : ""}${kib} KiB`;
  t.diagnostic(`renderer memory over each ${restartsPerSpell} restarts: ${growths.map(signed).join(", ")}; median ${signed(median)}`);
  assert.ok(median < allowedGrowthKiB, `grew by a median ${median} KiB every ${restartsPerSpell} restarts`);
  assert.deepEqual(page.pageErrors, []);
});
