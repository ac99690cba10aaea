// The page's files kept in the browser, so that once the page has been visited the game starts
// and plays with no network at all. Each build of the page is one version, the files below with
// their SHA-256 (page_version.cmake writes them in): a version is fetched and checked whole
// into a cache of its own before it may take over, only that cache answers the page, and the
// caches of the versions before are deleted once it has.
'use strict';

const version = '@BEMAZE_PAGE_VERSION@';
const files = @BEMAZE_PAGE_FILES@;

const scope = self.registration.scope;
// Named by the page's address too: another copy of the page on the same site keeps its own.
const cachePrefix = 'bemazement ' + scope + ' ';
const cacheName = cachePrefix + version;
const kept = new Set(files.map(([name]) => new URL(name, scope).href));
const page = new URL('index.html', scope).href;

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// One file as this version has it, or an error: missing, refused, or another version's (a
// site half way through taking a new version, a stale copy on the way).
async function fetchChecked([name, sha256]) {
  const url = new URL(name, scope).href;
  const response = await fetch(url, {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  if (hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) !== sha256)
    throw new Error(`${name} is not the one of version ${version}`);
  return [url, response];
}

self.addEventListener('install', (event) => {
  // All of them before the cache holds any: a failure leaves this version out and the one
  // before it serving.
  event.waitUntil((async () => {
    const responses = await Promise.all(files.map(fetchChecked));
    const cache = await caches.open(cacheName);
    await Promise.all(responses.map(([url, response]) => cache.put(url, response)));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A page that has not been played yet lets a new version take over at once (offline.js).
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  // The page however it is addressed (its folder, index.html, with a query), and its files.
  const isPage = request.mode === 'navigate' && (url.href === scope || url.href === page);
  if (!isPage && !kept.has(url.href)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The browser may have dropped the cache to make room: the network still has the files.
    return (await cache.match(isPage ? page : url.href)) || fetch(request);
  })());
});
