// A first visit, from an empty cache, takes only what it shows: the list
// loads nothing of a mode (web/page/modes.mjs: its module and what it
// imports, and what its plays load), a play as text nothing that only
// MS-DOS mode loads; the copy for offline play comes after the play's
// title, and no file comes from the server twice. The server's own record
// of the files it sent is taken, which holds what the page, its workers and
// the service worker fetched alike (a request answered "not modified" sends
// no file).
import assert from "node:assert/strict";
import { inPage, openList, served, siteDir, waitForSent } from "./fixture.mjs";
import { among, loadsAlone, modeLoads } from "./loads.mjs";
import { escape, pa32Version, rowsOf } from "./screens.mjs";
import { waitForRows } from "./terminal.mjs";

// The paths of the files sent since FROM (an index into served).
const sentSince = (from) => served.slice(from).map(({ path }) => path);

inPage("a first visit", { own: true }, (scenario) => {
  let from = 0;

  scenario("the list loads nothing of a mode: neither its modules nor its programs", async (page) => {
    const forbidden = [...Object.values(await modeLoads(siteDir)).flat(), "/sw.js"];
    assert.ok(
      forbidden.some((path) => path.startsWith("/page/text-")) && forbidden.includes("/text/"),
      forbidden.join(" "),
    );
    from = served.length;
    await openList(page);
    await page.waitForLoadState("networkidle");
    const fetched = among(sentSince(from), forbidden);
    assert.ok(
      fetched.length === 0,
      `the list loads nothing of a mode: neither its modules nor its programs\nfetched: ${fetched.join(" ")}`,
    );
  });

  scenario("a play as text loads nothing of DOS, and the offline copy comes after its title", async (page) => {
    const dosAlone = loadsAlone(await modeLoads(siteDir), "dos");
    assert.ok(
      dosAlone.some((path) => path.startsWith("/page/dos-")) && dosAlone.includes("/emulators/"),
      dosAlone.join(" "),
    );
    const before = served.length;
    await page.click("#text-pa32");
    await waitForRows(page, new RegExp(escape(rowsOf(pa32Version))), "Pre-Alpha 3.2 shows its title as text");
    // The offline copy starts once the title is shown and the page is idle,
    // and it fetches the rest of the site: what the play itself loaded is
    // what came before the service worker's script, the farewell's program
    // among it, which the page takes in once it is idle too, before the copy.
    await waitForSent(({ path }) => path === "/sw.js", before);
    const since = sentSince(before);
    const copy = since.includes("/sw.js") ? since.indexOf("/sw.js") : since.length;
    const fetched = among(since.slice(0, copy), dosAlone);
    assert.ok(fetched.length === 0, `a play as text loads nothing of DOS\nfetched: ${fetched.join(" ")}`);
    const programs = ["/text/kitsora-simulator-pa32.wasm.gz", "/text/farewell.wasm.gz"].map((path) =>
      since.indexOf(path),
    );
    assert.ok(
      programs.every((at) => at >= 0 && at < copy),
      `the offline copy comes after the play has loaded its programs\nfetched: ${since.join(" ")}`,
    );
  });

  scenario("the page then says that it plays offline, and no file came from the server twice", async (page) => {
    const said = await page
      .waitForSelector("#offline:not([hidden])")
      .then((note) => note.textContent())
      .catch(() => null);
    assert.match(said ?? "", /offline/, "the page says that it plays offline");
    assert.ok(
      await page.evaluate(() => navigator.serviceWorker.controller !== null),
      "the service worker keeps the site",
    );
    const counts = new Map();
    for (const { path } of served.slice(from)) counts.set(path, (counts.get(path) ?? 0) + 1);
    const twice = [...counts].filter(([, count]) => count > 1).map(([path, count]) => `${path} (${count})`);
    assert.ok(twice.length === 0, `no file came from the server twice\n${twice.join("\n")}`);
    assert.ok(counts.has("/emulators/wdosbox.wasm.gz"), "the offline copy holds the emulator");
  });
});
