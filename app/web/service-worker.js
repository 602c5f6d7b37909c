// The page's offline copy: every file of the page in one cache named by the
// build's version (a hash of the files, written in by
// app/web/write_service_worker.cmake). A new version is fetched whole into a
// cache of its own, then takes over and deletes the old ones; the page in
// front keeps running on what it loaded, and the next start is the new one.

const version = '@RAGDUEL_SITE_VERSION@';
const cacheName = 'ragduel-' + version;
const files = [@RAGDUEL_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Past the HTTP cache: the files of this version, never older ones.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('ragduel-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// From the cache first; the address's parameters (?level=...) pick no other file.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(event.request, { ignoreSearch: true })) ?? fetch(event.request);
  })());
});
