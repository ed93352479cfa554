// Keeps the whole site of one build for playing offline, and serves each
// page the files of the build it was opened in. The build names the cache
// after its contents and lists its files, each with a digest of its bytes
// (the first 16 hex digits of their SHA-256), so a new build fills a new
// cache, whole and with its own files, before it serves anything. It then
// takes over at once, also the pages open in an older build: a page goes on
// with the files of the build it came with (a play that runs loads its
// mode's module, say, when the player goes on to a play in the other mode)
// until it is opened anew, and an older build's cache is dropped once no
// page of it is open. So no page ever mixes the files of two builds; nor
// does the browser's memory cache, which hands a page a script or a picture
// that it keeps without asking the worker, as each such file is named with
// a digest of its bytes (web/tools/bundles.mjs). The site's worker is this
// script after the build's two constants (web/tools/offline.mjs): `version`,
// the cache's name, and `files`, each file's address and its digest.

const hex = (bytes) =>
  Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, "0"))
    .join("")
    .slice(0, 16);

// A file as this build has it. The browser's copy is taken where it holds
// one, whatever its age, so that a file the page loaded on this visit does
// not come over the network again; a copy that is not this build's (an
// older build's) is fetched anew past the browser's cache. A file that the
// server does not send as this build has it (a server between two builds)
// fails the install: the site kept so far stays, and the next visit tries
// again.
async function fetchFile(url, digest) {
  for (const cache of ["force-cache", "reload"]) {
    const response = await fetch(url, { cache });
    if (!response.ok) continue;
    const bytes = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", bytes)) === digest)
      return new Response(bytes, { status: response.status, headers: response.headers });
  }
  throw new Error(`${url} is not the file of this build`);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      // A file served at two addresses (the page, at ./ and index.html) is
      // fetched once.
      const addresses = new Map();
      for (const [url, digest] of Object.entries(files)) addresses.set(digest, [...(addresses.get(digest) ?? []), url]);
      const cache = await caches.open(version);
      try {
        await Promise.all(
          [...addresses].map(async ([digest, urls]) => {
            const response = await fetchFile(urls[0], digest);
            await Promise.all(urls.map((url) => cache.put(url, response.clone())));
          }),
        );
      } catch (error) {
        await caches.delete(version);
        throw error;
      }
      // The pages open stay with their own build's files (see "activate").
      await self.skipWaiting();
    })(),
  );
});

// Which build a page is of: a mark in its build's cache, at an address of
// the site that names no file, by the page's client id (which the fetches of
// the page carry), and held here too while the worker runs. A page opened
// while this worker serves is of this build.
const builds = new Map();
const markOf = (id) => new Request(new URL(`.page/${id}`, self.registration.scope));
// Pages opened anew, until their first file has been asked for: by then the
// page they replace (a reload) is gone, and its build's cache may go too.
const opened = new Set();

async function mark(id, build) {
  builds.set(id, build);
  await (await caches.open(build)).put(markOf(id), new Response(build));
}

async function buildOf(id) {
  if (!id) return version;
  if (!builds.has(id)) {
    const marked = await caches.match(markOf(id));
    if (!builds.has(id)) builds.set(id, marked === undefined ? version : await marked.text());
  }
  return builds.get(id);
}

// Drops the cache of every older build of which no page is open, and this
// build's marks of pages since closed (not of one being opened, which is no
// client yet).
async function dropUnused() {
  const open = await self.clients.matchAll({ includeUncontrolled: true, type: "all" });
  const used = new Set([version, ...(await Promise.all(open.map((client) => buildOf(client.id))))]);
  for (const name of await caches.keys()) if (name.startsWith("kitsora-") && !used.has(name)) await caches.delete(name);
  const ids = new Set(open.map((client) => client.id));
  const cache = await caches.open(version);
  for (const request of await cache.keys()) {
    const id = new URL(request.url).pathname.match(/\/\.page\/([^/]+)$/)?.[1];
    if (id !== undefined && !ids.has(id) && !opened.has(id)) {
      builds.delete(id);
      await cache.delete(request);
    }
  }
}

// The pages open when a new build takes over are of the build before it:
// the one that marked them, or else the one other build kept (an older
// worker's, which marked none). The first build of all takes over the pages
// that came from the server with it.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      const others = (await caches.keys()).filter((name) => name.startsWith("kitsora-") && name !== version);
      for (const client of await self.clients.matchAll({ includeUncontrolled: true, type: "all" }))
        if ((await caches.match(markOf(client.id))) === undefined)
          await mark(client.id, others.length === 1 ? others[0] : version);
      await dropUnused();
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  let build;
  if (request.mode === "navigate") {
    build = Promise.resolve(version);
    if (event.resultingClientId) {
      opened.add(event.resultingClientId);
      event.waitUntil(mark(event.resultingClientId, version));
    }
  } else {
    build = buildOf(event.clientId);
    if (opened.delete(event.clientId)) event.waitUntil(build.then(dropUnused));
  }
  // A file that the page's build does not keep (the licences, say) comes
  // from the server.
  event.respondWith(
    build
      .then((cacheName) => caches.match(request, { cacheName, ignoreSearch: true, ignoreVary: true }))
      .then((cached) => cached ?? fetch(request)),
  );
});
