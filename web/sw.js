// The page's service worker: keeps one build of the game (the page, its .js,
// .wasm and .data, the manifest and icons) in a cache named after their
// contents, and serves the app from it, so it starts without the network.
//
// One build never mixes with another. The worker of a build checks every file
// it stores against that build's digests; the page asks for its .js, .wasm and
// .data by that build's version (?v=...), and a worker answers a request of
// another version with 410 rather than with its own file. A new build's worker
// waits until no page of the old one needs files (a running page has them all
// once it shows its first frame and then asks the new worker to take over), and
// only then drops the old cache.
//
// web-page.py fills in the two constants below.
'use strict';

const VERSION = '@PELLORA_VERSION@';
const FILES = @PELLORA_FILES@; // name -> SHA-256 of its bytes
const VERSIONED = ['pellora.js', 'pellora.wasm', 'pellora.data'];
const CACHE = 'pellora-' + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file of this build, or an error: a server that already holds another
// build must not fill this build's cache.
async function fetchOfThisBuild(name) {
  const versioned = VERSIONED.includes(name);
  const response = await fetch(versioned ? name + '?v=' + VERSION : name, { cache: versioned ? 'default' : 'no-cache' });
  if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (digest !== FILES[name]) throw new Error(name + ' on the server is not the one of build ' + VERSION);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(Object.keys(FILES).map((name) => fetchOfThisBuild(name).then((response) => cache.put(name, response))))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('pellora-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  // The app's page, whatever its parameters.
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) name = 'index.html';
  if (!Object.prototype.hasOwnProperty.call(FILES, name)) return;
  const asked = url.searchParams.get('v');
  if (VERSIONED.includes(name) && asked !== null && asked !== VERSION) {
    event.respondWith(new Response('This is build ' + VERSION + ' of the game; reload the page for it.',
                                   { status: 410, statusText: 'Another build' }));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((cached) => cached || fetch(request)));
});
