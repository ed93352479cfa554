// Two builds of the site, A and B, for the scenarios that put one in the
// place of the other at the same addresses (two-builds.mjs,
// swapped-builds.mjs), and what a page has been given of them.
//
// Each build is made by the site's own build, with the page's test hooks,
// from a copy of the sources in which every module of the page records, as
// it runs, which build it is of ("NAME path" in globalThis.kitsoraBuilds),
// and of the web programs, each with a custom section that names the build
// (which WebAssembly leaves aside): B differs from A in every module and
// every web program, which the page fetches. Their files are dated as a
// server's files of a build made a while ago, B a day after A: a browser
// keeps a file that came with a Last-Modified and no Cache-Control fresh
// for a tenth of its age, and hands it to a page from its memory cache
// without asking anyone.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import {
  appendFileSync,
  cpSync,
  mkdirSync,
  readFileSync,
  rmSync,
  symlinkSync,
  utimesSync,
  writeFileSync,
} from "node:fs";
import { dirname, join } from "node:path";
import { walk } from "../../web/tools/files.mjs";
import { dosDir, patience, siteDir, sourceDir, textDir } from "./fixture.mjs";

const day = 24 * 60 * 60;
const scratch = join(dirname(siteDir), "builds");
let made = null;

// { A, B }, built on the first call: each { name, site (its folder), files
// (each file's bytes by its path in the site), cache (its worker's cache) }.
export function builds() {
  if (made === null) {
    rmSync(scratch, { recursive: true, force: true });
    const now = Date.now() / 1000;
    made = { A: build("A", now - 2 * day), B: build("B", now - day) };
  }
  return made;
}

function build(name, time) {
  const sources = join(scratch, name, "sources");
  const web = join(sourceDir, "web");
  const left = [join(web, "node_modules"), join(web, "screenshots")];
  cpSync(web, join(sources, "web"), { recursive: true, filter: (path) => !left.includes(path) });
  symlinkSync(join(web, "node_modules"), join(sources, "web", "node_modules"));
  cpSync(join(sourceDir, "icons"), join(sources, "icons"), { recursive: true });
  mkdirSync(join(sources, "tests"));
  cpSync(join(sourceDir, "tests", "page_hooks.mjs"), join(sources, "tests", "page_hooks.mjs"));
  for (const dir of ["page", "lib", "workarounds"])
    for (const file of walk(join(sources, "web", dir)).filter((path) => path.endsWith(".mjs")))
      appendFileSync(
        join(sources, "web", dir, file),
        `\n(globalThis.kitsoraBuilds ??= []).push(${JSON.stringify(`${name} ${dir}/${file}`)});\n`,
      );
  const programs = join(scratch, name, "programs");
  mkdirSync(programs);
  const section = Buffer.concat([Buffer.from([0, 15, 13]), Buffer.from("kitsora-build" + name)]);
  for (const file of walk(textDir).filter((path) => path.endsWith(".wasm")))
    writeFileSync(join(programs, file), Buffer.concat([readFileSync(join(textDir, file)), section]));
  const site = join(scratch, name, "site");
  const hooks = join(sources, "tests", "page_hooks.mjs");
  const built = spawnSync(
    process.execPath,
    [join(sources, "web", "tools", "build.mjs"), "--test-hooks", hooks, dosDir, programs, site],
    { stdio: ["ignore", "ignore", "inherit"] },
  );
  assert.equal(built.status, 0, `building build ${name} failed`);
  const files = new Map(walk(site).map((path) => [path, readFileSync(join(site, path))]));
  for (const path of files.keys()) utimesSync(join(site, path), time, time);
  const cache = files
    .get("sw.js")
    .toString()
    .match(/^const version = "([^"]+)";$/m)[1];
  return { name, site, files, cache };
}

// Which builds' modules have run in the page so far, in order ("A path").
export const ran = (page) => page.evaluate(() => globalThis.kitsoraBuilds ?? []);
export const allOf = (name, marks) => marks.length > 0 && marks.every((mark) => mark.startsWith(name + " "));

