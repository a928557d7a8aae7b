// The web edition (build-web/site/) served over HTTP from the loopback
// address. In chromium, as on a phone: installable as an app, its service worker active with
// every file cached; with the network gone a reload still starts it and takes
// a whole pass with the one-file page's screens; a new version on the server
// replaces the cached one at the next visit and says so, but only once each
// of its files is complete and its own; on a host that redirects /index.html
// to the folder it starts from its cache too. In Firefox (which installs no
// apps) it runs over HTTP as well. The edition's size and its
// start times are given as diagnostics.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { once } from "node:events";
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { createServer, request } from "node:http";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { dirname, extname, join } from "node:path";
import { pathToFileURL } from "node:url";
import { gunzipSync, gzipSync } from "node:zlib";
import { after, before, describe, it } from "node:test";
import puppeteer, { KnownDevices } from "puppeteer-core";
import { launchBrowser, openPage, pagePath, press, rowText, screenCells, settled } from "./browser.mjs";
import { readKeyScripts } from "./key_scripts.mjs";

const sitePath = process.env.QUORVEL_SITE ?? join(dirname(pagePath), "site");
// Set by CTest where there is a Firefox.
const firefoxPath = process.env.QUORVEL_FIREFOX;
const pass = readKeyScripts().find((script) => script.name === "two-passes").keys;
const types = {
  ".html": "text/html",
  ".webmanifest": "application/manifest+json",
  ".js": "text/javascript",
  ".png": "image/png",
};

// Files served from memory (by path), so that a test can put a new version
// in their place; while `down`, every request fails as with no network. With
// `redirectIndex`, /index.html is sent on to the folder, as static hosts with
// "pretty URLs" do.
async function serve(files) {
  const site = { files, down: false, redirectIndex: false };
  site.server = createServer((request, response) => {
    if (site.down) return request.socket.destroy();
    const requested = new URL(request.url, "http://host").pathname;
    if (site.redirectIndex && requested.endsWith("/index.html"))
      return response.writeHead(301, { Location: requested.replace(/index\.html$/, "") }).end();
    const path = requested.replace(/\/$/, "/index.html");
    const body = files.get(path);
    if (!body) return response.writeHead(404).end();
    response.writeHead(200, { "Content-Type": types[extname(path)] }).end(body);
  });
  await new Promise((resolve) => site.server.listen(0, "127.0.0.1", resolve));
  site.url = `http://127.0.0.1:${site.server.address().port}/`;
  return site;
}

// The edition as built for another version: the page's and the worker's
// version, and the page's digest in the worker.
const sha256 = (content) => createHash("sha256").update(content).digest("hex");
function editionOf(files, from, to) {
  const page = Buffer.from(files.get("/index.html").toString().replaceAll(`QUORVEL ${from}`, `QUORVEL ${to}`));
  const worker = files
    .get("/service-worker.js")
    .toString()
    .replaceAll(`"${from}"`, `"${to}"`)
    .replace(sha256(files.get("/index.html")), sha256(page));
  return new Map([...files, ["/index.html", page], ["/service-worker.js", Buffer.from(worker)]]);
}
// The files on the server, from now on.
function upload(site, files) {
  site.files.clear();
  for (const [path, content] of files) site.files.set(path, content);
}

const serveSite = () => serve(new Map(readdirSync(sitePath).map((name) => [`/${name}`, readFileSync(join(sitePath, name))])));

// Opens (or, without a URL, reloads) the page, up to the complete title
// screen: the navigation's response, and the milliseconds from its start.
async function start(page, url) {
  const response = await (url ? page.goto(url) : page.reload());
  assert.ok(response?.ok(), `the page came (${response?.status()})`);
  await settled(page);
  return { response, ms: await page.evaluate(() => performance.now()) };
}

