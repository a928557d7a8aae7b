// Makes the one-file page: the template with the styles, xterm.js, the
// program (its WebAssembly inside its JavaScript) and the page's own script
// put in place, so that the file opens from anywhere with no server.
//
//   node build_page.mjs VERSION PROGRAM_JS OUTPUT_HTML
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [version, programJs, outputHtml] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const xterm = join(here, "node_modules", "@xterm", "xterm");
const read = (path) => readFileSync(path, "utf8");

// A script's text may not close the element it stands in.
const asScript = (text) => text.replace(/<\/script/gi, "<\\/script");
// Nor may a comment's text end the comment.
const asComment = (text) => text.replace(/--/g, "- -");

const parts = {
  VERSION: version,
  XTERM_LICENSE: asComment(read(join(xterm, "LICENSE")).trim()),
  XTERM_CSS: read(join(xterm, "css", "xterm.css")),
  PAGE_CSS: read(join(here, "page.css")),
  XTERM_JS: asScript(read(join(xterm, "lib", "xterm.js")).replace(/\n\/\/# sourceMappingURL=\S+\s*$/, "\n")),
  MODULE_JS: asScript(read(programJs)),
  PAGE_JS: asScript(read(join(here, "page.js"))),
};
const page = read(join(here, "page.html")).replace(/@([A-Z_]+)@/g, (match, name) => {
  if (!(name in parts)) throw new Error(`page.html: no part named ${name}`);
  return parts[name];
});
writeFileSync(outputHtml, page);
