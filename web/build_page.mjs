// Makes the one-file page: the template with the licence notices, the styles
// and the screen font, xterm.js, the program (its JavaScript, and its
// WebAssembly gzip-compressed, as base64) and the page's own script put in
// place, so that the file opens from anywhere with no server. The web edition
// (build_site.mjs) is the same
// page with its own lines in the head.
//
//   node build_page.mjs VERSION PROGRAM_JS FONT_WOFF FONT_COPYRIGHT OUTPUT_HTML
//
// PROGRAM_JS is emscripten's script, with its WebAssembly beside it (.wasm).
// FONT_COPYRIGHT is the font's Debian copyright file (machine-readable form),
// whose "Files: *" stanza gives the notice that the font's licence asks for.
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { constants, gzipSync } from "node:zlib";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const xterm = join(here, "node_modules", "@xterm", "xterm");
const read = (path) => readFileSync(path, "utf8");

// A script's text may not close the element it stands in.
const asScript = (text) => text.replace(/<\/script/gi, "<\\/script");
// Nor may a comment's text end the comment.
const asComment = (text) => text.replace(/--/g, "- -");

// The copyright and licence of a Debian copyright file's "Files: *" stanza,
// as plain text (continuation lines unindented, "." lines blank).
function fontNotice(copyrightFile) {
  const stanza = read(copyrightFile)
    .split(/\n\s*\n/)
    .find((text) => /^Files:\s*\*\s*$/m.test(text));
  if (!stanza) throw new Error(`${copyrightFile}: no "Files: *" stanza`);
  const field = (name) => {
    const match = stanza.match(new RegExp(`^${name}:(.*(?:\n .*)*)`, "m"));
    if (!match) throw new Error(`${copyrightFile}: no ${name} field`);
    return match[1]
      .split("\n")
      .map((line) => line.trim())
      .map((line) => (line === "." ? "" : line))
      .filter((line, index) => index > 0 || line !== "");
  };
  const [licenseName, ...licenseText] = field("License");
  return [...field("Copyright"), "", `Licence (${licenseName}):`, ...licenseText].join("\n");
}

// What the page may load (page.html says why): nothing from the network, and
// no script but its own (scriptSources).
const policy = {
  "default-src": ["'none'"],
  "style-src": ["'unsafe-inline'"],
  "font-src": ["data:"],
  "base-uri": ["'none'"],
  "form-action": ["'none'"],
};
// The page's own scripts, each allowed by its SHA-256, so that a script or
// handler put into the page by anyone else does not run. The browser hashes
// a script's text as the page's parser gives it, with its lines ending in
// line feeds. Data blocks (a type of their own) are no scripts.
function scriptSources(html) {
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map(([, text]) => text.replace(/\r\n?/g, "\n"));
  const hashes = scripts.map((text) => `'sha256-${createHash("sha256").update(text).digest("base64")}'`);
  return [...hashes, "'wasm-unsafe-eval'"];
}
const policyText = (extra) =>
  Object.entries({ ...policy, ...extra })
    .map(([directive, sources]) => [directive, ...sources].join(" "))
    .join("; ");

// The page's text; `head` is what the web edition adds to the head, `allow`
// the further sources it needs (directive: [source, ...]).
export function assemblePage({ version, programJs, fontWoff, fontCopyright, head = "", allow = {} }) {
  const parts = {
    VERSION: version,
    LICENSE: asComment(read(join(here, "..", "LICENSE")).trim()),
    XTERM_LICENSE: asComment(read(join(xterm, "LICENSE")).trim()),
    FONT_NOTICE: asComment(fontNotice(fontCopyright)),
    FONT_WOFF: readFileSync(fontWoff).toString("base64"),
    XTERM_CSS: read(join(xterm, "css", "xterm.css")),
    PAGE_CSS: read(join(here, "page.css")),
    XTERM_JS: asScript(read(join(xterm, "lib", "xterm.js")).replace(/\n\/\/# sourceMappingURL=\S+\s*$/, "\n")),
    MODULE_JS: asScript(read(programJs)),
    // A third of the WebAssembly's size; the page unpacks it (DecompressionStream).
    MODULE_WASM: gzipSync(readFileSync(programJs.replace(/\.js$/, ".wasm")), { level: constants.Z_BEST_COMPRESSION })
      .toString("base64"),
    HELP_HTML: read(join(here, "help.html")),
    NOTEBOOK_HTML: read(join(here, "notebook.html")),
    WORKSHEET_HTML: read(join(here, "worksheet.html")),
    TEACHER_TABLES_HTML: read(join(here, "teacher_tables.html")),
    SOFT_KEYBOARD_JS: asScript(read(join(here, "soft_keyboard.js"))),
    SCREEN_ZOOM_JS: asScript(read(join(here, "screen_zoom.js"))),
    SCREEN_KEYS_JS: asScript(read(join(here, "screen_keys.js"))),
    SCREEN_DESCRIPTION_JS: asScript(read(join(here, "screen_description.js"))),
    SHEETS_JS: asScript(read(join(here, "sheets.js"))),
    NOTEBOOK_JS: asScript(read(join(here, "notebook.js"))),
    WORKSHEET_JS: asScript(read(join(here, "worksheet.js"))),
    TEACHER_TABLES_JS: asScript(read(join(here, "teacher_tables.js"))),
    CLASS_CHECK_JS: asScript(read(join(here, "class_check.js"))),
    PAGE_JS: asScript(read(join(here, "page.js"))),
    HEAD: head,
  };
  // The policy goes in last: it names the scripts as they end up.
  const page = read(join(here, "page.html")).replace(/@([A-Z_]+)@/g, (match, name) => {
    if (name === "POLICY") return match;
    if (!(name in parts)) throw new Error(`page.html: no part named ${name}`);
    return parts[name];
  });
  return page.replace("@POLICY@", () => policyText({ "script-src": scriptSources(page), ...allow }));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [version, programJs, fontWoff, fontCopyright, outputHtml] = process.argv.slice(2);
  writeFileSync(outputHtml, assemblePage({ version, programJs, fontWoff, fontCopyright }));
}
