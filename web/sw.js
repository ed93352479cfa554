// Keeps the whole site of one build for playing offline. The build names
// the cache after its contents and lists its files, each with a digest of
// its bytes (the first 16 hex digits of their SHA-256), so a new build
// fills a new cache, whole and with its own files, before it serves
// anything, and then drops the old one: the page never mixes the files of
// two builds. The site's worker is this script after the build's two
// constants (web/tools/offline.mjs): `version`, the cache's name, and
// `files`, each file's address and its digest.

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
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((name) => name !== version && name.startsWith("kitsora-")).map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(version)
      .then((cache) => cache.match(request, { ignoreSearch: true, ignoreVary: true }))
      .then((cached) => cached ?? fetch(request)),
  );
});
