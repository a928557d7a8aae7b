// The worksheet beside the screen against the table program (QUORVEL_TABLE):
// the example opened from a file and from a link shows its tasks; the keys of
// its tasks tick each with the screen's digits; predictions are kept and
// judged; a reload keeps it all; "Download my work" is a file the table
// program's check finds all done; a bad worksheet or a cut link is refused
// and leaves the page as it was; the class checked in "Tables for teachers"
// is the table program's check byte for byte, with its other files.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { downloaded, engine, launchBrowser, openPage, pressAll, rowText, screenCells, settled } from "./browser.mjs";
import { passOf, screenFacts } from "./screen_facts.mjs";

const worksheetPath = new URL("../../examples/left-ventricle-worksheet.txt", import.meta.url).pathname;
const worksheetText = readFileSync(worksheetPath, "utf8");
const worksheetName = "left-ventricle-worksheet.txt";

// The keys of each task, one pass each: the task's values, the normal value
// again where the task before changed a row, Enter on every other row.
const taskKeys = [{ CL: ".5" }, { CL: ".75" }, { CL: "1.5" }, { CL: ".5", RS: "2" }, { RS: "1", RP: "1.1" }].map(
  (entries) => passOf(entries),
);
// The screen rows of the results, by the tables' names.
const { notebookColumns, results } = screenFacts();
const resultRows = Object.fromEntries(results.map(({ row, notebookColumn }) => [notebookColumns[notebookColumn - 1], row]));

