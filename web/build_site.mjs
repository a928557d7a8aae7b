// Makes the web edition, the folder a teacher puts on a web server: the page
// as index.html with the lines of site/head.html in its head, the web app
// manifest, the icons, a server for a classroom (site/serve.py) and the
// service worker that keeps all of them for offline starts.
//
//   node build_site.mjs VERSION PROGRAM_JS FONT_WOFF FONT_COPYRIGHT OUTPUT_FOLDER
//
// The arguments before the folder are build_page.mjs's.
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assemblePage } from "./build_page.mjs";
import { icons } from "./site/icons.mjs";

const [version, programJs, fontWoff, fontCopyright, folder] = process.argv.slice(2);
const site = join(dirname(fileURLToPath(import.meta.url)), "site");
const read = (name) => readFileSync(join(site, name), "utf8");

const head = `\n${read("head.html").trimEnd()}`;
// Its own files, beside what the one-file page may load.
const siteSources = {
  "manifest-src": ["'self'"],
  "img-src": ["'self'"],
  "worker-src": ["'self'"],
};
const files = {
  "index.html": assemblePage({ version, programJs, fontWoff, fontCopyright, head, allow: siteSources }),
  "manifest.webmanifest": read("manifest.webmanifest"),
  ...icons,
};
// The worker checks each file against its digest before it caches it. Its
// bytes change whenever any file does, and so the browser installs it anew,
// even for a build of the same version.
const sha256 = (content) => createHash("sha256").update(content).digest("hex");
const digest = createHash("sha256");
for (const [name, content] of Object.entries(files)) digest.update(name).update(content);
const workerName = "service-worker.js";
const digests = Object.fromEntries(Object.entries(files).map(([name, content]) => [name, sha256(content)]));
const parts = {
  VERSION: version,
  FILES: JSON.stringify({ ...digests, [workerName]: null }, null, 2),
  DIGEST: digest.digest("hex").slice(0, 16),
};
files[workerName] = read(workerName).replace(/@([A-Z]+)@/g, (match, name) => parts[name]);

mkdirSync(folder, { recursive: true });
for (const [name, content] of Object.entries(files)) writeFileSync(join(folder, name), content);
// Beside them, for a classroom with no web server. No page asks for it, and
// the worker leaves it out: a server that refuses .py files (some do) would
// fail the worker's whole cache.
copyFileSync(join(site, "serve.py"), join(folder, "serve.py"));
