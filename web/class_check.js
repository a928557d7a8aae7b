"use strict";
// The class checked in "Tables for teachers": a worksheet (a file, typed, or
// the page's own) and the students' files (chosen or dropped) checked by the
// table program's own code (page_sheets.cpp), its report as it prints it, its
// gradebook as CSV and Markdown, and the worksheet's printable sheet and key.
// eslint-disable-next-line no-unused-vars
function openClassCheck(sheets, worksheet) {
  const element = (id) => document.getElementById(id);
  const [sheetField, messages, output, downloads] = ["class-worksheet", "class-messages", "class-output", "class-downloads"].map(element);
  // The worksheet's name, kept from the file it was opened from while its text is not changed.
  let sheetName = "worksheet.txt";
  let sheetFrom = "";
  let students = [];
  const named = () => (sheetField.value === sheetFrom ? sheetName : "worksheet.txt");
  const take = (name, text) => {
    [sheetName, sheetFrom] = [name, text];
    sheetField.value = text;
  };

  // The table program's answer for the worksheet: `what` 1 the sheet, 2 the
  // key, 3 the check; `form` 0 as it prints it, 1 CSV, 2 Markdown.
  const ask = (what, form) =>
    sheets
      .ask("worksheet", sheetParts(named(), sheetField.value, ...students.flatMap(({ name, bytes }) => [name, bytes])), what, form)
      .then(({ text, status }) => {
        const [written, errors = ""] = text.split("\0");
        return { written, errors, status };
      });
  function check() {
    return ask(3, 0).then(({ written, errors, status }) => {
      output.textContent = status === 2 ? "" : written;
      messages.textContent = status === 2 ? written.trim() : errors.trim();
      downloads.hidden = status === 2;
    });
  }
  const readStudents = (files) =>
    Promise.all([...files].map((file) => file.arrayBuffer().then((buffer) => ({ name: file.name, bytes: new Uint8Array(buffer) }))));
  const offer = (name, type, what, form) =>
    ask(what, form).then(({ written, status }) => status !== 2 && downloadFile(name, type, written));

  element("class-worksheet-file").addEventListener("change", (event) => {
    const [file] = event.target.files;
    if (file) file.text().then((text) => take(file.name, text));
  });
  element("class-worksheet-page").addEventListener("click", () => {
    const open = worksheet.current();
    if (open) take(open.name, open.text);
    else messages.textContent = "No worksheet is open on the page.";
  });
  element("class-files").addEventListener("change", (event) =>
    readStudents(event.target.files).then((read) => (students = read)),
  );
  // Files dropped on "Tables for teachers": a worksheet (.txt) and the students' files.
  const area = element("teacher-tables");
  area.addEventListener("dragover", (event) => event.preventDefault());
  area.addEventListener("drop", (event) => {
    event.preventDefault();
    const files = [...event.dataTransfer.files];
    const sheetFile = files.find((file) => file.name.endsWith(".txt"));
    Promise.all([sheetFile?.text(), readStudents(files.filter((file) => file !== sheetFile))]).then(([text, read]) => {
      if (sheetFile) take(sheetFile.name, text);
      students = read;
      return check();
    });
  });
  element("class-check").addEventListener("click", check);
  element("class-csv").addEventListener("click", () => offer("check.csv", "text/csv", 3, 1));
  element("class-markdown").addEventListener("click", () => offer("check.md", "text/markdown", 3, 2));
  element("class-sheet").addEventListener("click", () => offer("sheet.html", "text/html", 1, 0));
  element("class-key").addEventListener("click", () => offer("key.txt", "text/plain", 2, 0));
  return { checked: check };
}
