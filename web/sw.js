// Keeps the hosted page working offline, as the single file does: the page's files are kept
// at installation and served from here; a new build (another VERSION, which the build writes
// into this file) replaces them at the next visit.
'use strict';
const VERSION = 'development';
const FILES = ['./', 'index.html', 'valdo-screen.js', 'valdo-page.js', 'valdo.js', 'valdo.wasm', 'manifest.webmanifest', 'icon.svg'];
const CACHE = `valdo-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('valdo-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the kept copy (the settings in the address are the page's to read,
// so any address of the page is the page); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((kept) => kept || fetch(request)));
});
