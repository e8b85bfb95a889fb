// The service worker: keeps this build of the site for offline play. Installing caches every file
// of the build; a file with its content's hash in its name is taken from the cache first, the pages
// and the rest from the network first, so that while online each load gets the newest build, and a
// new build's worker, once it takes over, drops the old build's files.
'use strict';
const CACHE = 'zuvmeko-@VERSION@';
const FILES = [@FILE_LIST@];
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('zuvmeko-') && name !== CACHE)
    .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

function fromNetwork(request) {
  return fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (HASHED.test(url.pathname)) {
    event.respondWith(caches.match(request).then((hit) => hit || fromNetwork(request)));
    return;
  }
  event.respondWith(fromNetwork(request).catch(() => caches.match(request, { ignoreSearch: true })
    .then((hit) => hit || Response.error())));
});
