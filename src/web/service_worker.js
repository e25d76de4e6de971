// The page's service worker: keeps every file of the site in one cache named after the build,
// so that after one visit the game starts and plays with no network. The build writes the list
// of files and the cache's name (the project version and a hash of the files' contents), so a
// new build is a new worker: the browser installs it on the next visit, and its activation
// deletes every older cache.
const KINTREL_CACHE = 'kintrel-@KINTREL_CACHE_VERSION@';
const KINTREL_FILES = [@KINTREL_PRECACHE@];

self.addEventListener('install', (event) => {
  // 'no-cache': the HTTP cache may hold an older build, so the server confirms each file; a
  // file this visit has just loaded costs a "not modified" answer, not a second download.
  event.waitUntil(caches.open(KINTREL_CACHE)
    .then((cache) => cache.addAll(KINTREL_FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('kintrel-') && n !== KINTREL_CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first: every file of a build is there from the install on; anything else goes to
// the network. The page is kept under the folder's address, which index.html names too. A
// manifest in another language (manifest-xx.webmanifest) is not in the list: it is kept the
// first time the browser fetches it, so that the player's stays at hand offline.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  const url = new URL(event.request.url);
  const key = url.pathname.endsWith('/index.html') ? new URL('./', url).href : event.request;
  const keep = url.origin === self.location.origin &&
               /\/manifest-[a-z]+\.webmanifest$/.test(url.pathname);
  event.respondWith(caches.open(KINTREL_CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true })
      .then((kept) => kept || fetch(event.request).then((response) => (keep && response.ok
        ? cache.put(event.request, response.clone()).then(() => response)
        : response)))));
});
