// What every scenario of the browser test plays in: the site built from the
// sources and the programs, a static server for it on the loopback address,
// and one headless Chromium. Importing this module checks that all of them can
// be had and exits 77 (skipped) when one cannot.
//
// A scenario file groups its scenarios in suites with inPage(), each played
// through in order in a page. Each scenario is a named test; its assertions
// say what the player would have seen go wrong.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, it } from "node:test";
import { chromiumPath, launch, noChromium, patience, playwright, serveSite } from "./chromium.mjs";

const SKIP = 77;
const args = process.argv.slice(2).map((p) => resolve(p));
export const [sourceDir, dosDir, textDir] = args;
// The site that the scenarios play.
export const siteDir = args[3];
export const web = join(sourceDir, "web");
const shots = join(dirname(siteDir), "screenshots");

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIP);
}

if (sourceDir === undefined || siteDir === undefined) {
  console.error("usage: node browser_test.mjs SOURCE_DIR DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR");
  process.exit(2);
}
if (chromiumPath === null) skip(noChromium);
if (playwright() === null) skip("no playwright-core in web/node_modules (run npm ci in web/)");
export const { devices } = playwright();
for (const name of ["emulators", "esbuild"])
  if (!existsSync(join(web, "node_modules", name))) skip(`no ${name} package in web/node_modules (run npm ci in web/)`);
const catalogue = JSON.parse(readFileSync(join(web, "releases.json"), "utf8"));
export const { releases } = catalogue;
const { farewell } = catalogue;
const dosMissing = [...releases, farewell].map((p) => p.dos).filter((p) => !existsSync(join(dosDir, p)));
if (dosMissing.length > 0) skip(`DOS programs not built in ${dosDir}: ${dosMissing.join(" ")}`);
const textMissing = [...releases, farewell]
  .map((p) => p.program)
  .filter((p) => !existsSync(join(textDir, p + ".wasm")));
if (textMissing.length > 0) skip(`web programs not built in ${textDir}: ${textMissing.join(" ")}`);

// The folder of the built Linux programs, whose output a scenario compares
// with the page's (KITSORA_LINUX_BIN, else build/bin of the sources).
export const linuxBin = process.env.KITSORA_LINUX_BIN ?? join(sourceDir, "build", "bin");

// A release's program and its DOS program, by the release's id.
export const release = (id) => releases.find((r) => r.id === id);

// The site the scenarios play, built into SITE_DIR from the sources and the
// DOS and web programs, with the page's test hooks (window.kitsora), which
// the published one leaves out; and the web zip's folder, built the same
// way beside it, for the page opened from disk.
export const webZipFolder = join(dirname(siteDir), "web-zip", "kitsora-simulator-test-web");
export const fromDisk = pathToFileURL(webZipFolder).href + "/";
function buildSite(dir, ...options) {
  const hooks = join(sourceDir, "tests", "page_hooks.mjs");
  const built = spawnSync(
    process.execPath,
    [join(web, "tools", "build.mjs"), "--test-hooks", hooks, ...options, dosDir, textDir, dir],
    { stdio: "inherit" },
  );
  assert.equal(built.status, 0, `building ${dir} failed`);
}

// The files of the site as built, for a scenario that serves a changed one.
export const built = (name) => readFileSync(join(siteDir, name), "utf8");

// The site's server (chromium.mjs): the folder of the site it serves (this
// one's until a scenario serves another in its place), what a newer build
// would serve in place of a file of this one, by path, every file it has
// sent, and an event for each as it goes.
const server = serveSite(siteDir);
export const { serve, newer, served } = server;
const { sends } = server;

// How long any one wait of a scenario may take (chromium.mjs).
export { patience };
// The address of the site's page, once the server listens.
export let origin = null;

let browser = null;
// The pages that suites share, by their context's options (see inPage).
const shared = new Map();

before(async () => {
  buildSite(siteDir);
  buildSite(webZipFolder, "--web-zip");
  mkdirSync(shots, { recursive: true });
  origin = await server.listen();
  browser = await launch();
});

after(async () => {
  for (const page of shared.values()) await closePage(await page);
  await browser?.close();
  server.close();
  console.log(`screenshots in ${shots}`);
});

// Every request to another host, and every error a page reported, with the
// page's address; the last scenarios check that there were none.
export const offsite = [];
export const errors = [];

