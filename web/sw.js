// The page's service worker: keeps the files of one version of the game and
// serves them, so that after one visit the game loads and plays without a network.
// The build writes in the version and its files (web/dist.py); their names carry
// their content's hash, so a kept file is never out of date under its name.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
const kept = 'game-' + version;

// The files come from the browser's own cache where the page's first download
// left them: the page registers this worker only once the game has loaded.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kept).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

// Older versions' files go once this one is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('game-') && n !== kept).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network while there is one, so that a new version shows at
    // once (an unchanged page comes back as "not modified"); this version's page offline.
    event.respondWith(fetch(request).catch(() => caches.open(kept).then((cache) => cache.match('./'))
      .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(kept).then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((found) => found || fetch(request)));
});
