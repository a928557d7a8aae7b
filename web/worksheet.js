"use strict";
// The worksheet beside the screen: the table program's worksheet, read,
// keyed and checked against the notebook by the program's own C++ (sheets.js,
// page_sheets.cpp), its tasks ticked as the notebook's rows come. It comes
// from a file or from a link that carries it in the address's fragment,
// compressed, so that nothing goes to a server; it is kept in the browser's
// storage with the student's predictions and the task chosen as the next.
// eslint-disable-next-line no-unused-vars
function openWorksheet(sheets, notebook, news) {
  const storageKey = "quorvel-worksheet";
  // Links longer than this are cut by some mail programs and chat windows.
  const linkLimit = 8000;
  const fragmentWord = "#worksheet=";
  const element = (id) => document.getElementById(id);
  const [view, title, notes, list, refusedLine, unkept, linkRow, linkField] = [
    "worksheet-view", "worksheet-title", "worksheet-notes", "worksheet-tasks", "worksheet-refused",
    "worksheet-unkept", "worksheet-link-row", "worksheet-link",
  ].map(element);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // The open worksheet: its file's name and text, the tasks listed, the
  // answers to its predictions by task number, the task chosen as the next.
  let open = null;
  let progress = [];
  let kept = true;

  const answerLines = () =>
    Object.entries(open.answers)
      .map(([task, answer]) => `${task}\t${answer}\n`)
      .join("");
  const ask = (name, ...numbers) =>
    sheets.ask(name, sheetParts(open.name, open.text, notebook.text, answerLines()), ...numbers);

  function keep() {
    if (!kept) return;
    try {
      if (open) localStorage.setItem(storageKey, JSON.stringify({ ...open, tasks: undefined }));
      else localStorage.removeItem(storageKey);
    } catch {
      kept = false;
      unkept.hidden = false;
    }
  }

  // The worksheet's lines as page_sheets.cpp lists them.
  function listed(text) {
    const sheet = { title: "", notes: [], tasks: [], answers: [] };
    for (const [kind, ...cells] of text.split("\n").slice(0, -1).map((line) => line.split("\t"))) {
      if (kind === "title") sheet.title = cells[0];
      else if (kind === "note") sheet.notes.push(cells[0]);
      else if (kind === "task") sheet.tasks.push({ settings: cells[0], asked: cells[1], question: cells[2], notes: [] });
      else if (kind === "task note") sheet.tasks.at(-1).notes.push(cells[0]);
      else if (kind === "answers") sheet.answers = cells;
    }
    return sheet;
  }

  // Opens the worksheet `text` (the file `name`); one the table program
  // refuses has its error line shown and the page left as it was. The same
  // worksheet again keeps its answers.
  function openText(name, text, saved = {}) {
    return sheets.ask("worksheet_tasks", sheetParts(name, text)).then(({ text: answer, status }) => {
      if (status !== 0) {
        refusedLine.textContent = answer.trim();
        return false;
      }
      refusedLine.textContent = "";
      const same = open && open.text === text;
      open = { name, text, answers: same ? open.answers : {}, chosen: same ? open.chosen : null, ...saved };
      open.tasks = listed(answer);
      progress = [];
      keep();
      linkRow.hidden = true;
      view.hidden = false;
      return refresh();
    });
  }

  const paragraph = (text, className) => {
    const item = document.createElement("p");
    item.textContent = text;
    if (className) item.className = className;
    return item;
  };
  const button = (text, action) => {
    const item = document.createElement("button");
    item.type = "button";
    item.textContent = text;
    item.addEventListener("click", action);
    return item;
  };

  // The prediction asked of the next task before its row is there, with the
  // answer kept; once the row is there, whether it was right.
  function predictionPart(task, number, state, isNext) {
    const answer = open.answers[number];
    if (state.name === "done") return paragraph(`Your prediction: ${answer ?? "none"} (${state.judged})`);
    if (!isNext) return answer ? paragraph(`Your prediction: ${answer}`) : null;
    const group = document.createElement("fieldset");
    const legend = document.createElement("legend");
    legend.textContent = task.question;
    group.append(legend);
    for (const choice of open.tasks.answers) {
      const label = document.createElement("label");
      const radio = document.createElement("input");
      Object.assign(radio, { type: "radio", name: `prediction-${number}`, value: choice, checked: answer === choice });
      radio.addEventListener("change", () => {
        open.answers[number] = choice;
        keep();
      });
      label.append(radio, ` ${choice} `);
      group.append(label);
    }
    return group;
  }

  // The task chosen as the next, with the focus, as its button is gone.
  function choose(number) {
    open.chosen = number;
    keep();
    show();
    list.querySelector("[aria-current]").focus();
  }

  function show() {
    const { tasks } = open;
    title.textContent = tasks.title;
    notes.replaceChildren(...tasks.notes.map((note) => paragraph(note)));
    const firstOpen = progress.findIndex((state) => state.name !== "done") + 1;
    const next = open.chosen && progress[open.chosen - 1]?.name !== "done" ? open.chosen : firstOpen;
    list.replaceChildren(
      ...tasks.tasks.map((task, index) => {
        const number = index + 1;
        const state = progress[index] ?? { name: "not yet", detail: "" };
        const item = document.createElement("li");
        if (number === next) Object.assign(item, { tabIndex: -1 }).setAttribute("aria-current", "step");
        const heading = paragraph(`Task ${number}: ${task.settings}${number === next ? " (next)" : ""}`);
        const status = `${state.name}${state.detail ? `: ${state.detail}` : ""}`;
        item.append(heading, ...task.notes.map((note) => paragraph(note)), paragraph(`Note: ${task.asked}`));
        item.append(paragraph(status, state.name.replace(" ", "-")));
        const prediction = task.question && predictionPart(task, number, state, number === next);
        if (prediction) item.append(prediction);
        if (state.name !== "done" && number !== next)
          item.append(button(`Do task ${number} next`, () => choose(number)));
        return item;
      }),
    );
  }

  // The tasks checked against the notebook as it is now; a task done since
  // the last check is said in the screen's polite live region.
  let checks = 0;
  function refresh() {
    if (!open) return Promise.resolve(true);
    const asked = ++checks;
    return ask("worksheet_progress", 0).then(({ text }) => {
      if (asked !== checks || !open) return true;
      const now = text.split("\n").slice(0, -1).map((line) => {
        const [name, detail, judged] = line.split("\t");
        return { name, detail, judged };
      });
      const done = now
        .map((state, index) => (state.name === "done" && progress[index] && progress[index].name !== "done" ? index : -1))
        .filter((index) => index >= 0);
      progress = now;
      show();
      // Added to what the screen's description said of the same pass, not in its place.
      news.append(...done.map((index) => paragraph(`Task ${index + 1} done: ${now[index].detail}`)));
      return true;
    });
  }

  function close() {
    open = null;
    progress = [];
    view.hidden = true;
    title.textContent = "";
    refusedLine.textContent = "";
    keep();
    if (location.hash.startsWith(fragmentWord)) history.replaceState(null, "", location.pathname + location.search);
  }

  // The link: the page's address with the worksheet compressed (zlib, whose
  // check sum finds a cut link) as base64url, and the file's name.
  const bytesOf = (stream) => new Response(stream).arrayBuffer().then((buffer) => new Uint8Array(buffer));
  const squeezed = (bytes, how) => bytesOf(new Blob([bytes]).stream().pipeThrough(how));
  const toBase64 = (bytes) =>
    btoa(Array.from(bytes, (byte) => String.fromCharCode(byte)).join("")).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  const fromBase64 = (text) =>
    Uint8Array.from(atob(text.replace(/-/g, "+").replace(/_/g, "/")), (c) => c.charCodeAt(0));
  function makeLink() {
    return squeezed(encoder.encode(open.text), new CompressionStream("deflate")).then((bytes) => {
      const base = location.href.replace(/#.*$/, "");
      const link = `${base}${fragmentWord}${toBase64(bytes)}&name=${encodeURIComponent(open.name)}`;
      linkRow.hidden = link.length > linkLimit;
      refusedLine.textContent =
        link.length > linkLimit
          ? `This worksheet's link would be ${link.length} characters long, more than the ${linkLimit} a link may have: hand out its file instead.`
          : "";
      linkField.value = link.length > linkLimit ? "" : link;
      return link;
    });
  }
  const cutLink = "This worksheet link is cut short or changed: ask for the whole link again.";
  function openLink() {
    if (!location.hash.startsWith(fragmentWord)) return Promise.resolve(false);
    if (location.href.length > linkLimit) {
      refusedLine.textContent = `This worksheet link is longer than the ${linkLimit} characters a link may have: ask for the worksheet's file instead.`;
      return Promise.resolve(false);
    }
    const fields = new URLSearchParams(location.hash.slice(1));
    return Promise.resolve()
      .then(() => squeezed(fromBase64(fields.get("worksheet")), new DecompressionStream("deflate")))
      .then(
        (bytes) => openText(fields.get("name") || "worksheet.txt", decoder.decode(bytes)),
        () => {
          refusedLine.textContent = cutLink;
          return false;
        },
      );
  }

  const fileField = element("worksheet-file");
  element("worksheet-open").addEventListener("click", () => fileField.click());
  fileField.addEventListener("change", () => {
    const [file] = fileField.files;
    fileField.value = "";
    if (file) file.text().then((text) => openText(file.name, text));
  });
  element("worksheet-close").addEventListener("click", () => {
    close();
    element("worksheet-open").focus();
  });
  element("worksheet-work").addEventListener("click", () =>
    ask("worksheet_progress", 1).then(({ text }) => downloadFile("my-work.csv", "text/csv", text)),
  );
  element("worksheet-link-make").addEventListener("click", () => makeLink().then(() => linkField.select()));
  window.addEventListener("hashchange", openLink);
  // The notebook's rows came, or went.
  element("notebook").addEventListener("notebook-rows", () => refresh());

  // The worksheet kept from before, then the link's (which replaces it
  // unless it is the same one).
  let saved = null;
  try {
    saved = JSON.parse(localStorage.getItem(storageKey) ?? "null");
  } catch {
    kept = false;
    unkept.hidden = false;
  }
  const ready = (saved ? openText(saved.name, saved.text, saved) : Promise.resolve()).then(openLink);

  return {
    // For the tests: a promise that holds once the worksheet shows the
    // notebook as it is now.
    shown: () => ready.then(refresh),
    // The worksheet open, as its file's name and text, or null.
    current: () => open && { name: open.name, text: open.text },
  };
}
