// The page's service worker: keeps the files of the site in one cache named after the build, so
// that after one visit the game starts and plays with no network. The build writes the list
// of files and the cache's name (the project version and a hash of the files' contents), so a
// new build is a new worker: the browser installs it on the next visit, and its activation
// deletes every older cache.
const KINTREL_CACHE = 'kintrel-@KINTREL_CACHE_VERSION@';
const KINTREL_FILES = [@KINTREL_PRECACHE@];
// The help picture and the manifest in the languages other than English: a player needs one
// language's at most, so none is fetched at the install; each is kept the first time a page this
// worker controls asks for it, and plays offline from then on.
const KINTREL_ON_DEMAND = new Set([@KINTREL_ON_DEMAND@]
  .map((f) => new URL(f, self.registration.scope).href));

// The build's own files, each at its address on this origin without a query, as routes the
// browser follows itself: it answers them from this build's cache without starting the worker,
// which a later visit would otherwise wait for before its page, its module and its pictures could
// come. Each is in the cache from the install on; whatever else a page asks for (a query, another
// language's picture) comes to the fetch handler below.
const kintrelRoutes = () => ({
  condition: {
    or: KINTREL_FILES.map((f) => ({
      urlPattern: new URLPattern({
        pathname: new URL(f, self.registration.scope).pathname.replace(/[:*?+(){}\\]/g, '\\$&'),
        search: '',
        baseURL: self.registration.scope,
      }),
      requestMethod: 'GET',
    })),
  },
  source: { cacheName: KINTREL_CACHE },
});

self.addEventListener('install', (event) => {
  // 'no-cache': the HTTP cache may hold an older build, so the server confirms each file; a
  // file this visit has just loaded costs a "not modified" answer, not a second download.
  const kept = caches.open(KINTREL_CACHE)
    .then((cache) => cache.addAll(KINTREL_FILES.map((f) => new Request(f, { cache: 'no-cache' }))));
  // Routes are added while the event is dispatched. A browser without them, or one that refuses
  // these, leaves every request to the handler.
  let routed = null;
  try {
    if (event.addRoutes && self.URLPattern)
      routed = event.addRoutes(kintrelRoutes()).catch(() => {});
  } catch (e) {
    routed = null;
  }
  event.waitUntil(Promise.all([kept, routed]).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('kintrel-') && n !== KINTREL_CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first: every file of a build is there from the install on, a file kept on demand
// (another language's help picture or manifest) from its first fetch; anything else goes to the
// network. The page is kept under the folder's address, which index.html names too.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  const url = new URL(event.request.url);
  const key = url.pathname.endsWith('/index.html') ? new URL('./', url).href : event.request;
  const on_demand = KINTREL_ON_DEMAND.has(url.origin + url.pathname);
  event.respondWith(caches.open(KINTREL_CACHE).then((cache) => cache
    .match(key, { ignoreSearch: true })
    .then((kept) => kept || fetch(event.request).then((response) => {
      if (on_demand && response.ok)
        event.waitUntil(cache.put(url.origin + url.pathname, response.clone()));
      return response;
    }))));
});
