// Benchmark of the page (CTest label "benchmark", not a test of timing), in
// the engine that QUORVEL_BROWSER names: the time from opening the file to
// the complete title screen, and the processor time that all the browser's
// processes take while the program waits in an entry, beside the same
// browser showing about:blank over the same time (from /proc), the time a
// reload takes with 10,000 rows in the notebook beside an empty one, (in
// chromium, which counts it) the main thread's time for a key and for a pass
// with its new row with 50,000 rows beside 1,000, and a teacher's 5,000-step
// sweep made on the page (its table, CSV, Markdown and chart) beside the
// table program making its table and chart. Goals: the title in under 1 s,
// the wait at most 0.5% of a core over about:blank, the notebook's rows at
// most 0.5 s more, a key and a row no dearer at 50,000, the sweep at most
// twice the program's time in chromium.
//
// The goals are judged where benchmarks are: each figure is printed beside
// its goal with "goal met" or "over the goal" (CI shows them in its log), and
// noise cannot fail the command. Two idle browsers side by side differ by up
// to about 1.5% of a core on a busy machine, three times the goal, so that no
// bound near the goal holds. The command fails only where the page is broken
// beyond any noise: a title later than 5 s, or a wait that spins or polls
// (over 10% of a core more than about:blank).
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { engine, launchBrowser, openPage, pressAll, settled } from "./browser.mjs";
import { normalCells, passOf } from "./screen_facts.mjs";

const opens = 5;
const idleSeconds = 10;
const idleWindows = 3;
const titleGoalMs = 1000;
const idleGoalShare = 0.005;
const brokenTitleMs = 5000;
const spinningShare = 0.1;
const ticksPerSecond = 100; // USER_HZ, the unit of /proc/PID/stat's times on Linux
const sweep = "CL=.0002:1:.0002";
const sweepRuns = 7;
const sweepGoal = 2;
const notebookRows = 10000;
const notebookGoalMs = 500;
// What "no dearer" allows for the machine's noise: half as much again and
// a millisecond (a row cost the whole notebook again: 2 s at 50,000 rows).
const costGoalShare = 1.5;
const costGoalMs = 1;

// Milliseconds from the start of the navigation to the first frame painted
// once the program waits at the title's prompt.
async function titleTime(browser) {
  const page = await openPage(browser);
  const ms = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
  await page.close();
  return ms;
}

// The best of the wall times of `run` (in ms), run `sweepRuns` times.
async function bestMs(run) {
  let best = Infinity;
  for (let i = 0; i < sweepRuns; ++i) {
    const start = performance.now();
    await run();
    best = Math.min(best, performance.now() - start);
  }
  return best;
}

