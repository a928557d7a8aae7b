// The shared key-script file (tests/support/key_scripts.txt), read as the
// terminal side reads it: each script's keys, one per press.
import { readFileSync } from "node:fs";

export const keyScriptPath = new URL("../../tests/support/key_scripts.txt", import.meta.url).pathname;

function parseLine(line) {
  const colon = line.indexOf(":");
  if (colon <= 0) throw new Error(`no name in key script line: ${line}`);
  const keys = [];
  const token = /\s*(?:"([^"]*)"|([^\s*"]+))(?:\*(\d+))?(?=\s|$)/y;
  const rest = line.slice(colon + 1);
  token.lastIndex = 0;
  while (rest.slice(token.lastIndex).trim() !== "") {
    const match = token.exec(rest);
    if (!match) throw new Error(`cannot read key script line: ${line}`);
    const [, run, name, count] = match;
    const unit = run !== undefined ? [...run] : [name];
    for (let i = 0; i < Number(count ?? 1); ++i) keys.push(...unit);
  }
  return { name: line.slice(0, colon), keys };
}

export function readKeyScripts(path = keyScriptPath) {
  return readFileSync(path, "utf8")
    .split("\n")
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map(parseLine);
}
