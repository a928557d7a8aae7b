"use strict";
// The screen told to a screen reader: a description made from the console's
// cells, read by the main screen's own layout (its facts, from the program:
// the rows and columns of every label and value), and short sentences of
// what each key changed, in a polite live region (the error line in an
// assertive one). Both are always there, seen by no one: a page cannot know
// whether a screen reader listens. The view's own rows are hidden from it:
// boxes and fragments of rows tell a listener nothing.

// The box and block characters (U+2500 to U+259F) draw, they say nothing.
const drawingOnly = /[\u2500-\u259f]/g;
const spoken = (text) => text.replace(drawingOnly, " ").replace(/\s+/g, " ").trim();

// `facts` are the program's (src/sheet/screen_facts.h); `readRows()` gives
// the 25 rows of the screen now, as text of one character a cell.
// eslint-disable-next-line no-unused-vars
function describeScreen(facts, readRows) {
  const element = (id) => document.getElementById(id);
  const [text, parameterList, resultList, news, alarm] =
    ["screen-text", "screen-parameters", "screen-results", "screen-news", "screen-alert"].map(element);

  // Each label with its circulation where the label stands in both.
  const named = (rows) =>
    rows.map((row) => {
      const repeated = rows.filter((other) => other.label === row.label).length > 1;
      return { ...row, name: repeated ? `${row.section} ${row.label}` : row.label };
    });
  const parameters = named(facts.parameters);
  const results = named(facts.results);
  const resultAt = new Map(results.map((row) => [row.row, row]));
  const layoutRows = [...parameters, ...results].map((row) => row.row);
  const [firstRow, lastRow] = [Math.min(...layoutRows), Math.max(...layoutRows)];

  // Rows and columns count from 1, as the facts do.
  const cellsOf = (rows, row, from, to = facts.screen.columns) => rows[row - 1].slice(from - 1, to);
  const isMainScreen = (rows) =>
    parameters.every((row) => cellsOf(rows, row.row, row.labelColumn).startsWith(row.label));
  // What was typed at the current row, up to a blank, or to where the row's
  // result label shows again (a long entry writes over its first cells).
  function entryOf(rows, row) {
    const cells = rows[row - 1];
    let column = facts.markerColumn;
    while (cells[column - 1] !== " " && column < facts.screen.columns) ++column;
    const label = resultAt.get(row);
    let typed = "";
    for (++column; column <= facts.screen.columns; ++column) {
      const cell = cells[column - 1];
      if (cell === " " || (label && label.label[column - label.labelColumn] === cell)) break;
      typed += cell;
    }
    return typed;
  }
  // The screen as facts: its text rows, or the main screen's values and the row being entered.
  function read(rows) {
    if (!isMainScreen(rows)) return { main: false, lines: rows.map(spoken).filter(Boolean) };
    const outside = rows.filter((_, index) => index + 1 < firstRow || index + 1 > lastRow);
    const current = parameters.findIndex((row) => cellsOf(rows, row.row, facts.markerColumn, facts.markerColumn) !== " ");
    return {
      main: true,
      lines: outside.map(spoken).filter(Boolean),
      parameters: parameters.map((row) => spoken(cellsOf(rows, row.row, row.valueColumn, facts.markerColumn - 1))),
      results: results.map((row) => spoken(cellsOf(rows, row.row, row.valueColumn))),
      current,
      entry: current < 0 ? "" : entryOf(rows, parameters[current].row),
    };
  }

  const paragraphs = (lines) =>
    lines.map((line) => {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      return paragraph;
    });
  function items(list, rows, values, current = -1) {
    list.replaceChildren(
      ...values.map((value, index) => {
        const row = rows[index];
        const item = document.createElement("li");
        item.textContent = `${row.name} ${value}`;
        if (index === current) {
          item.setAttribute("aria-current", "step");
          item.textContent += shown.entry ? `, being entered: ${shown.entry}` : ", being entered";
        }
        return item;
      }),
    );
  }
  let shown = { main: false, lines: [] };
  function show() {
    text.replaceChildren(...paragraphs(shown.lines));
    parameterList.hidden = resultList.hidden = !shown.main;
    items(parameterList, parameters, shown.main ? shown.parameters : [], shown.current);
    items(resultList, results, shown.main ? shown.results : []);
  }

  // What a listener is told as the screen turns from `before` into `after`.
  const rowSentence = (screen) =>
    `${parameters[screen.current].name}, now ${screen.parameters[screen.current]}: type a value and press Enter`;
  function sentences(before, after) {
    // A new run's title: its last line, the prompt.
    if (!after.main) return before.main || before.lines.length || !after.lines.length ? [] : [after.lines.at(-1)];
    if (after.current < 0 || after.current === before.current) return [];
    if (!before.main) return [rowSentence(after)];
    const passEnded = before.current === parameters.length - 1 && after.current === 0;
    const changed = results
      .map((row, index) => [row.name, after.results[index], before.results[index]])
      .filter(([, now, was]) => now !== was)
      .map(([name, now, was]) => `${name} ${now}, was ${was}`);
    return [...(passEnded ? (changed.length ? changed : ["No result changed"]) : []), rowSentence(after)];
  }
  const say = (region, lines) => lines.length && region.replaceChildren(...paragraphs(lines));

  let rows = readRows();
  return {
    // The screen as it is now that the program waits for a key.
    waiting() {
      const next = readRows();
      if (next.join("") === rows.join("") && shown.lines.length) return;
      const now = read((rows = next));
      say(news, sentences(shown, now));
      shown = now;
      show();
    },
    // The screen at the run's end: what its last write changed (the error
    // line, if any) said at once, then that it ended.
    ended() {
      const last = rows;
      rows = readRows();
      const report = rows
        .map((line, index) => {
          const changed = [...line].map((cell, column) => cell !== last[index][column]);
          const [from, to] = [changed.indexOf(true), changed.lastIndexOf(true)];
          return from < 0 ? "" : spoken(line.slice(from, to + 1));
        })
        .filter(Boolean);
      say(alarm, report);
      say(news, ["The program has ended"]);
      shown = read(rows);
      show();
    },
    // A new run: nothing of the last one's is said again.
    started() {
      alarm.replaceChildren();
      shown = { main: false, lines: [] };
    },
  };
}