// A new page that records its errors, and each service worker it registers
// (in window.registered).
async function newPage(browser) {
  const page = await browser.newPage();
  page.pageErrors = [];
  page.on("pageerror", (error) => page.pageErrors.push(error.message));
  // A reload leaves a running program: the test says yes to the question.
  page.on("dialog", (dialog) => dialog.accept());
  await page.evaluateOnNewDocument(() => {
    window.registered = [];
    const register = globalThis.ServiceWorkerContainer?.prototype.register;
    if (register)
      ServiceWorkerContainer.prototype.register = function (url, ...options) {
        window.registered.push(url);
        return register.call(this, url, ...options);
      };
  });
  return page;
}
const registered = (page) => page.evaluate(() => window.registered);

// The state of the page's service worker once it has one, and has it active.
function workerState(page) {
  return page.evaluate(async () => {
    const { active } = await navigator.serviceWorker.ready;
    while (active.state === "activating") await new Promise((resolve) => active.addEventListener("statechange", resolve));
    return active.state;
  });
}

// The page's caches: each name with the paths of what it holds, sorted.
function cacheContents(page) {
  return page.evaluate(async () => {
    const contents = {};
    for (const name of await caches.keys()) {
      const requests = await (await caches.open(name)).keys();
      contents[name] = requests.map((request) => new URL(request.url).pathname).sort();
    }
    return contents;
  });
}

// The screen at the start and after each key.
async function screensOf(page, keys) {
  const screens = [await screenCells(page)];
  for (const key of keys) {
    await press(page, key);
    await settled(page);
    screens.push(await screenCells(page));
  }
  return screens;
}

// The page asks for the worker on the server and, if that is new, waits
// for its install: "activated" or, where it failed, "redundant".
const updateOutcome = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((resolve) =>
      registration.addEventListener("updatefound", () => resolve(registration.installing), { once: true }),
    );
    await registration.update().catch(() => {});
    const worker = registration.installing ?? (await found);
    while (!["activated", "redundant"].includes(worker.state))
      await new Promise((resolve) => worker.addEventListener("statechange", resolve, { once: true }));
    return worker.state;
  });

const titleOf = (page) => page.evaluate(() => document.title);
const updateLine = (page) =>
  page.evaluate(() => {
    const line = document.getElementById("updated");
    return line.hidden ? null : line.textContent.replace(/\s+/g, " ").trim();
  });

