// A newer build that comes while a play runs never mixes with the play's:
// two tabs of build A, one in a play, one on the list; build B comes and
// the worker takes it in; the tab on the list reloads into B at once, the
// play goes on in A (its transcript, the farewell, then a play in MS-DOS
// from its address, whose mode's modules come only then), and back on the
// list that tab reloads into B. Every script of the site, whatever its
// name, ends in a line that tells which build it is of (the builds the
// test serves, with their workers' digests to match); the page's own
// scripts say which builds ran in it.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { after } from "node:test";
import { built, errors, inPage, newer, origin, patience, release } from "./fixture.mjs";
import { dosRunning, waitForOutput } from "./dosscreen.mjs";
import { b142Menu, escape, farewellText, rowsOf } from "./screens.mjs";
import { typeLine, waitForRows } from "./terminal.mjs";

const digest = (text) => createHash("sha256").update(text).digest("hex").slice(0, 16);

// Build NAME: the site as built, each of its scripts (.mjs, .js, and the
// page's own module in its HTML, the page's security policy naming its new
// digest) ending in a line that records "NAME path" in the page that runs
// it, and a worker that lists them with their digests under a cache of
// NAME's own. The paths as the server has them, with the contents it sends
// in their place.
function build(name) {
  const worker = built("sw.js");
  const files = JSON.parse(worker.match(/^const files = (.*);$/m)[1]);
  const changed = new Map();
  const marked = (text, path) =>
    text + `\n;(globalThis.kitsoraBuilds ??= []).push(${JSON.stringify(`${name} ${path}`)});\n`;
  for (const path of Object.keys(files).filter((path) => /\.m?js$/.test(path))) {
    const text = marked(built(path), path);
    changed.set("/" + path, text);
    files[path] = digest(text);
  }
  const policyDigest = (script) => `'sha256-${createHash("sha256").update(script).digest("base64")}'`;
  const html = built("index.html");
  const [, script] = html.match(/<script type="module">([^]*?)<\/script>/);
  const page = html
    .replace(policyDigest(script), policyDigest(marked(script, "index.html")))
    .replace(
      `<script type="module">${script}</script>`,
      () => `<script type="module">${marked(script, "index.html")}</script>`,
    );
  for (const path of ["./", "index.html"]) {
    changed.set(new URL(path, "http://site/").pathname, page);
    files[path] = digest(page);
  }
  const cache = `kitsora-build-${name.toLowerCase()}`;
  changed.set(
    "/sw.js",
    worker
      .replace(/^const version = .*;$/m, `const version = ${JSON.stringify(cache)};`)
      .replace(/^const files = .*;$/m, () => `const files = ${JSON.stringify(files)};`),
  );
  return { cache, changed };
}

const serve = ({ changed }) => {
  newer.clear();
  for (const [path, text] of changed) newer.set(path, text);
};

// Which builds' scripts ran in the page so far, in order ("A path").
const ran = (page) => page.evaluate(() => globalThis.kitsoraBuilds ?? []);
const allOf = (name, marks) => marks.length > 0 && marks.every((mark) => mark.startsWith(name + " "));

// Waits until every script that ran in the page is of build NAME; false
// when that does not come within `patience`.
const runsBuild = (page, name) =>
  page
    .waitForFunction((name) => {
      const marks = globalThis.kitsoraBuilds ?? [];
      return marks.length > 0 && marks.every((mark) => mark.startsWith(name + " "));
    }, name)
    .then(
      () => ran(page).then((marks) => allOf(name, marks)),
      () => false,
    );

// The site's caches, once the worker has taken in what it has been given:
// each worker installing has left that state (installed, or thrown away).
// Fails when one is still installing after `patience`.
const settledCaches = (page) =>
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

inPage("two builds, two tabs", { own: true }, (scenario) => {
  const a = build("A");
  const b = build("B");
  let list = null;
  let beforeB = 0;

  scenario(
    "build A: a play as text shows its title and the page keeps the site, with a second tab on the list",
    async (page) => {
      serve(a);
      await page.goto(origin + `#text/${release("b142").program}`);
      await waitForRows(page, new RegExp(escape(b142Menu.join("\n"))), "build A: Beta 1.4.2 shows its title as text");
      await page.waitForSelector("#offline:not([hidden])");
      list = await page.context().newPage();
      list.on("pageerror", (error) => errors.push(`${list.url()}: ${error.message}`));
      await list.goto(origin);
      await list.waitForSelector("#releases li");
      const marks = [await ran(page), await ran(list)];
      assert.ok(
        marks.every((them) => allOf("A", them)) && (await settledCaches(page)).includes(a.cache),
        `build A: both tabs run build A's scripts, and the worker keeps build A\n${JSON.stringify(marks)}`,
      );
      beforeB = marks[0].length;
    },
  );

  scenario("build B comes: the worker takes it in, and the tab on the list reloads into it", async (page) => {
    serve(b);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    const kept = await settledCaches(page);
    assert.ok(kept.includes(b.cache), `the worker takes build B in\ncaches: ${kept.join(" ")}`);
    assert.ok(await runsBuild(list, "B"), `the tab on the list reloads into build B\n${await ran(list)}`);
    await list.waitForSelector("#releases li");
  });

  scenario(
    "the play goes on in build A: Save transcript, Exit Game to the farewell, then a play in MS-DOS from its address",
    async (page) => {
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-transcript")]);
      assert.equal(
        download.suggestedFilename(),
        `${release("b142").program}-transcript.txt`,
        "the transcript is saved",
      );
      await typeLine(page, "3");
      await waitForRows(page, new RegExp("^" + escape(rowsOf(farewellText))), "the farewell follows Exit Game");
      await typeLine(page, "");
      await page.waitForSelector("#ended", { state: "visible" });
      // The address of a play in MS-DOS, typed or from a bookmark: the page
      // goes there without loading itself anew.
      await page.goto(origin + `#dos/${release("b142").program}`);
      await dosRunning(page);
      await waitForOutput(page, new RegExp(escape(b142Menu[2])), "the play in MS-DOS shows its title");
      const marks = await ran(page);
      assert.ok(
        marks.length > beforeB && allOf("A", marks),
        `everything the page loads until it is back on the list is of build A, what came after build B too\n` +
          marks.slice(beforeB).join("\n"),
      );
    },
  );

  scenario(
    "back on the list, the page reloads into build B, and build A's copy goes once no tab runs it",
    async (page) => {
      await page.click("#back");
      assert.ok(await runsBuild(page, "B"), `back on the list, the page reloads into build B\n${await ran(page)}`);
      await page.waitForSelector("#releases li");
      const gone = await page
        .waitForFunction((old) => caches.keys().then((names) => !names.includes(old)), a.cache)
        .then(
          () => true,
          () => false,
        );
      const kept = await page.evaluate(() => caches.keys());
      assert.ok(gone && kept.includes(b.cache), `build A's copy goes, build B's stays\ncaches: ${kept.join(" ")}`);
    },
  );

  // Later suites get the site as built.
  after(async () => {
    newer.clear();
    await list?.close();
  });
});
