// Keeps the game's files in the browser's cache after the first load, so that the game starts and
// plays with no network. Each build lists its files and has its own version (written in when the
// page is packed): a new version fills a new cache and drops the old one once it takes over.
const version = "@VERSION@";
const files = ["@FILES@"];
const cacheName = "bingo-cascade-" + version;

self.addEventListener("install", (event) => {
  // "no-cache": checked with the server, so that the page's own first download is not repeated
  // but a file the browser holds from an older build is not taken.
  event.waitUntil(caches.open(cacheName)
                      .then((cache) => cache.addAll(files.map((f) => new Request(f, {cache: "no-cache"}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith("bingo-cascade-") &&
                                                                      n !== cacheName)
                                                       .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry ?seed=S: the cached page is the same file.
  event.respondWith(caches.open(cacheName)
                        .then((cache) => cache.match(request, {ignoreSearch: true}))
                        .then((hit) => hit || fetch(request)));
});
