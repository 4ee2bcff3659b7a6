// Lettergrove's service worker (web/pack.mjs fills in the version and the files): after the first
// visit the game starts and plays with no network. Each version's files are kept in a cache of
// that version's name; the page and every file come from it first. A new version is fetched in
// the background and waits until the page says the player has agreed to it ("A new version is
// ready"); then the old version's cache goes. The saved game lives in IndexedDB, which no version
// change touches.
const VERSION = '__VERSION__';
const FILES = /*FILES*/[];
const CACHE = 'lettergrove-' + VERSION;

// A name that holds its content's hash (lettergrove.1a2b3c4d5e.wasm) never changes.
const hashed = url => /\.[0-9a-f]{10,}\.[a-z0-9]+$/.test(new URL(url, self.location).pathname);

self.addEventListener('install', event => {
  // Each file is fetched once: a content-named file an earlier version kept is taken from its
  // cache, else from the browser's own cache (the page has just fetched it) or the server; every
  // other file is checked with the server, which answers 304 with no body when it is unchanged.
  // A new version thus moves only the files that changed.
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async url => {
      if (hashed(url)) {
        const kept = await caches.match(url);
        if (kept) return cache.put(url, kept);
        return cache.add(url);
      }
      return cache.add(new Request(url, { cache: 'no-cache' }));
    }));
  })());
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
