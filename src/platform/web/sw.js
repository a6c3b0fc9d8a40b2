// The service worker of the browser build: it keeps the files of one build (FILES, named with their
// SHA-256 above, written by the build) in a cache named after that build, and serves the page from
// it first, so the game starts with the network off.
//
// A build replaces the whole set at once: a new worker downloads every file of its build, checks
// each against its SHA-256 (a server half-way through an update could otherwise hand it a new
// game.wasm beside an old game.data) and only then counts as installed; a failed check fails the
// install, and the old build keeps serving until a later visit tries again. The new worker then
// waits: the page takes it on its next visit, before it loads anything of the game (index.html
// asks it to take over and reloads), never in the middle of a run. Once it is active, the caches
// of other builds are removed.
'use strict';

const PREFIX = 'roadblitz-';
const CACHE = PREFIX + BUILD;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      for (const [name, hash] of Object.entries(FILES)) {
        // Asked again of the server (a 304 when the browser's HTTP cache already has it).
        const response = await fetch(new Request(name, { cache: 'no-cache' }));
        if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
        const bytes = await response.arrayBuffer();
        const got = hex(await crypto.subtle.digest('SHA-256', bytes));
        if (got !== hash) throw new Error(`${name} is not the one of build ${BUILD} (the server has another build)`);
        await cache.put(name, new Response(bytes, {
          headers: {
            'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream',
            'Content-Length': String(bytes.byteLength),
          },
        }));
      }
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// index.html, before it loads the game, asks a waiting worker to take over, and asks the active one
// which build it serves.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') event.waitUntil(self.skipWaiting());
  if (event.data === 'build' && event.ports[0]) event.ports[0].postMessage(BUILD);
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // Every page address in the scope (its options in the query) is the page.
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' || name === '') name = 'index.html';
  if (!Object.hasOwn(FILES, name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(name)) || fetch(request);
  })());
});
