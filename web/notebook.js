"use strict";
// The notebook below the screen: every equilibrium the program shows, one
// row each, kept in the browser's own storage as the text of the CSV file
// the terminal's notebook would write (point form). What is made of that
// text (the table's cells, the comma form, the chart) is the program's own
// C++, through its sheets (sheets.js).
// eslint-disable-next-line no-unused-vars
// `changed` is called whenever the rows may have changed.
function openNotebook(sheets, changed = () => {}) {
  const storageKey = "quorvel-notebook";
  const element = (id) => document.getElementById(id);
  const table = element("notebook-table");
  const unkept = element("notebook-unkept");
  const decimal = element("notebook-decimal");
  const confirmClear = element("notebook-confirm");
  const across = element("chart-across");
  const result = element("chart-show");
  const chart = element("notebook-chart");
  const decoder = new TextDecoder();
  const sheet = (name, text, ...numbers) => sheets.ask(name, text, ...numbers).then((answer) => answer.text);

  // Storage may be refused (private windows, some engines' file:// pages)
  // or full: the notebook then lives as long as the page, which says so once.
  let text = "";
  let kept = true;
  const refuse = () => {
    kept = false;
    unkept.hidden = false;
  };
  try {
    text = localStorage.getItem(storageKey) ?? "";
  } catch {
    refuse();
  }
  function keep() {
    if (!kept) return;
    try {
      if (text === "") localStorage.removeItem(storageKey);
      else localStorage.setItem(storageKey, text);
    } catch {
      refuse();
    }
  }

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
  let svg = "";
  function draw() {
    return sheet("notebook_chart", text, Number(across.value), Number(result.value)).then((drawn) => {
      svg = drawn;
      const picture = new DOMParser().parseFromString(drawn, "image/svg+xml").documentElement;
      chart.replaceChildren(document.importNode(picture, true));
    });
  }
  // Shows the rows of the text as it is now, and their chart; calls
  // answered out of order show the last.
  let shown = 0;
  function show() {
    changed();
    const asked = ++shown;
    return sheet("notebook_rows", text).then((rows) => {
      if (asked !== shown) return;
      const [header, ...body] = rows.split("\n").slice(0, -1).map((row) => row.split("\t"));
      table.tHead.replaceChildren(cellRow(header, true));
      table.tBodies[0].replaceChildren(...body.map((cells) => cellRow(cells, false)));
      offerAxes(header);
      return draw();
    });
  }

  const file = () => sheet("notebook_file", text, decimal.value === "comma" ? 1 : 0);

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
  element("notebook-csv").addEventListener("click", () =>
    file().then((csv) => downloadFile("notebook.csv", "text/csv", csv)),
  );
  across.addEventListener("change", draw);
  result.addEventListener("change", draw);
  element("chart-download").addEventListener("click", () => downloadFile("notebook.svg", "image/svg+xml", svg));
  element("notebook-print").addEventListener("click", () => window.print());
  element("notebook-clear").addEventListener("click", () => {
    confirmClear.hidden = false;
    element("notebook-clear-no").focus();
  });
  element("notebook-clear-no").addEventListener("click", () => {
    confirmClear.hidden = true;
  });
  element("notebook-clear-yes").addEventListener("click", () => {
    confirmClear.hidden = true;
    text = "";
    keep();
    show();
  });
  // Another page of the same program in this browser wrote its rows: one notebook for both.
  window.addEventListener("storage", (event) => {
    if (event.key !== storageKey) return;
    text = event.newValue ?? "";
    show();
  });
  show();

  return {
    // The notebook's file, as the program writes to it (page_notebook.cpp).
    bridge: {
      notebookEmpty: () => text === "",
      notebookAppend: (bytes) => {
        text += decoder.decode(bytes);
        keep();
        show();
      },
    },
    // For the tests: the text kept, and a promise that holds once the table
    // shows what is kept.
    get text() {
      return text;
    },
    shown: () => show(),
  };
}