describe("the web edition in chromium", { timeout: 120_000 }, () => {
  let browser, site, page, session, version;
  before(async () => {
    site = await serveSite();
    browser = await launchBrowser();
    page = await newPage(browser);
    // As a phone's browser would show it.
    await page.emulate(KnownDevices["Pixel 5 landscape"]);
    session = await page.createCDPSession();
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
  });
  // The page's network off, or back on, as in the browser's developer tools.
  const networkOffline = (offline) =>
    session.send("Network.emulateNetworkConditions", { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  it("is installable, with its service worker active and every file of the edition cached", async (t) => {
    const firstStart = (await start(page, site.url)).ms;
    version = (await titleOf(page)).replace("QUORVEL ", "");
    assert.deepEqual(await registered(page), ["service-worker.js"]);
    assert.equal(await workerState(page), "activated");
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const cached = Object.entries(await cacheContents(page));
    assert.equal(cached.length, 1, "one cache");
    assert.ok(cached[0][0].includes(` ${version} `), `the cache is named by the version: ${cached[0][0]}`);
    assert.deepEqual(cached[0][1], [...site.files.keys()].filter((path) => path !== "/serve.py").sort());
    assert.deepEqual(page.pageErrors, []);

    const sizes = [...site.files.values()];
    const bytes = sizes.reduce((sum, file) => sum + file.length, 0);
    const gzipped = sizes.reduce((sum, file) => sum + gzipSync(file).length, 0);
    t.diagnostic(`web edition: ${sizes.length} files, ${bytes} bytes (${gzipped} gzipped)`);
    t.diagnostic(`first start (title screen complete): ${firstStart.toFixed(0)} ms`);
  });

  it("starts with no network and takes a whole pass, with the one-file page's screens", async (t) => {
    site.down = true;
    await networkOffline(true);
    const offline = await start(page);
    t.diagnostic(`offline start (title screen complete): ${offline.ms.toFixed(0)} ms`);
    assert.ok(offline.response.fromServiceWorker(), "the page came from the service worker");
    assert.equal(rowText(await screenCells(page), 2, 34, 12), `QUORVEL ${version}`);
    const onePage = await openPage(browser);
    const expected = await screensOf(onePage, pass);
    await onePage.close();
    assert.deepEqual(await screensOf(page, pass), expected);
    assert.deepEqual(page.pageErrors, []);
  });

  it("puts a new version in place at the next visit and says so below the screen", async () => {
    const next = "99.5";
    upload(site, editionOf(site.files, version, next));
    site.down = false;
    await networkOffline(false);
    await start(page);
    assert.equal(await titleOf(page), `QUORVEL ${version}`, "this visit still starts the cached version");
    await page.waitForSelector("#updated:not([hidden])");
    assert.equal(await updateLine(page), `QUORVEL ${next} is installed: it starts the next time this page is opened.`);
    const names = Object.keys(await cacheContents(page));
    assert.equal(names.length, 1, "the old cache is gone");
    assert.ok(names[0].includes(` ${next} `), names[0]);

    await start(page);
    assert.equal(await titleOf(page), `QUORVEL ${next}`);
    assert.equal(await updateLine(page), null);
    assert.deepEqual(page.pageErrors, []);
  });
});

describe("the web edition on awkward hosts, in chromium", { timeout: 120_000 }, () => {
  let browser;
  const sites = [];
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    for (const site of sites) site.server.close();
  });
  async function visit({ redirectIndex = false } = {}) {
    const site = await serveSite();
    sites.push(site);
    site.redirectIndex = redirectIndex;
    const page = await newPage(browser);
    await start(page, site.url);
    assert.equal(await workerState(page), "activated");
    return { site, page, version: (await titleOf(page)).replace("QUORVEL ", "") };
  }

  it("installs a new version only once each of its files is the one it was built with", async () => {
    const { site, page, version } = await visit();
    const next = editionOf(site.files, version, "99.5");
    const nextPage = next.get("/index.html");
    const pages = {
      "cut short in its upload": nextPage.subarray(0, nextPage.length >> 1),
      "still the old version's": site.files.get("/index.html"),
      "not there yet": null,
    };
    const cacheNames = async () => Object.keys(await cacheContents(page));
    const oldCaches = await cacheNames();
    for (const [how, indexHtml] of Object.entries(pages)) {
      upload(site, next);
      if (indexHtml) site.files.set("/index.html", indexHtml);
      else site.files.delete("/index.html");
      assert.equal(await updateOutcome(page), "redundant", `the new worker, with the page ${how}`);
      assert.deepEqual(await cacheNames(), oldCaches, `the page ${how}`);
    }
    site.down = true;
    const offline = await start(page);
    assert.ok(offline.response.fromServiceWorker());
    assert.equal(await titleOf(page), `QUORVEL ${version}`, "the old version is still in force");
    // The next visit once the upload is complete installs it.
    site.down = false;
    upload(site, next);
    await start(page);
    await page.waitForSelector("#updated:not([hidden])");
    await start(page);
    assert.equal(await titleOf(page), "QUORVEL 99.5");
    assert.deepEqual(page.pageErrors, []);
  });

  it("starts from its cache on a host that sends /index.html on to the folder", async () => {
    const { site, page, version } = await visit({ redirectIndex: true });
    for (const down of [false, true]) {
      site.down = down;
      const { response } = await start(page);
      assert.ok(response.fromServiceWorker(), down ? "offline" : "online");
      assert.equal(await titleOf(page), `QUORVEL ${version}`);
    }
    assert.deepEqual(page.pageErrors, []);
  });
});