// Waits until every module that has run in the page is of build NAME; false
// when that does not come within the page's time for a wait.
export const runsBuild = (page, name) =>
  page
    .waitForFunction((name) => {
      const marks = globalThis.kitsoraBuilds ?? [];
      return marks.length > 0 && marks.every((mark) => mark.startsWith(name + " "));
    }, name)
    .then(
      () => ran(page).then((marks) => allOf(name, marks)),
      () => false,
    );

const digest = (bytes) => createHash("sha256").update(bytes).digest("hex");

// Every response the page is given from now on, from wherever it comes (the
// server, the service worker, or the browser's memory or disk cache, as the
// DevTools protocol tells them apart), each { path, from, body }: body a
// promise of the digest of its bytes, null where the browser kept none.
export async function responsesOf(page, origin) {
  const cdp = await page.context().newCDPSession(page);
  const asked = new Map();
  const responses = [];
  cdp.on("Network.requestWillBeSent", ({ requestId, request }) =>
    asked.set(requestId, { url: request.url, from: "the server" }),
  );
  cdp.on("Network.requestServedFromCache", ({ requestId }) => (asked.get(requestId).from = "the memory cache"));
  cdp.on("Network.responseReceived", ({ requestId, response }) => {
    const request = asked.get(requestId);
    if (request.from !== "the server") return;
    if (response.fromServiceWorker) request.from = "the service worker";
    else if (response.fromDiskCache) request.from = "the disk cache";
  });
  cdp.on("Network.loadingFinished", ({ requestId }) => {
    const { url, from } = asked.get(requestId);
    asked.delete(requestId);
    if (!url.startsWith(origin)) return;
    const body = cdp.send("Network.getResponseBody", { requestId }).then(
      ({ body, base64Encoded }) => digest(Buffer.from(body, base64Encoded ? "base64" : "utf8")),
      () => null,
    );
    responses.push({ path: new URL(url).pathname, from, body });
  });
  await cdp.send("Network.enable");
  return responses;
}

// The responses among `responses` that are not, byte for byte, the file of
// `build` at their address, each in words. Not the worker's script, which
// the browser fetches for itself to look for a newer build.
export async function foreign(responses, build) {
  const wrong = [];
  for (const { path, from, body } of responses) {
    if (path === "/sw.js") continue;
    const name = path === "/" ? "index.html" : path.slice(1);
    const file = build.files.get(name);
    const got = await body;
    if (file !== undefined && got === digest(file)) continue;
    const whose = Object.values(made).find((other) => other.files.has(name) && got === digest(other.files.get(name)));
    wrong.push(
      `${path} from ${from}: ` +
        (got === null
          ? "no body kept"
          : whose !== undefined
            ? `build ${whose.name}'s file`
            : file === undefined
              ? `no file of build ${build.name}`
              : "bytes of no build"),
    );
  }
  return wrong;
}

// The site's caches, once the worker has taken in what it has been given:
// each worker installing has left that state (installed, or thrown away).
// Fails when one is still installing after `patience`.
export const settledCaches = (page) =>
  page.evaluate(async (patience) => {
    const registration = await navigator.serviceWorker.getRegistration();
    let timer;
    const late = new Promise((woken) => (timer = setTimeout(woken, patience, "late")));
    try {
      for (let worker = registration.installing; worker !== null; worker = registration.installing) {
        const installed = new Promise((settled) => {
          const look = () => worker.state !== "installing" && settled();
          worker.addEventListener("statechange", look);
          look();
        });
        if ((await Promise.race([installed, late])) === "late")
          throw new Error(`the service worker was still installing after ${patience / 1000} s`);
      }
    } finally {
      clearTimeout(timer);
    }
    return caches.keys();
  }, patience);

// Has the worker look for a newer build at once, as it does by itself now
// and then, and gives the caches once it has taken in what it found.
export async function lookForNewer(page) {
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
  return settledCaches(page);
}
