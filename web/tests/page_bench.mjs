// Benchmark of the page (CTest label "benchmark", not a test of timing), in
// the engine that QUORVEL_BROWSER names: the time from opening the file to
// the complete title screen, and the processor time that all the browser's
// processes take while the program waits in an entry, beside the same
// browser showing about:blank over the same time (from /proc). Goals: the
// title in under 1 s, the wait at most 0.5% of a core over about:blank.
//
// The goals are judged where benchmarks are: each figure is printed beside
// its goal with "goal met" or "over the goal" (CI shows them in its log), and
// noise cannot fail the command. Two idle browsers side by side differ by up
// to about 1.5% of a core on a busy machine, three times the goal, so that no
// bound near the goal holds. The command fails only where the page is broken
// beyond any noise: a title later than 5 s, or a wait that spins or polls
// (over 10% of a core more than about:blank).
import { readFileSync, readdirSync } from "node:fs";
import { engine, launchBrowser, openPage, pressAll } from "./browser.mjs";

const opens = 5;
const idleSeconds = 10;
const idleWindows = 3;
const titleGoalMs = 1000;
const idleGoalShare = 0.005;
const brokenTitleMs = 5000;
const spinningShare = 0.1;
const ticksPerSecond = 100; // USER_HZ, the unit of /proc/PID/stat's times on Linux

// Milliseconds from the start of the navigation to the first frame painted
// once the program waits at the title's prompt.
async function titleTime(browser) {
  const page = await openPage(browser);
  const ms = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
  await page.close();
  return ms;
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

const [browser, blankBrowser] = [await launchBrowser(), await launchBrowser()];
try {
  const times = [];
  for (let i = 0; i < opens; ++i) times.push(await titleTime(browser));
  times.sort((a, b) => a - b);
  const median = times[Math.floor(opens / 2)];

  const page = await openPage(browser);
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
  process.exitCode = median < brokenTitleMs && idle <= spinningShare ? 0 : 1;
} finally {
  await Promise.all([browser.close(), blankBrowser.close()]);
}
