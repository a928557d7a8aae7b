"use strict";
// The program's sheets outside any run: an instance of the program that runs
// no run, made once, answers the page's calls (the notebook's rows, files and
// chart, the teacher's tables) with the program's own C++
// (src/platform/browser/page_sheets.cpp): its input as bytes, its one answer
// as text with the table program's exit status.
// eslint-disable-next-line no-unused-vars
function openSheets(createProgram) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let input = new Uint8Array();
  let answer = { bytes: new Uint8Array(), status: 0 };
  const instance = createProgram({
    noInitialRun: true,
    page: { input: () => input, answer: (bytes, status) => (answer = { bytes, status }) },
  });
  return {
    // Resolves to { text, status } for the call `name` on `text` (or bytes)
    // and `numbers`.
    ask: (name, text, ...numbers) =>
      instance.then((program) => {
        input = typeof text === "string" ? encoder.encode(text) : text;
        program[`_quorvel_${name}`](...numbers);
        return { text: decoder.decode(answer.bytes), status: answer.status };
      }),
  };
}

// The input of a call that takes several files (texts or bytes): each its
// length in bytes on a line, then its bytes.
// eslint-disable-next-line no-unused-vars
function sheetParts(...files) {
  const encoder = new TextEncoder();
  const pieces = files.flatMap((file) => {
    const bytes = typeof file === "string" ? encoder.encode(file) : file;
    return [encoder.encode(`${bytes.length}\n`), bytes];
  });
  const joined = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
  pieces.reduce((at, piece) => (joined.set(piece, at), at + piece.length), 0);
  return joined;
}

// Hands `content` out as the file `name`, which the browser downloads.
// eslint-disable-next-line no-unused-vars
function downloadFile(name, type, content) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([content], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}
