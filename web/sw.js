// Lettergrove's service worker (web/pack.mjs fills in the version and the files): after the first
// visit the game starts and plays with no network. Each version's files are kept in a cache of
// that version's name; the page and every file come from it first. A new version is fetched in
// the background and waits until the page says the player has agreed to it ("A new version is
// ready"); then the old version's cache goes. The saved game lives in IndexedDB, which no version
// change touches.
const VERSION = '__VERSION__';
const FILES = /*FILES*/[];
const CACHE = 'lettergrove-' + VERSION;

self.addEventListener('install', event => {
  // Fetched fresh from the server (or the browser's own cache, for the content-named files).
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.map(url => new Request(url, { cache: 'no-cache' })))));
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('lettergrove-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', event => {
  if (event.data === 'take-new-version') self.skipWaiting();
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page, whatever its address says after the path (a shared link's ?query).
    const key = request.mode === 'navigate' ? './' : request;
    const kept = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    if (kept) return kept;
    const answer = await fetch(request);
    // A file of this version the install had not kept yet (it was still under way).
    if (answer.ok && FILES.some(url => new URL(url, self.location).href === request.url)) cache.put(request, answer.clone());
    return answer;
  })());
});