// The table program on files written into a folder of its own.
function tableProgram(args, files) {
  const folder = mkdtempSync(join(tmpdir(), "quorvel-worksheet-"));
  try {
    for (const [name, text] of Object.entries(files)) writeFileSync(join(folder, name), text);
    const run = spawnSync(process.env.QUORVEL_TABLE, args, { cwd: folder, encoding: "utf8" });
    return { out: run.stdout, err: run.stderr, status: run.status };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The worksheet chosen in "Open worksheet", as a person's choice reaches the
// page; until it shows, or until it is refused where `refused`.
function chooseFile(page, name, text, refused = false) {
  return page.evaluate(
    async (name, text, refused) => {
      const field = document.getElementById("worksheet-file");
      const files = new DataTransfer();
      files.items.add(new File([text], name, { type: "text/plain" }));
      field.files = files.files;
      field.dispatchEvent(new Event("change"));
      const done = () =>
        refused
          ? document.getElementById("worksheet-refused").textContent !== ""
          : document.getElementById("worksheet-title").textContent !== "";
      while (!done()) await new Promise((resolve) => setTimeout(resolve, 10));
      await window.quorvel.worksheet.shown();
    },
    name,
    text,
    refused,
  );
}

// Until the page has read the link it was sent to: only the fragment
// changed, so the page reads it on its hashchange, after the navigation.
function linkRead(page) {
  return page.evaluate(async () => {
    const read = () =>
      document.getElementById("worksheet-title").textContent !== "" ||
      document.getElementById("worksheet-refused").textContent !== "";
    while (!read()) await new Promise((resolve) => setTimeout(resolve, 10));
  });
}

// What the worksheet shows: the title, and each task's lines.
function shownTasks(page) {
  return page.evaluate(async () => {
    await window.quorvel.worksheet.shown();
    const view = document.getElementById("worksheet-view");
    return {
      hidden: view.hidden,
      title: document.getElementById("worksheet-title").textContent,
      refused: document.getElementById("worksheet-refused").textContent,
      tasks: [...document.querySelectorAll("#worksheet-tasks > li")].map((item) => ({
        next: item.getAttribute("aria-current") === "step",
        lines: [...item.querySelectorAll("p")].map((line) => line.textContent),
        asks: item.querySelector("legend")?.textContent ?? null,
      })),
    };
  });
}

function predict(page, task, answer) {
  return page.evaluate(
    (task, answer) => {
      const choice = document.querySelector(`input[name="prediction-${task}"][value="${answer}"]`);
      choice.click();
    },
    task,
    answer,
  );
}


async function pageWithoutWorksheet(browser) {
  const page = await openPage(browser);
  await page.evaluate(() => {
    localStorage.clear();
  });
  await page.reload();
  await settled(page);
  return page;
}

describe(`the worksheet beside the screen in ${engine}`, () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  it("ticks each task with the screen's digits as its keys are typed, judges the predictions, keeps all over a reload, and hands in a file the check finds done", async () => {
    const page = await pageWithoutWorksheet(browser);
    await chooseFile(page, worksheetName, worksheetText);
    let shown = await shownTasks(page);
    assert.equal(shown.title, "The left ventricle: a weaker and a stronger heart");
    assert.equal(shown.tasks.length, 5);
    assert.deepEqual(shown.tasks.map((task) => task.next), [true, false, false, false, false]);
    assert.equal(shown.tasks[0].asks, "Before you type them: will CARDIAC OUTPUT go up, go down or stay the same against the normal value?");
    await predict(page, 1, "down");
    await page.evaluate(() => window.quorvel.terminal.focus());
    await pressAll(page, ["Enter"]);
    for (const [index, keys] of taskKeys.entries()) {
      if (index === 1) await predict(page, 2, "up");
      if (index === 1) await page.evaluate(() => window.quorvel.terminal.focus());
      await pressAll(page, keys);
      const cells = await screenCells(page);
      shown = await shownTasks(page);
      const status = shown.tasks[index].lines.find((line) => line.startsWith("done"));
      assert.ok(status, `task ${index + 1} done: ${shown.tasks[index].lines}`);
      for (const part of status.slice("done: ".length).split(", ")) {
        const name = part.replace(/ \S+$/, "");
        assert.ok(rowText(cells, resultRows[name]).includes(part.slice(name.length + 1)), `${part} on the screen`);
      }
      if (index < 4) assert.ok(shown.tasks[index + 1].next, `task ${index + 2} is the next`);
    }
    assert.ok(shown.tasks[0].lines.includes("Your prediction: down (right)"));
    assert.ok(shown.tasks[1].lines.includes("Your prediction: up (wrong)"));
    assert.ok(shown.tasks[3].lines.includes("Your prediction: none (no answer)"), "task 4's row came before an answer");
    const news = await page.evaluate(() => document.getElementById("screen-news").textContent);
    assert.match(news, /Task 5 done: CARDIAC OUTPUT 3818/);

    const work = (await downloaded(page, "worksheet-work")).text;
    const check = tableProgram(["--worksheet", "sheet.txt", "--check", "work.csv"], { "sheet.txt": worksheetText, "work.csv": work });
    assert.equal(check.status, 0, check.err);
    assert.match(check.out, /work\.csv: 5 of 5 tasks done, 1 of 3 predictions right/);

    await page.reload();
    await settled(page);
    const kept = await page.evaluate(() => document.getElementById("notebook-unkept").hidden);
    if (engine !== "webkit") assert.ok(kept, `${engine} keeps the storage of a file:// page`);
    if (kept) assert.deepEqual(await shownTasks(page), shown);
    await page.close();
  });

  it("opens from the link it makes, from file:// too, and says so when a link is cut", async () => {
    const page = await pageWithoutWorksheet(browser);
    await chooseFile(page, worksheetName, worksheetText);
    const fromFile = await shownTasks(page);
    const link = await page.evaluate(async () => {
      document.getElementById("worksheet-link-make").click();
      const field = document.getElementById("worksheet-link");
      while (!field.value) await new Promise((resolve) => setTimeout(resolve, 10));
      document.getElementById("worksheet-close").click();
      return field.value;
    });
    assert.ok(link.startsWith("file://") && link.length < 8000, link);
    assert.equal((await shownTasks(page)).hidden, true, "closed");
    await page.evaluate(() => localStorage.clear());
    await page.goto(link);
    await settled(page);
    await linkRead(page);
    assert.deepEqual(await shownTasks(page), fromFile);

    await page.evaluate(() => document.getElementById("worksheet-close").click());
    await page.evaluate(() => localStorage.clear());
    await page.goto(link.slice(0, link.indexOf("&name=") - 20));
    await settled(page);
    await linkRead(page);
    const cut = await shownTasks(page);
    assert.equal(cut.hidden, true);
    assert.equal(cut.refused, "This worksheet link is cut short or changed: ask for the whole link again.");

    // Notes of letters that do not repeat, which no compression shortens.
    let seed = 1;
    const letters = () => Array.from({ length: 200 }, () => "abcdefghijklmnopqrstuvwxyz"[(seed = (seed * 69069 + 1) % 2 ** 32) % 26]).join("");
    const long = worksheetText.replace("task: CL=.75", `${Array.from({ length: 60 }, () => `note: ${letters()}`).join("\n")}\ntask: CL=.75`);
    await chooseFile(page, "long.txt", long);
    const tooLong = await page.evaluate(async () => {
      document.getElementById("worksheet-link-make").click();
      const message = document.getElementById("worksheet-refused");
      while (!message.textContent) await new Promise((resolve) => setTimeout(resolve, 10));
      return { message: message.textContent, link: document.getElementById("worksheet-link-row").hidden };
    });
    assert.match(tooLong.message, /^This worksheet's link would be \d+ characters long, more than the 8000 a link may have: hand out its file instead\.$/);
    assert.equal(tooLong.link, true, "no link given");
    await page.goto(`${link}${"A".repeat(8000)}`);
    await settled(page);
    assert.equal((await shownTasks(page)).refused,
      "This worksheet link is longer than the 8000 characters a link may have: ask for the worksheet's file instead.");
    await page.close();
  });

  it("lets the student choose the next task, and refuses a bad worksheet with the table program's own line, the page left as it was", async () => {
    const page = await pageWithoutWorksheet(browser);
    await chooseFile(page, worksheetName, worksheetText);
    const chosen = await page.evaluate(async () => {
      [...document.querySelectorAll("#worksheet-tasks button")].find((item) => item.textContent === "Do task 3 next").click();
      return document.activeElement.textContent.split("(next)")[0];
    });
    assert.equal(chosen, "Task 3: CL=1.5 ");
    const before = await shownTasks(page);
    assert.deepEqual(before.tasks.map((task) => task.next), [false, false, true, false, false]);
    assert.ok(before.tasks[2].asks === null && before.tasks[1].asks === null, "task 3 asks for no prediction, task 2 not now");
    const bad = worksheetText.replace("task: CL=.75", "task: CL=abc");
    const program = tableProgram(["--worksheet", "bad.txt", "--key"], { "bad.txt": bad });
    assert.equal(program.status, 2);
    await chooseFile(page, "bad.txt", bad, true);
    const after = await shownTasks(page);
    assert.equal(after.refused, program.err.trim());
    assert.deepEqual({ ...after, refused: "" }, before);
    await page.close();
  });

  it("checks a class as the table program does, byte for byte, with its gradebooks, sheet and key", async () => {
    const complete = readFileSync(new URL("../../examples/class/ana.csv", import.meta.url), "utf8");
    const rows = complete.split("\r\n");
    const students = {
      "ana.csv": complete,
      "cem.csv": rows.filter((row) => !row.startsWith("2,.75")).join("\r\n"),
      "dee.csv": complete.replace(",3808,", ",3809,"),
      "eli.csv": "\u0000\u0001 not a notebook\n",
    };
    assert.notEqual(students["cem.csv"], complete);
    assert.notEqual(students["dee.csv"], complete);
    const names = Object.keys(students);
    const files = { "sheet.txt": worksheetText, ...students };
    const program = (...args) => tableProgram(["--worksheet", "sheet.txt", ...args], files);
    const expected = {
      check: program("--check", ...names),
      csv: program("--check", "--csv", ...names).out,
      markdown: program("--check", "--markdown", ...names).out,
      sheet: program("--sheet").out,
      key: program("--key").out,
    };
    assert.equal(expected.check.status, 1, "a file skipped");
    const page = await pageWithoutWorksheet(browser);
    const shown = await page.evaluate(
      async (worksheetText, students) => {
        const choose = (id, files) => {
          const list = new DataTransfer();
          for (const [name, text] of files) list.items.add(new File([text], name));
          const field = document.getElementById(id);
          field.files = list.files;
          field.dispatchEvent(new Event("change", { bubbles: true }));
        };
        choose("class-worksheet-file", [["sheet.txt", worksheetText]]);
        choose("class-files", Object.entries(students));
        while (document.getElementById("class-worksheet").value === "") await new Promise((resolve) => setTimeout(resolve, 10));
        await new Promise((resolve) => setTimeout(resolve, 100));
        await window.quorvel.classCheck.checked();
        const make = URL.createObjectURL;
        const click = HTMLAnchorElement.prototype.click;
        const downloads = {};
        let blob;
        URL.createObjectURL = (object) => make((blob = object));
        HTMLAnchorElement.prototype.click = function () {
          downloads[this.download] = blob.text();
        };
        try {
          for (const id of ["class-csv", "class-markdown", "class-sheet", "class-key"]) {
            const count = Object.keys(downloads).length;
            document.getElementById(id).click();
            while (Object.keys(downloads).length === count) await new Promise((resolve) => setTimeout(resolve, 10));
          }
        } finally {
          URL.createObjectURL = make;
          HTMLAnchorElement.prototype.click = click;
        }
        for (const name of Object.keys(downloads)) downloads[name] = await downloads[name];
        return {
          report: document.getElementById("class-output").textContent,
          messages: document.getElementById("class-messages").textContent,
          downloads,
        };
      },
      worksheetText,
      students,
    );
    assert.equal(shown.report, expected.check.out);
    assert.equal(shown.messages, expected.check.err.trim());
    assert.deepEqual(shown.downloads, {
      "check.csv": expected.csv, "check.md": expected.markdown, "sheet.html": expected.sheet, "key.txt": expected.key,
    });
    // The same files dropped on "Tables for teachers" together.
    const dropped = await page.evaluate(
      async (worksheetText, students) => {
        const files = new DataTransfer();
        for (const [name, text] of [["sheet.txt", worksheetText], ...Object.entries(students)]) files.items.add(new File([text], name));
        const output = document.getElementById("class-output");
        output.textContent = "";
        document.getElementById("class-worksheet").value = "";
        document.getElementById("teacher-tables").dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true, cancelable: true }));
        while (output.textContent === "") await new Promise((resolve) => setTimeout(resolve, 10));
        return output.textContent;
      },
      worksheetText,
      students,
    );
    assert.equal(dropped, expected.check.out);
    await page.close();
  });
});