// The sweep made by the table program from its start to its exit, and on the
// page from Make table to the table shown with its files.
async function sweepTimes(page) {
  const folder = mkdtempSync(join(tmpdir(), "quorvel-sweep-"));
  try {
    const native = await bestMs(() => {
      const run = spawnSync(process.env.QUORVEL_TABLE, ["--sweep", sweep, "--svg", join(folder, "chart.svg")], { stdio: "ignore" });
      if (run.status !== 0) throw new Error(`the table program ended with ${run.status}`);
    });
    const shown = await page.evaluate(async (arguments_, runs) => {
      document.getElementById("teacher-arguments").value = arguments_;
      let best = Infinity;
      for (let i = 0; i < runs; ++i) {
        const start = performance.now();
        await window.quorvel.teacherTables.made();
        best = Math.min(best, performance.now() - start);
      }
      return best;
    }, `--sweep ${sweep}`, sweepRuns);
    return { native, shown };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The processor time (in ticks) that a process and all its descendants have used so far.
function treeTicks(root) {
  const stats = new Map();
  for (const name of readdirSync("/proc").filter((entry) => /^\d+$/.test(entry))) {
    try {
      // The command name may hold spaces: the fields are counted after its ")".
      const text = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
      stats.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // Ended while being read.
    }
  }
  const inTree = (pid) => pid === root || (stats.has(pid) && pid > 1 && inTree(stats.get(pid).parent));
  let ticks = 0;
  for (const [pid, stat] of stats) if (inTree(pid)) ticks += stat.ticks;
  return ticks;
}

// The page with `rows` rows stored in its notebook, and whether it keeps them.
async function pageWithRows(browser, rows) {
  const page = await openPage(browser);
  const row = `,${normalCells().join(",")}\r\n`;
  const kept = await page.evaluate(
    (rows, row) => {
      localStorage.clear();
      localStorage.setItem("quorvel-notebook", Array.from({ length: rows }, (_, pass) => pass + row).join(""));
      return localStorage.length === 1;
    },
    rows,
    row,
  );
  return { page, kept };
}

// The median time (ms) of reloads until the notebook shows `rows` stored
// rows; nothing where the engine keeps no storage for a file:// page.
async function notebookOpenTime(browser, rows) {
  const { page, kept } = await pageWithRows(browser, rows);
  const times = [];
  for (let i = 0; kept && i < opens; ++i) {
    const start = Date.now();
    await page.reload();
    await settled(page);
    await page.evaluate(() => window.quorvel.notebook.shown());
    times.push(Date.now() - start);
  }
  const shown = await page.evaluate(() => window.quorvel.notebook.rowCount);
  await page.evaluate(() => localStorage.clear());
  await page.close();
  return kept && shown === rows ? times.sort((a, b) => a - b)[Math.floor(opens / 2)] : null;
}

// The main thread's time (ms, chromium's own count) for a key (a digit, then
// Backspace) and for a pass of nine Enter with the row it adds, with `rows`
// rows in the notebook; the best of a few rounds.
async function notebookCosts(browser, rows) {
  const { page } = await pageWithRows(browser, rows);
  await page.reload();
  await settled(page);
  await page.focus(".xterm-helper-textarea");
  await pressAll(page, ["Enter"]);
  const busy = async () => (await page.metrics()).TaskDuration * 1000;
  const cost = async (keys, rounds) => {
    let best = Infinity;
    for (let round = 0; round < rounds; ++round) {
      const start = await busy();
      await pressAll(page, keys);
      await page.evaluate(() => window.quorvel.notebook.shown());
      best = Math.min(best, (await busy()) - start);
    }
    return best;
  };
  const key = (await cost(Array.from({ length: 20 }, (_, i) => (i % 2 ? "Backspace" : "5")), 3)) / 20;
  const pass = await cost(passOf(), 5);
  await page.close();
  return { key, pass };
}

const [browser, blankBrowser] = [await launchBrowser(), await launchBrowser()];
try {
  const times = [];
  for (let i = 0; i < opens; ++i) times.push(await titleTime(browser));
  times.sort((a, b) => a - b);
  const median = times[Math.floor(opens / 2)];

  const page = await openPage(browser);
  const { native, shown } = await sweepTimes(page);
  const ratio = shown / native;
  console.log(`${engine}: a 5,000-step sweep's table, CSV, Markdown and chart in ${shown.toFixed(0)} ms (best of ${sweepRuns}), the table program's table and chart ${native.toFixed(0)} ms: ${ratio.toFixed(2)}x (${ratio <= sweepGoal ? "goal met" : "over the goal"}, at most ${sweepGoal}x)`);
  await pressAll(page, ["Enter"]);
  const blank = await blankBrowser.newPage();
  await blank.goto("about:blank");
  // Let what the start-up and the key set going die down: a page taller than
  // the window also has the browser's own scroll bars fade out once after the
  // load (WebKitGTK draws that in software for about 2.5 s, from 1.5 s on),
  // and with no sound device the page gives its audio context up 5 s after
  // the key; neither is the cost of the wait.
  await new Promise((resolve) => setTimeout(resolve, 6000));
  const roots = [browser.process().pid, blankBrowser.process().pid];
  const percent = (share) => `${(share * 100).toFixed(2)}%`;
  const verdict = (met) => (met ? "goal met" : "over the goal");
  console.log(`${engine}: title screen complete after ${median.toFixed(0)} ms (median of ${opens}; all: ${times.map((t) => t.toFixed(0)).join(", ")}); goal under ${titleGoalMs} ms: ${verdict(median < titleGoalMs)}`);

  // Both browsers over the same windows, one after another: the figure is
  // the median of the windows' differences.
  const share = (ticks) => ticks / ticksPerSecond / idleSeconds;
  const differences = [];
  for (let window = 1; window <= idleWindows; ++window) {
    const before = roots.map(treeTicks);
    await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
    const [pageTicks, blankTicks] = roots.map((root, index) => treeTicks(root) - before[index]);
    differences.push(share(pageTicks - blankTicks));
    console.log(`${engine}: waiting in an entry, window ${window} of ${idleWindows} (${idleSeconds} s): ${percent(share(pageTicks))} of a core, about:blank ${percent(share(blankTicks))}`);
  }
  differences.sort((a, b) => a - b);
  const idle = differences[Math.floor(idleWindows / 2)];
  console.log(`${engine}: waiting in an entry: ${percent(idle)} of a core more than about:blank (median of ${idleWindows} windows; all: ${differences.map(percent).join(", ")}); goal at most ${percent(idleGoalShare)} more: ${verdict(idle <= idleGoalShare)}`);
  const [empty, full] = [await notebookOpenTime(browser, 0), await notebookOpenTime(browser, notebookRows)];
  if (empty === null || full === null) console.log(`${engine}: keeps no notebook for a file:// page`);
  else console.log(`${engine}: a reload with ${notebookRows} notebook rows ${full} ms, with none ${empty} ms, ${full - empty} ms more (medians of ${opens}); goal at most ${notebookGoalMs} ms more: ${verdict(full - empty <= notebookGoalMs)}`);
  if (engine === "chromium") {
    const [few, many] = [await notebookCosts(browser, 1000), await notebookCosts(browser, 50000)];
    for (const what of ["key", "pass"]) {
      const met = many[what] <= few[what] * costGoalShare + costGoalMs;
      console.log(`${engine}: ${what === "key" ? "a key" : "a pass with its row"} with 50000 notebook rows ${many[what].toFixed(1)} ms of the main thread, with 1000 ${few[what].toFixed(1)} ms; goal at most ${costGoalShare} times as much and ${costGoalMs} ms: ${verdict(met)}`);
    }
  }
  process.exitCode = median < brokenTitleMs && idle <= spinningShare ? 0 : 1;
} finally {
  await Promise.all([browser.close(), blankBrowser.close()]);
}
