// Keeps the pages' files in the browser (the program's page and the
// analysis page, one list), so both open and run with no network after the
// first visit to either. The build stamps the version with the
// files' checksum: a new build is a new cache, taken once every tab of the
// old one has closed (never a mix of the two builds' files).
'use strict';

const CACHE = 'fiabilitate-{{VERSION}}';
const FILES = [{{FILES}}];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('fiabilitate-') && name !== CACHE)
      .map((name) => caches.delete(name)))));
});

// The kept files first; anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    return kept || fetch(event.request);
  }));
});
