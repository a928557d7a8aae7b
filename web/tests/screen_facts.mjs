// The main screen's layout and the notebook's columns as the program states
// them (quorvel-table --facts, the table program named by QUORVEL_TABLE), so
// that no test counts rows or columns of its own.
import { execFileSync } from "node:child_process";

let facts;

export function screenFacts() {
  if (facts) return facts;
  const table = process.env.QUORVEL_TABLE;
  if (!table) throw new Error("QUORVEL_TABLE names no table program to ask for the screen's facts");
  facts = JSON.parse(execFileSync(table, ["--facts"], { encoding: "utf8" }));
  return facts;
}

// One pass's keys: the entry given for each symbol named (its characters, or
// its keys as a list), then Enter, and Enter alone on every other row, in
// screen order.
export function passOf(entries = {}) {
  return screenFacts().parameters.flatMap(({ symbol }) => [...(entries[symbol] ?? ""), "Enter"]);
}

// Enter alone from that symbol's row to the pass's last row, its last included.
export function restFrom(symbol) {
  const { parameters } = screenFacts();
  const at = parameters.findIndex((parameter) => parameter.symbol === symbol);
  if (at < 0) throw new Error(`no parameter ${symbol}`);
  return Array(parameters.length - at).fill("Enter");
}

// The normal value of each label as the table program prints it ("LEFT VENTR. (CL)": "1").
export function normalValues() {
  const csv = execFileSync(process.env.QUORVEL_TABLE, ["--csv"], { encoding: "utf8" });
  return Object.fromEntries(csv.split("\r\n").slice(1, -1).map((line) => line.split(",")));
}

// A notebook row's cells after Pass for a pass at the normal values, as the program writes them.
export function normalCells() {
  const normal = normalValues();
  return screenFacts().notebookColumns.slice(1).map((column) => normal[column]);
}
