// After one visit the page installs, and plays in both modes with the network
// off; a newer build, online again, replaces the kept files whole.
import assert from "node:assert/strict";
import { built, inPage, newer, openList, shot, within } from "./fixture.mjs";
import { waitForOutput } from "./dosscreen.mjs";
import { escape, pa32Version } from "./screens.mjs";
import { asShown, waitForRows } from "./terminal.mjs";

inPage("offline, after one visit", { persistent: true }, (scenario) => {
  scenario(
    "the service worker keeps the site after one visit, and the browser can install the page as an app",
    async (page) => {
      await openList(page);
      assert.ok(
        await within(page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 })),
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
    await page.reload();
    await page.waitForSelector("#releases li");
    await page.click("#text-pa32");
    await waitForRows(page, new RegExp(escape(asShown(pa32Version))), "offline: Pre-Alpha 3.2 plays as text");
  });

  scenario("offline: Pre-Alpha 3.2 plays in MS-DOS", async (page) => {
    await page.click("#back");
    await page.click("#dos-pa32");
    await waitForOutput(page, new RegExp(escape(pa32Version)), "offline: Pre-Alpha 3.2 plays in MS-DOS");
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
      newer.set("/sw.js", built("sw.js").replace(/"kitsora-[0-9a-f]+"/, '"kitsora-newer"'));
      try {
        await page.reload();
        const renewed = await within(
          page.waitForFunction((words) => document.querySelector("#list-heading")?.textContent === words, newHeading, {
            timeout: 30000,
          }),
        );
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
