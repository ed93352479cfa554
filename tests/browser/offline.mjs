// After one visit the page installs, and plays in both modes with the network
// off; a newer build, online again, replaces the kept files whole. The note
// that the page now plays offline covers nothing a player uses, on a desktop
// and on a phone upright and sideways, and nothing moves for it.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { built, desktop, inPage, newer, openList, openPlay, shot, sideways, upright, within } from "./fixture.mjs";
import { dosRunning, waitForOutput } from "./dosscreen.mjs";
import { b142Menu, escape, pa32Version, rowsOf } from "./screens.mjs";
import { waitForRows } from "./terminal.mjs";

inPage("offline, after one visit", { persistent: true }, (scenario) => {
  scenario(
    "after a first play has shown its title the page keeps the site and says so, and the browser can install the page as an app",
    async (page) => {
      await openPlay(page, "text", "pa32");
      await waitForRows(page, new RegExp(escape(rowsOf(pa32Version))), "Pre-Alpha 3.2 shows its title as text");
      assert.ok(await within(page.waitForSelector("#offline:not([hidden])")), "the page says that it plays offline");
      assert.ok(
        await page.evaluate(() => navigator.serviceWorker.controller !== null),
        "the service worker keeps the site after one visit",
      );
      const cdp = await page.context().newCDPSession(page);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.ok(
        installabilityErrors.length === 0,
        `the browser can install the page as an app\n${JSON.stringify(installabilityErrors)}`,
      );
    },
  );

  scenario("offline: Pre-Alpha 3.2 plays as text", async (page) => {
    await page.context().setOffline(true);
    await openList(page);
    await page.click("#text-pa32");
    await waitForRows(page, new RegExp(escape(rowsOf(pa32Version))), "offline: Pre-Alpha 3.2 plays as text");
  });

  scenario("offline: Pre-Alpha 3.2 plays in MS-DOS", async (page) => {
    await page.click("#back");
    await page.click("#dos-pa32");
    await waitForOutput(page, new RegExp(escape(rowsOf(pa32Version))), "offline: Pre-Alpha 3.2 plays in MS-DOS");
    await shot(page, "offline-dos");
  });

  // Its worker fills a cache of its own, drops the old one, and the page,
  // back on the list, reloads itself into it.
  scenario(
    "a newer build replaces the kept files whole: the page reloads into it and the old cache is gone",
    async (page) => {
      await page.context().setOffline(false);
      await page.click("#back");
      const newHeading = "Pick a release to play, from a newer build";
      newer.set("/index.html", built("index.html").replace("Pick a release to play", newHeading));
      newer.set("/", newer.get("/index.html"));
      // The newer worker lists the newer page's digest.
      const digest = (text) => createHash("sha256").update(text).digest("hex").slice(0, 16);
      newer.set(
        "/sw.js",
        built("sw.js")
          .replace(/"kitsora-[0-9a-f]+"/, '"kitsora-newer"')
          .replaceAll(`"${digest(built("index.html"))}"`, `"${digest(newer.get("/"))}"`),
      );
      try {
        await page.reload();
        const renewed = await within(
          page.waitForFunction((words) => document.querySelector("#list-heading")?.textContent === words, newHeading),
        );
        // The old cache goes once its last page has gone.
        await within(page.waitForFunction(() => caches.keys().then((names) => names.join(" ") === "kitsora-newer")));
        const caches = await page.evaluate(() => caches.keys());
        assert.ok(
          renewed && caches.join(" ") === "kitsora-newer",
          `a newer build replaces the kept files whole: the page reloads into it and the old cache is gone\ncaches: ${caches.join(" ")}`,
        );
      } finally {
        newer.clear();
      }
    },
  );
});

// What a player uses in a play, as boxes in the page, those that show: the
// header and its way back, the screen, what the page says, the ways on (at
// the end), the controls and the keys; and the note.
const inUse = ["header", "#back", "#text-screen", "#screen", "#status", "#ended", ".controls", "#keys"];
const boxesOf = (page) =>
  page.evaluate(
    (selectors) =>
      Object.fromEntries(
        selectors
          .map((selector) => [selector, document.querySelector(selector)])
          .filter(([, element]) => element.checkVisibility({ visibilityProperty: true }))
          .map(([selector, element]) => {
            const { left, top, right, bottom } = element.getBoundingClientRect();
            return [selector, { left, top, right, bottom }];
          }),
      ),
    [...inUse, "#offline"],
  );
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

for (const [name, context, mode] of [
  ["a desktop", desktop, "text"],
  ["a phone held upright", upright, "text"],
  ["a phone held sideways", sideways, "dos"],
]) {
  inPage(`the note that the page plays offline, on ${name}`, { context, own: true }, (scenario) => {
    scenario(
      `on ${name}: the note that the page plays offline covers nothing a player uses, and nothing moves for it`,
      async (page) => {
        await openPlay(page, mode, "b142");
        if (mode === "dos") await dosRunning(page);
        await (mode === "dos" ? waitForOutput : waitForRows)(
          page,
          new RegExp(escape(b142Menu[2])),
          `on ${name}: Beta 1.4.2 shows its title`,
        );
        assert.ok(
          await within(page.waitForSelector("#offline:not([hidden])")),
          `on ${name}: the page says that it plays offline`,
        );
        await shot(page, `offline-note-${context.viewport.width}x${context.viewport.height}-${mode}`);
        const { "#offline": note, ...shown } = await boxesOf(page);
        const covered = Object.keys(shown).filter((selector) => overlap(note, shown[selector]));
        assert.ok(
          covered.length === 0 && note.bottom <= context.viewport.height,
          `on ${name}: the note covers nothing a player uses\ncovered: ${covered.join(" ")}\n` +
            JSON.stringify({ note, ...shown }),
        );
        // Tapped, it goes, and the play stands where it stood.
        await page.click("#offline");
        await page.waitForSelector("#offline", { state: "hidden" });
        const after = await boxesOf(page);
        assert.deepEqual(after, shown, `on ${name}: nothing of the play moves when the note goes`);
      },
    );
  });
}
