"use strict";
// The web edition's service worker: it keeps every file of the edition in a
// cache of its own version, so that after the first visit the page starts
// with no network. The browser compares this file with the server's at each
// visit; a new version (its files digest differs) caches its files beside
// the old once each is the one it was built with, takes over at once, drops
// the old cache and tells the open pages, which say so below the screen.
// Requests outside the edition go by the network as usual.
const version = "@VERSION@";
// Each file of the edition with its SHA-256 (hex), as this version was built;
// this file itself has none: it is the version.
const files = @FILES@;
// Caches belong to the whole site: the scope in the name keeps two editions
// in two folders of one server apart.
const prefix = `quorvel ${self.registration.scope} `;
const cacheName = `${prefix}${version} @DIGEST@`;

self.addEventListener("install", (event) => {
  event.waitUntil(cacheEdition().then(() => self.skipWaiting()));
});

// Every file as this version was built, or no install at all: a file caught
// in the middle of an upload, one still of another version or one missing
// leaves the version in force as it is, and the next visit tries anew.
async function cacheEdition() {
  const names = Object.keys(files);
  const responses = await Promise.all(names.map((file) => fetchAsBuilt(file, files[file])));
  const cache = await caches.open(cacheName);
  await Promise.all(names.map((file, index) => cache.put(file, responses[index])));
}

async function fetchAsBuilt(file, digest) {
  // Past the browser's HTTP cache, which may hold the files of the old version.
  const response = await fetch(file, { cache: "reload" });
  if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  const body = await response.arrayBuffer();
  if (digest !== null && (await sha256(body)) !== digest) throw new Error(`${file} is not the one of version ${version}`);
  // A new response, not marked as redirected (a host that sends index.html
  // on to the folder): a redirected one cannot answer a navigation.
  const { status, statusText, headers } = response;
  return new Response(body, { status, statusText, headers });
}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      const old = (await caches.keys()).filter((name) => name.startsWith(prefix) && name !== cacheName);
      await Promise.all(old.map((name) => caches.delete(name)));
      if (old.length === 0) return;
      for (const client of await self.clients.matchAll({ type: "window", includeUncontrolled: true }))
        client.postMessage({ installed: version });
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  // The edition's folder itself is its page.
  const key = url.origin + url.pathname === self.registration.scope ? "index.html" : event.request;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(key, { ignoreSearch: true }))
      .then((cached) => cached ?? fetch(event.request)),
  );
});
