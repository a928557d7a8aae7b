// The shared key-script file (tests/support/key_scripts.txt), read as the
// terminal side reads it: each script's keys, one per press, the words for a
// pass ("pass", "rest", "to SYMBOL") counted by the program's own parameter
// rows, and the end it states after "->" (which the terminal side checks).
import { readFileSync } from "node:fs";
import { screenFacts } from "./screen_facts.mjs";

export const keyScriptPath = new URL("../../tests/support/key_scripts.txt", import.meta.url).pathname;

// The keys added so far and the row an Enter would enter: the first key
// passes the title, each Enter after it ends a row's entry.
function keysBuilder(line) {
  const symbols = screenFacts().parameters.map((parameter) => parameter.symbol);
  const keys = [];
  let titlePassed = false;
  let row = 0;
  const add = (key) => {
    if (!titlePassed) titlePassed = true;
    else if (key === "Enter") row = (row + 1) % symbols.length;
    keys.push(key);
  };
  const enterUpTo = (target, fault) => {
    if (!titlePassed || target < 0) throw new Error(`${titlePassed ? fault : "a row at the title"} in key script line: ${line}`);
    for (let count = target - row; count > 0; --count) add("Enter");
  };
  const rowOf = (symbol) => {
    const index = symbols.indexOf(symbol);
    if (index < 0) throw new Error(`no parameter ${symbol} in key script line: ${line}`);
    return index;
  };
  const words = {
    pass: () => enterUpTo(row === 0 ? symbols.length : -1, "pass in mid-pass (rest?)"),
    rest: () => enterUpTo(row === 0 ? 0 : symbols.length, ""),
    to: (symbol) => {
      const target = rowOf(symbol);
      enterUpTo(target >= row ? target : -1, "to a row this pass has passed");
    },
  };
  return { keys, add, words };
}

// Where the keys end and the ending begins: the first "->" outside quotes.
function endingArrow(line, from) {
  let quoted = false;
  for (let at = from; at < line.length - 1; ++at) {
    if (line[at] === '"') quoted = !quoted;
    else if (!quoted && line.startsWith("->", at)) return at;
  }
  return -1;
}

function parseLine(line) {
  const colon = line.indexOf(":");
  if (colon <= 0) throw new Error(`no name in key script line: ${line}`);
  const arrow = endingArrow(line, colon + 1);
  const [body, ending] = arrow >= 0 ? [line.slice(colon + 1, arrow), line.slice(arrow + 2).trim()] : [line.slice(colon + 1), ""];
  const builder = keysBuilder(line);
  const token = /\s*(?:"([^"]*)"|(to) +(\S+)|([^\s*"]+))(?:\*(\d+))?(?=\s|$)/y;
  token.lastIndex = 0;
  while (body.slice(token.lastIndex).trim() !== "") {
    const match = token.exec(body);
    if (!match) throw new Error(`cannot read key script line: ${line}`);
    const [, run, to, symbol, name, count] = match;
    for (let i = 0; i < Number(count ?? 1); ++i) {
      if (to) builder.words.to(symbol);
      else if (Object.hasOwn(builder.words, name)) builder.words[name]();
      else for (const key of run !== undefined ? [...run] : [name]) builder.add(key);
    }
  }
  return { name: line.slice(0, colon), keys: builder.keys, ending };
}

export function readKeyScripts(path = keyScriptPath) {
  return readFileSync(path, "utf8")
    .split("\n")
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map(parseLine);
}
