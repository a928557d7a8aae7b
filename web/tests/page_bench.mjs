// Benchmark of the page (CTest label "benchmark", not a test of timing):
// the time from opening the file to the complete title screen, and the
// page's processor time over 10 s of waiting in an entry, both from the
// browser's own performance data. Goals: the title in under 1 s, the wait
// under 1% of a core.
import { launchBrowser, openPage, pressAll } from "./browser.mjs";

const opens = 5;
const idleSeconds = 10;
const titleGoalMs = 1000;
const idleGoalShare = 0.01;

// Milliseconds from the start of the navigation to the first frame painted
// once the program waits at the title's prompt.
async function titleTime(browser) {
  const page = await openPage(browser);
  const ms = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
  await page.close();
  return ms;
}

// The page's main-thread task time, in seconds, as the browser counts it.
async function taskSeconds(session) {
  const { metrics } = await session.send("Performance.getMetrics");
  return metrics.find((metric) => metric.name === "TaskDuration").value;
}

const browser = await launchBrowser();
try {
  const times = [];
  for (let i = 0; i < opens; ++i) times.push(await titleTime(browser));
  times.sort((a, b) => a - b);
  const median = times[Math.floor(opens / 2)];

  const page = await openPage(browser);
  await pressAll(page, ["Enter"]);
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const before = await taskSeconds(session);
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const share = ((await taskSeconds(session)) - before) / idleSeconds;

  console.log(`title screen complete after ${median.toFixed(0)} ms (median of ${opens}; all: ${times.map((t) => t.toFixed(0)).join(", ")}); goal under ${titleGoalMs} ms`);
  console.log(`waiting in an entry for ${idleSeconds} s: ${(share * 100).toFixed(3)}% of a core; goal under ${idleGoalShare * 100}%`);
  process.exitCode = median < titleGoalMs && share < idleGoalShare ? 0 : 1;
} finally {
  await browser.close();
}
