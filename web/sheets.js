"use strict";
// The program's sheets outside any run: an instance of the program that runs
// no run, made once, answers the page's calls (the notebook's rows, files and
// chart, the teacher's tables) with the program's own C++
// (src/platform/browser/page_sheets.cpp): its input as bytes, its answers
// as texts with the table program's exit status.
// eslint-disable-next-line no-unused-vars
function openSheets(createProgram) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let input = new Uint8Array();
  let answers = [];
  const instance = createProgram({
    noInitialRun: true,
    page: { input: () => input, answer: (bytes, status) => answers.push({ bytes, status }) },
  });
  return {
    // Resolves to { text, status, texts } for the call `name` on `text` (or
    // bytes) and `numbers`: its first answer, that answer's status, and every
    // answer.
    ask: (name, text, ...numbers) =>
      instance.then((program) => {
        input = typeof text === "string" ? encoder.encode(text) : text;
        answers = [];
        program[`_quorvel_${name}`](...numbers);
        const texts = answers.map(({ bytes }) => decoder.decode(bytes));
        return { text: texts[0], status: answers[0].status, texts };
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
