// Keeps the page's files, so that the page opens and runs without a network once it has been
// loaded: every request is answered from the network when it answers, else from the copy.
'use strict';
const kCache = 'velmot-page';
const kFiles = ['./', 'index.html', 'page.js', 'page.css', 'velmot.js', 'velmot.wasm', 'en.json',
                'uPlot.iife.min.js', 'uPlot.min.css'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        const copy = response.clone();
        if (response.ok) caches.open(kCache).then((cache) => cache.put(event.request, copy));
        return response;
      })
      .catch(() => caches.match(event.request, { ignoreSearch: true })));
});
