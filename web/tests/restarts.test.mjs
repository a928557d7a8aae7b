// Runs one after another on one page, in chromium: each "Start again" makes
// a new instance of the program, and what a run kept would add up over a
// lesson. The renderer's resident memory, with garbage collected, may grow a
// little while caches fill, never by a part of each run.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { after, before, it } from "node:test";
import { hasEnded, launchBrowser, openPage, pressAll, settled } from "./browser.mjs";

const restarts = 100;
// A run kept in full is a quarter of a megabyte and more.
const allowedGrowthKiB = 4096;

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

it(`keeps no part of a run over ${restarts} restarts`, { timeout: 240_000 }, async (t) => {
  // The first runs fill what is made once (compiled code, the view's glyphs).
  await restart(10);
  const before = await residentKiB();
  await restart(restarts);
  // The page's renderer is one of them; one started meanwhile (a spare) is none.
  const after = await residentKiB();
  const growth = Math.max(...[...before].map(([pid, kib]) => (after.get(pid) ?? kib) - kib));
  t.diagnostic(`renderer memory after ${restarts} restarts: ${growth >= 0 ? "+" : ""}${growth} KiB`);
  assert.ok(growth < allowedGrowthKiB, `grew by ${growth} KiB`);
  assert.deepEqual(page.pageErrors, []);
});