// serve.py in a copy of the edition, beside files of other kinds: a file of
// no edition, a folder, a link out of the folder.
describe("the web edition's own server (serve.py)", () => {
  let folder, server, url;
  const edition = readdirSync(sitePath).filter((name) => name !== "serve.py");
  const start = (...argv) => {
    const started = spawn("python3", [join(folder, "serve.py"), ...argv], { stdio: ["ignore", "pipe", "ignore"] });
    return once(started.stdout, "data").then(([line]) => ({
      process: started,
      line: line.toString(),
      url: `http://127.0.0.1:${line.toString().match(/on port (\d+)/)[1]}/`,
    }));
  };
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "quorvel-site-"));
    cpSync(sitePath, folder, { recursive: true });
    writeFileSync(join(folder, "notes.txt"), "not of the edition");
    mkdirSync(join(folder, "old"));
    symlinkSync("/etc/hostname", join(folder, "linked.html"));
    ({ process: server, url } = await start("0"));
  });
  after(() => {
    server?.kill();
    rmSync(folder, { recursive: true, force: true });
  });
  const fetched = (path, headers, method = "GET", base = url) =>
    new Promise((resolve, reject) => {
      request(new URL(path, base), { headers, method, agent: false }, (response) => {
        const chunks = [];
        response.on("data", (chunk) => chunks.push(chunk));
        response.on("end", () =>
          resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }),
        );
      })
        .on("error", reject)
        .end();
    });

  it("sends each file gzip-compressed to a browser that takes it, and as it is to one that does not", async (t) => {
    for (const [path, name] of [["", "index.html"], ["index.html", "index.html"], ["service-worker.js", "service-worker.js"]]) {
      const file = readFileSync(join(sitePath, name));
      const compressed = await fetched(path, { "Accept-Encoding": "gzip, deflate, br" });
      assert.equal(compressed.headers["content-encoding"], "gzip", path);
      assert.ok(gunzipSync(compressed.body).equals(file), `${path}: the file itself, once uncompressed`);
      if (name === "index.html") t.diagnostic(`the page: ${file.length} bytes, ${compressed.body.length} sent`);
      for (const refused of [{}, { "Accept-Encoding": "gzip;q=0, identity" }, { "Accept-Encoding": "br, *;q=0" }]) {
        const plain = await fetched(path, refused);
        assert.equal(plain.headers["content-encoding"], undefined, JSON.stringify(refused));
        assert.ok(plain.body.equals(file), path);
      }
    }
  });

  it("serves the edition's files and its index alone", async () => {
    for (const name of edition) assert.equal((await fetched(name)).status, 200, name);
    // Asked for in the ways a file outside the edition might be reached.
    const outside = ["serve.py", "notes.txt", "old/", "linked.html", "../serve.py", "%2e%2e/serve.py", "index.html/"];
    for (const path of outside) assert.equal((await fetched(`/${path}`, { "Accept-Encoding": "gzip" })).status, 404, path);
    // A file of the edition made a link out of the folder.
    const icon = join(folder, "icon-192.png");
    rmSync(icon);
    symlinkSync(join(sitePath, "icon-192.png"), icon);
    try {
      assert.equal((await fetched("icon-192.png")).status, 404, "a link");
    } finally {
      rmSync(icon);
      cpSync(join(sitePath, "icon-192.png"), icon);
    }
  });

  it("answers HEAD and conditional requests as it answers GET, compressed or not", async () => {
    for (const encoding of ["gzip", "identity"]) {
      const headers = { "Accept-Encoding": encoding };
      const got = await fetched("index.html", headers);
      const head = await fetched("index.html", headers, "HEAD");
      const fields = ({ headers }) => [headers["content-length"], headers["content-encoding"], headers["last-modified"]];
      assert.deepEqual(fields(head), fields(got), encoding);
      assert.equal(head.body.length, 0);
      for (const method of ["GET", "HEAD"]) {
        const since = { ...headers, "If-Modified-Since": got.headers["last-modified"] };
        const unchanged = await fetched("index.html", since, method);
        assert.deepEqual([unchanged.status, unchanged.body.length], [304, 0], `${encoding} ${method}`);
      }
    }
  });

  it("listens on the address it is given", async () => {
    const local = await start("0", "127.0.0.1");
    try {
      assert.match(local.line, /127\.0\.0\.1/);
      assert.equal((await fetched("", {}, "GET", local.url)).status, 200);
    } finally {
      local.process.kill();
    }
  });

  it("gives 60 clients every file at once while 1,000 idle connections are open, on a few threads", async (t) => {
    const { port } = new URL(url);
    const idle = await Promise.all(
      Array.from({ length: 1000 }, () => {
        const socket = connect(Number(port), "127.0.0.1");
        socket.on("error", () => {});
        return once(socket, "connect").then(() => socket);
      }),
    );
    const opened = Date.now();
    try {
      const threads = () => Number(readFileSync(`/proc/${server.pid}/status`, "utf8").match(/^Threads:\s+(\d+)/m)[1]);
      const client = () =>
        Promise.all(
          edition.map(async (name) => {
            const { status, body } = await fetched(name, { "Accept-Encoding": "gzip" });
            assert.equal(status, 200, name);
            assert.ok(gunzipSync(body).equals(readFileSync(join(sitePath, name))), name);
          }),
        );
      const closed = idle.map((socket) => once(socket, "close"));
      await Promise.all(Array.from({ length: 60 }, client));
      assert.ok(threads() <= 10, `${threads()} threads`);
      // Served within the server's idle time, the idle ones must still be
      // open; a machine so busy that serving took longer may have seen them
      // closed, as they should be.
      const servedAfter = Date.now() - opened;
      if (servedAfter < 9000) assert.ok(idle.every((socket) => !socket.destroyed), "the idle ones still open");
      else t.diagnostic(`served after ${servedAfter} ms, past the idle time: the idle ones not held open`);
      // Then closed by the server, once idle for its 10 s.
      const waited = Date.now();
      await Promise.all(closed);
      t.diagnostic(`the idle connections closed ${Date.now() - waited} ms after the clients were served`);
    } finally {
      for (const socket of idle) socket.destroy();
    }
  });
});

