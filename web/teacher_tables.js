"use strict";
// "Tables for teachers": the table program's arguments typed into a field
// and answered by the table program's own code, compiled into the page
// (sheets.js): its table as it prints it, or its error line, and the table's
// CSV and Markdown (and a sweep's chart) as files.
// eslint-disable-next-line no-unused-vars
function openTeacherTables(sheets) {
  const element = (id) => document.getElementById(id);
  const field = element("teacher-arguments");
  const output = element("teacher-output");
  const downloads = element("teacher-downloads");
  const chartButton = element("teacher-svg");
  // The files of the table shown, made with it: nothing is computed again.
  let files = {};

  // A table stays only as long as it answers what was last asked for.
  function clear() {
    output.textContent = "";
    output.classList.remove("refused");
    downloads.hidden = true;
    files = {};
  }
  function make() {
    clear();
    return sheets.ask("teacher_tables", field.value).then(({ text, status, texts: [, csv, markdown, chart] }) => {
      output.textContent = text;
      output.classList.toggle("refused", status !== 0);
      downloads.hidden = status !== 0;
      files = { csv, markdown, chart };
      chartButton.hidden = status !== 0 || !chart;
    });
  }
  element("teacher-make").addEventListener("click", make);
  field.addEventListener("keydown", (event) => {
    if (event.key === "Enter") make();
  });
  element("teacher-csv").addEventListener("click", () => downloadFile("table.csv", "text/csv", files.csv));
  element("teacher-markdown").addEventListener("click", () =>
    downloadFile("table.md", "text/markdown", files.markdown),
  );
  chartButton.addEventListener("click", () => downloadFile("table.svg", "image/svg+xml", files.chart));
  return { made: make };
}
