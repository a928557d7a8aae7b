"use strict";
// The notebook below the screen: every equilibrium the program shows, one
// row each, kept in the browser's own storage as the CSV records the
// terminal's notebook would write (point form). What is made of them (the
// table's cells, the file in either form, the chart) is the program's own
// C++, through its sheets (sheets.js).
//
// Storage holds the records in pieces: each page writes pieces of its own
// (a key no other page writes, so that pages open at once lose no row) of
// at most `pieceRows` rows (so that a new row stores a small piece, not the
// whole notebook). The notebook is the pieces in the order they were begun,
// after the whole text an earlier version kept under the notebook's own key.
// The table and the chart show the last `shownRows` rows; the file has all.
// eslint-disable-next-line no-unused-vars
function openNotebook(sheets) {
  const wholeKey = "quorvel-notebook";
  const piecePrefix = `${wholeKey}:`;
  const pieceRows = 200;
  const shownRows = 500;
  const element = (id) => document.getElementById(id);
  const section = element("notebook");
  const table = element("notebook-table");
  const unkept = element("notebook-unkept");
  const full = element("notebook-full");
  const leftOutNote = element("notebook-left-out");
  const partNote = element("notebook-part");
  const renewed = element("notebook-renewed");
  const decimal = element("notebook-decimal");
  const confirmClear = element("notebook-confirm");
  const across = element("chart-across");
  const result = element("chart-show");
  const chart = element("notebook-chart");
  const decoder = new TextDecoder();
  const isNotebookKey = (key) => key === wholeKey || key.startsWith(piecePrefix);

  // The sheets' calls, one after another in the order asked.
  let queue = Promise.resolve();
  const inTurn = (work) => (queue = queue.then(work, work));

  // Storage may be refused (private windows, some engines' file:// pages):
  // the notebook then lives as long as the page, which says so once. Storage
  // that is full refuses a piece: the page says so and offers the file.
  let storage = null;
  try {
    storage = window.localStorage;
    storage.getItem(wholeKey);
  } catch {
    storage = null;
    unkept.hidden = false;
  }
  function store(key, text) {
    if (!storage) return;
    try {
      storage.setItem(key, text);
      full.hidden = true;
    } catch {
      full.hidden = false;
    }
  }
  function storedKeys() {
    if (!storage) return [];
    const keys = [];
    for (let i = 0; i < storage.length; ++i) if (isNotebookKey(storage.key(i) ?? "")) keys.push(storage.key(i));
    return keys;
  }
  // The pieces, in order: key to text. Without storage, this page's alone.
  let pieces = new Map();
  // This page's piece being written, and its rows.
  let own = null;
  function readPieces() {
    if (!storage) return;
    const keys = storedKeys().sort((a, b) => (a === wholeKey ? -1 : b === wholeKey ? 1 : a < b ? -1 : 1));
    pieces = new Map(keys.map((key) => [key, storage.getItem(key) ?? ""]));
    if (own && !pieces.has(own.key)) own = null;
  }
  // A key that sorts after every piece begun before it.
  const pieceKey = () =>
    piecePrefix + Date.now().toString(36).padStart(9, "0") + "-" + Math.random().toString(36).slice(2, 8);
  function add(record) {
    if (!own || own.rows >= pieceRows) own = { key: pieceKey(), text: "", rows: 0 };
    own.text += record;
    ++own.rows;
    pieces.set(own.key, own.text);
    store(own.key, own.text);
  }
  const wholeText = () => [...pieces.values()].join("");

  function cellRow(cells, header) {
    const row = document.createElement("tr");
    cells.forEach((cell, index) => {
      const item = document.createElement(header || index === 0 ? "th" : "td");
      if (header) item.scope = "col";
      else if (index === 0) item.scope = "row";
      item.textContent = cell;
      row.append(item);
    });
    return row;
  }
  // The choices of the chart's axes, named as the header's columns are.
  function offerAxes(header) {
    if (across.options.length) return;
    const option = (label, value) => new Option(label, String(value));
    across.append(...header.slice(0, 10).map(option));
    result.append(...header.slice(10).map(option));
  }

  // What the table shows: the header's line and the last rows' lines, cells
  // parted by tabs; how many rows there are, and how many stored lines were
  // left out as no rows of the program's.
  let header = "";
  let lines = [];
  let rowCount = 0;
  let leftOut = 0;
  // The link beside the screen's controls names the same count.
  const link = element("notebook-link");
  const rowsOf = (text) =>
    sheets.ask("notebook_rows", text).then(({ text: rows, status }) => {
      const [first, ...body] = rows.split("\n").slice(0, -1);
      header ||= first;
      return { body, status };
    });
  function note() {
    const extra = rowCount - lines.length;
    partNote.hidden = extra <= 0;
    partNote.textContent = `The table and the chart show the last ${lines.length} of ${rowCount} rows; Download CSV gives them all.`;
    leftOutNote.hidden = leftOut === 0;
    leftOutNote.textContent =
      leftOut === 1
        ? "One stored row could not be read: it is left out of the table, the chart and the files."
        : `${leftOut} stored rows could not be read: they are left out of the table, the chart and the files.`;
    link.textContent = `Notebook (${rowCount} ${rowCount === 1 ? "row" : "rows"})`;
    section.dispatchEvent(new CustomEvent("notebook-rows", { detail: rowCount }));
  }
  // Every stored row read afresh (at the start, after a clear here or elsewhere).
  function showAll() {
    return inTurn(() =>
      rowsOf(wholeText()).then(({ body, status }) => {
        rowCount = body.length;
        leftOut = status;
        lines = body.slice(-shownRows);
        const cells = header.split("\t");
        table.tHead.replaceChildren(cellRow(cells, true));
        offerAxes(cells);
        table.tBodies[0].replaceChildren(...lines.map((line) => cellRow(line.split("\t"), false)));
        note();
        drawSoon();
      }),
    );
  }
  // Records added at the end, here or by another page: their rows alone.
  function showAdded(records) {
    return inTurn(() =>
      rowsOf(records).then(({ body, status }) => {
        const rows = table.tBodies[0];
        rowCount += body.length;
        leftOut += status;
        lines.push(...body);
        rows.append(...body.map((line) => cellRow(line.split("\t"), false)));
        const past = Math.max(0, lines.length - shownRows);
        lines.splice(0, past);
        for (let i = 0; i < past; ++i) rows.firstElementChild.remove();
        note();
        drawSoon();
      }),
    );
  }

  // The chart of the rows shown, drawn once the rows have come (a pass's
  // row, many pages' rows), off the keys' way.
  let svg = "";
  function draw() {
    const rows = [header, ...lines, ""].join("\n");
    return sheets.ask("notebook_chart", rows, Number(across.value), Number(result.value)).then(({ text: drawn }) => {
      svg = drawn;
      const picture = new DOMParser().parseFromString(drawn, "image/svg+xml").documentElement;
      chart.replaceChildren(document.importNode(picture, true));
    });
  }
  let drawing = null;
  function drawSoon() {
    drawing ??= new Promise((resolve) => setTimeout(resolve)).then(() =>
      inTurn(() => {
        drawing = null;
        return draw();
      }),
    );
  }

  const file = () =>
    inTurn(() => sheets.ask("notebook_file", wholeText(), decimal.value === "comma" ? 1 : 0)).then(({ text }) => text);
  const downloadCsv = () => file().then((csv) => downloadFile("notebook.csv", "text/csv", csv));

  // Every row gone, here and in storage; pages open elsewhere follow.
  function clear() {
    for (const key of storedKeys()) storage.removeItem(key);
    pieces = new Map();
    own = null;
    full.hidden = true;
    return showAll();
  }

  // The comma form where the browser's language writes 1.5 with a comma; a
  // language that is no language tag (WebKit under the C locale says "C"), the point.
  const writesComma = () => {
    try {
      return new Intl.NumberFormat(navigator.language).format(1.5).includes(",");
    } catch {
      return false;
    }
  };
  decimal.value = writesComma() ? "comma" : "point";
  element("notebook-csv").addEventListener("click", downloadCsv);
  element("notebook-full-csv").addEventListener("click", downloadCsv);
  across.addEventListener("change", () => inTurn(draw));
  result.addEventListener("change", () => inTurn(draw));
  // Once the table and the chart show every row come so far.
  const drawn = () => inTurn(() => {}).then(() => drawing);
  element("chart-download").addEventListener("click", () =>
    drawn().then(() => downloadFile("notebook.svg", "image/svg+xml", svg)),
  );
  element("notebook-print").addEventListener("click", () => drawn().then(() => window.print()));
  element("notebook-clear").addEventListener("click", () => {
    confirmClear.hidden = false;
    renewed.hidden = true;
    element("notebook-clear-no").focus();
  });
  element("notebook-clear-no").addEventListener("click", () => {
    confirmClear.hidden = true;
  });
  element("notebook-clear-yes").addEventListener("click", () => {
    confirmClear.hidden = true;
    clear();
  });
  // A new notebook for the next student: the old rows handed out first.
  element("notebook-new").addEventListener("click", () => {
    confirmClear.hidden = true;
    const had = rowCount;
    const say = (text) => {
      renewed.textContent = text;
      renewed.hidden = false;
    };
    if (had === 0) return say("This notebook is new: it has no rows yet.");
    const rows = had === 1 ? "The row before is" : `The ${had} rows before are`;
    downloadCsv()
      .then(clear)
      .then(() => say(`${rows} in the file notebook.csv; this notebook is new.`));
  });

  // Another page of the same program in this browser wrote its rows: one
  // notebook for both. A piece grows only at its end; anything else (a
  // clear, a piece removed or rewritten) is read afresh, once.
  let rereading = false;
  function reread() {
    if (rereading) return;
    rereading = true;
    setTimeout(() => {
      rereading = false;
      readPieces();
      showAll();
    });
  }
  window.addEventListener("storage", (event) => {
    if (!storage || event.storageArea !== storage) return;
    if (event.key === null) return reread();
    if (!isNotebookKey(event.key)) return;
    const known = pieces.get(event.key) ?? "";
    if (event.newValue === null || !event.newValue.startsWith(known) || rereading) return reread();
    pieces.set(event.key, event.newValue);
    showAdded(event.newValue.slice(known.length));
  });
  readPieces();
  showAll();

  return {
    // The notebook's file, as the program writes to it (page_notebook.cpp).
    bridge: {
      notebookAppend: (bytes) => {
        const record = decoder.decode(bytes);
        add(record);
        showAdded(record);
      },
    },
    // How many rows the notebook has; the section's "notebook-rows" event
    // says when that changes (its detail the count).
    get rowCount() {
      return rowCount;
    },
    // Its records as they are kept, for what the page checks against them.
    get text() {
      return wholeText();
    },
    // For the tests: a promise that holds once the table and the chart show
    // what is kept.
    shown: drawn,
  };
}