describe("the one-file page in chromium", () => {
  let browser, server;
  before(async () => {
    server = await serve(new Map([["/index.html", readFileSync(pagePath)]]));
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.server.close();
  });

  it("asks for no other file and registers no service worker, from file:// or from a server", async () => {
    for (const url of [pathToFileURL(pagePath).href, server.url]) {
      const page = await newPage(browser);
      const requested = [];
      page.on("request", (request) => requested.push(request.url()));
      await start(page, url);
      // Beside the page's own, only the browser's own request for an icon.
      const others = requested.filter((address) => !address.startsWith("data:") && !address.endsWith("/favicon.ico"));
      assert.deepEqual(others, [url]);
      assert.deepEqual(await registered(page), [], url);
      assert.deepEqual(page.pageErrors, []);
      await page.close();
    }
  });
});

describe("the web edition in Firefox", { timeout: 120_000, skip: !firefoxPath && "no Firefox" }, () => {
  let browser, site;
  before(async () => {
    site = await serveSite();
    browser = await puppeteer.launch({ browser: "firefox", executablePath: firefoxPath, headless: true });
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
  });

  it("runs over HTTP, with its service worker", async () => {
    const page = await newPage(browser);
    await start(page, site.url);
    assert.match(rowText(await screenCells(page), 2, 34, 12), /^QUORVEL /);
    await press(page, "Enter");
    await settled(page);
    assert.equal(rowText(await screenCells(page), 15, 18, 6), " 5500 ");
    assert.equal(await workerState(page), "activated");
    assert.deepEqual(page.pageErrors, []);
  });
});
