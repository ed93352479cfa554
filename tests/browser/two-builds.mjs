// A newer build that comes while a play runs never mixes with the play's:
// two tabs of build A, one in a play, one on the list; build B comes and
// the worker takes it in; the tab on the list reloads into B at once, the
// play goes on in A (its transcript, the farewell, then a play in MS-DOS
// from its address, whose mode's modules come only then), and back on the
// list that tab reloads into B. Both builds are the site's own build of
// the sources, each of whose modules tells as it runs which build it is of
// (builds.mjs), served one after the other at the same addresses.
import assert from "node:assert/strict";
import { after } from "node:test";
import { errors, inPage, origin, release, serve, siteDir } from "./fixture.mjs";
import { allOf, builds, lookForNewer, ran, runsBuild, settledCaches } from "./builds.mjs";
import { dosRunning, waitForOutput } from "./dosscreen.mjs";
import { b142Menu, escape, farewellText, rowsOf } from "./screens.mjs";
import { typeLine, waitForRows } from "./terminal.mjs";

inPage("two builds, two tabs", { own: true }, (scenario) => {
  let a;
  let b;
  let list = null;
  let beforeB = 0;

  scenario(
    "build A: a play as text shows its title and the page keeps the site, with a second tab on the list",
    async (page) => {
      ({ A: a, B: b } = builds());
      serve(a.site);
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
    serve(b.site);
    const kept = await lookForNewer(page);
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
    serve(siteDir);
    await list?.close();
  });
});
