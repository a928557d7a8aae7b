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
  // The arguments the table shown was made of.
  let made = "";
  const asked = (name, ...numbers) => sheets.ask(name, made, ...numbers);
  // The chart drawn for them, kept for its download: a sweep is not run again.
  let chart = "";

  function make() {
    made = field.value;
    return Promise.all([asked("teacher_table", 0), asked("teacher_chart")]).then(([table, drawn]) => {
      output.textContent = table.text;
      output.classList.toggle("refused", table.status !== 0);
      downloads.hidden = table.status !== 0;
      chart = drawn.text;
      chartButton.hidden = drawn.status !== 0 || chart === "";
    });
  }
  const offer = (name, type, answer) => answer.then(({ text }) => downloadFile(name, type, text));
  element("teacher-make").addEventListener("click", make);
  field.addEventListener("keydown", (event) => {
    if (event.key === "Enter") make();
  });
  element("teacher-csv").addEventListener("click", () => offer("table.csv", "text/csv", asked("teacher_table", 1)));
  element("teacher-markdown").addEventListener("click", () =>
    offer("table.md", "text/markdown", asked("teacher_table", 2)),
  );
  chartButton.addEventListener("click", () => downloadFile("table.svg", "image/svg+xml", chart));
  return { made: make };
}