export const desktop = { viewport: { width: 1100, height: 820 } };
const { defaultBrowserType, ...iphone } = devices["iPhone 13"];
export const upright = { ...iphone, viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
export const sideways = { ...iphone, viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true };

// The profile folder of each persistent context.
const profiles = new Map();

// A page in a context of its own with these options (playwright's
// newContext). `persistent` gives it a browser profile of its own, as a
// visitor's: the browser offers no install in a passing (incognito) context.
// `errorsExpected` leaves out what the page reports, for a page whose
// downloads are blocked on purpose.
export async function openPage(options = desktop, { persistent = false, errorsExpected = false } = {}) {
  let context;
  if (persistent) {
    const profile = mkdtempSync(join(tmpdir(), "kitsora-chromium-"));
    context = await launch({ profile, options });
    profiles.set(context, profile);
  } else {
    context = await browser.newContext(options);
  }
  // Every wait and action of playwright's in the page (a click, a load, a
  // selector or a function waited for) is given as long as any other wait.
  context.setDefaultTimeout(patience);
  context.on("request", (request) => {
    const url = request.url();
    if (![origin, "blob:" + origin, "data:", fromDisk].some((start) => url.startsWith(start))) offsite.push(url);
  });
  const page = context.pages()[0] ?? (await context.newPage());
  if (!errorsExpected) {
    page.on("pageerror", (error) => errors.push(`${page.url()}: ${error.message}`));
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(`${page.url()}: ${message.text()}`);
    });
  }
  return page;
}

// Closes the page's context, and removes its profile when it had one.
export async function closePage(page) {
  const context = page.context();
  await context.close();
  if (profiles.has(context)) rmSync(profiles.get(context), { recursive: true, force: true });
  profiles.delete(context);
}

// Scenarios played one after another in one page. Suites that pass the same
// `context` options object (desktop, upright, sideways) share a page, and
// each starts from an address of its own (openList, openPlay); `own` gives a
// suite a page of its own, for what would stay with the page (an init
// script), and `persistent` and `errorsExpected` (see openPage) imply it.
// With `chain` (the default) each scenario goes on from where the one before
// left the page, so once one fails the rest of the suite are skipped, not
// failed after it. `body` is handed scenario(title, fn), and fn the page.
export function inPage(
  name,
  { context = desktop, own = false, persistent = false, errorsExpected = false, chain = true } = {},
  body,
) {
  own ||= persistent || errorsExpected;
  describe(name, () => {
    let page = null;
    let failed = null;
    before(async () => {
      if (own) page = await openPage(context, { persistent, errorsExpected });
      else {
        if (!shared.has(context)) shared.set(context, openPage(context));
        page = await shared.get(context);
      }
    });
    after(() => own && page && closePage(page));
    body((title, fn) =>
      it(title, async (t) => {
        if (failed !== null) return t.skip(`it goes on from "${failed}", which failed`);
        try {
          await fn(page, t);
        } catch (error) {
          if (chain) failed = title;
          throw error;
        }
      }),
    );
  });
}

// A screenshot of the page as it stands, kept as NAME.png beside the site.
export const shot = (page, name) => page.screenshot({ path: join(shots, name + ".png") });

// The list of releases, loaded afresh.
export async function openList(page) {
  await page.goto(origin);
  await page.waitForSelector("#releases li");
}

// A release's play from its own address, loaded afresh: MODE is "text" or
// "dos", ID the release's id in releases.json.
export async function openPlay(page, mode, id) {
  await page.goto("about:blank");
  await page.goto(origin + `#${mode}/${release(id).program}`);
}

// Waits until the server has been asked for a file that passes TEST (its
// record in served), counting those asked for since FROM (an index into
// served); false when none is within `patience`.
export function waitForSent(test, from = 0) {
  if (served.slice(from).some(test)) return Promise.resolve(true);
  return new Promise((resolve) => {
    const hear = (sent) => {
      if (!test(sent)) return;
      clearTimeout(timer);
      sends.off("send", hear);
      resolve(true);
    };
    const timer = setTimeout(() => {
      sends.off("send", hear);
      resolve(false);
    }, patience);
    sends.on("send", hear);
  });
}

// A wait that ends true, or false when it times out.
export const within = (promise) =>
  promise.then(
    () => true,
    () => false,
  );
