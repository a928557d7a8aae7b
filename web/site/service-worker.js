"use strict";
// The web edition's service worker: it keeps every file of the edition in a
// cache of its own version, so that after the first visit the page starts
// with no network. The browser compares this file with the server's at each
// visit; a new version (its files digest differs) caches its files beside
// the old, takes over at once, drops the old cache and tells the open pages,
// which say so below the screen. Requests outside the edition go by the
// network as usual.
const version = "@VERSION@";
const files = @FILES@;
// Caches belong to the whole site: the scope in the name keeps two editions
// in two folders of one server apart.
const prefix = `quorvel ${self.registration.scope} `;
const cacheName = `${prefix}${version} @DIGEST@`;

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache, which may hold the files of the old version.
  const requests = files.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting()),
  );
});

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
