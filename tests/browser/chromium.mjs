// Chromium for the browser test and the page's benchmark (bench/web.mjs):
// where it is (KITSORA_CHROMIUM, else chromium on PATH), the flags it runs
// with, playwright-core (from the page's npm packages) to drive it, and a
// static server for a built site on the loopback address, which the browser
// alone reaches.
import { EventEmitter } from "node:events";
import { accessSync, constants, existsSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { delimiter, extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";

// The sources' web/, with the page's npm packages.
export const web = fileURLToPath(new URL("../../web/", import.meta.url));

function runnable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// The Chromium to run: the program KITSORA_CHROMIUM names, or else chromium
// on PATH; null when there is none to run.
export const chromiumPath = (() => {
  const given = process.env.KITSORA_CHROMIUM;
  if (given) return runnable(given) ? given : null;
  for (const dir of (process.env.PATH ?? "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"]) if (runnable(join(dir, name))) return join(dir, name);
  return null;
})();
export const noChromium = "no chromium to run: none on PATH, or none at KITSORA_CHROMIUM";

// Headless, and nothing of the browser's own reaches the network: no
// background fetches or updates, and no name resolves but the server's
// loopback address.
export const chromiumFlags = [
  "--headless",
  ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--no-default-browser-check",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-domain-reliability",
  "--disable-client-side-phishing-detection",
  "--disable-sync",
  "--disable-default-apps",
  "--disable-extensions",
  "--disable-breakpad",
  "--no-pings",
  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
];

// How long the tests let any one thing they wait for on the page, the
// emulator or the desktop take before they fail, saying what they saw: the
// waits are for the thing itself (an event, a frame, a condition the page
// meets), and this bound is only there to turn a page that never gets there
// into a message. It is generous, for a machine whose cores are all busy
// with other builds, and short of CTest's limit on the whole test.
export const patience = 180_000;

// playwright-core's { chromium, devices }, or null where the page's npm
// packages are not installed.
export function playwright() {
  try {
    return createRequire(join(web, "package.json"))("playwright-core");
  } catch {
    return null;
  }
}

// A browser (playwright's Browser), or with `profile` a context of its own
// in that profile folder (playwright's BrowserContext, made with
// `options`), as a visitor's: the browser offers no install in a passing
// (incognito) context.
export function launch({ profile = null, options = {} } = {}) {
  const { chromium } = playwright();
  const how = { executablePath: chromiumPath, headless: true, args: chromiumFlags };
  return profile === null ? chromium.launch(how) : chromium.launchPersistentContext(profile, { ...options, ...how });
}

const types = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".css": "text/css",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// A plain static file server for the site in `dir`, on a free loopback
// port, as python3 -m http.server serves: each file with the time it was
// last changed and no Cache-Control, a request that names that time
// answered "not modified", and a connection for each file (HTTP/1.0).
// listen() gives the site's address.
//   serve   serve(other) serves the site in the folder `other` from then on,
//           at the same addresses, as a server does once a newer build has
//           been copied over the old one
//   newer   what a newer build would serve in place of a file, by path
//   served  each file sent, in the order asked for: its path, its bytes,
//           the address of what asked for it (the page's, or the service
//           worker's script) and when its last byte went (Date.now())
//   sends   a "send" event for each of them as it is asked for
export function serveSite(dir) {
  let root = dir;
  const newer = new Map();
  const served = [];
  const sends = new EventEmitter();
  const send = (request, response, path, status, headers, body) => {
    const sent = { path, bytes: Buffer.byteLength(body), referer: request.headers.referer ?? "", at: null };
    served.push(sent);
    sends.emit("send", sent);
    response.shouldKeepAlive = false;
    response.writeHead(status, headers);
    response.end(body, () => (sent.at = Date.now()));
  };
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (newer.has(path)) {
      send(request, response, path, 200, { "content-type": types[extname(path)] ?? "text/html" }, newer.get(path));
      return;
    }
    const file = join(root, normalize(path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      response.shouldKeepAlive = false;
      response.writeHead(404).end();
      return;
    }
    const changed = new Date(Math.floor(statSync(file).mtimeMs / 1000) * 1000);
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    if (since >= changed.getTime()) {
      response.shouldKeepAlive = false;
      response.writeHead(304).end();
      return;
    }
    send(
      request,
      response,
      path,
      200,
      { "content-type": types[extname(file)] ?? "application/octet-stream", "last-modified": changed.toUTCString() },
      readFileSync(file),
    );
  });
  return {
    serve: (other) => (root = other),
    newer,
    served,
    sends,
    listen: () =>
      new Promise((ready) => server.listen(0, "127.0.0.1", () => ready(`http://127.0.0.1:${server.address().port}/`))),
    close: () => server.close(),
  };
}
