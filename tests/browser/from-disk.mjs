// The web zip's folder as a player who unpacked it finds it: its README.TXT
// says how to serve it, and its index.html opened by a double click
// (file://, in a browser as it comes, which lets a page on disk run no
// module and fetch no file) lists every release, plays Pre-Alpha 3.2 as
// text from its title screen to the farewell's note, says in plain words
// why MS-DOS mode cannot run there and how to serve the folder, and links
// to the licences of the work of others it ships.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { basename, join } from "node:path";
import { fromDisk, inPage, releases, shot, web, webZipFolder } from "./fixture.mjs";
import { escape, note, pa32Version, rowsOf, thanks } from "./screens.mjs";
import { typeLine, waitForRows } from "./terminal.mjs";

inPage("the web zip opened from disk", { own: true }, (scenario) => {
  scenario("from disk: README.TXT says to open index.html, and how to serve the folder for MS-DOS", async () => {
    const readme = readFileSync(join(webZipFolder, "README.TXT"), "utf8");
    const folder = basename(webZipFolder);
    for (const words of [
      "open index.html",
      `python3 -m http.server -d ${folder} 8000`,
      "http://localhost:8000/",
      "licences.html",
    ])
      assert.ok(readme.includes(words), `from disk: README.TXT says "${words}"\n${readme}`);
  });

  scenario("from disk: index.html opened by file:// lists every release", async (page) => {
    await page.goto(fromDisk + "index.html");
    assert.ok(
      await page
        .waitForSelector("#releases li")
        .then(() => true)
        .catch(() => false),
      `from disk: the list shows\n${await page.innerText("body")}`,
    );
    const names = await page.$$eval("#releases h3", (headings) => headings.map((h) => h.textContent));
    assert.deepEqual(
      names,
      releases.map((r) => r.name),
      "from disk: every release is listed",
    );
    assert.ok(
      await page.$eval("#releases img", (img) => img.complete && img.naturalWidth > 0),
      "from disk: the pictures of the first screens show",
    );
    await shot(page, "from-disk-list");
  });

  scenario("from disk: Pre-Alpha 3.2 plays as text from its title screen to Exit Game", async (page) => {
    await page.click("#text-pa32");
    await waitForRows(
      page,
      new RegExp(escape(rowsOf("\n" + pa32Version + "\n \n")) + "\\n*$"),
      "from disk: Pre-Alpha 3.2 shows its title screen",
    );
    await typeLine(page, "2");
    await waitForRows(
      page,
      new RegExp(
        "^" +
          escape(
            rowsOf(thanks + "\n \nIt is now safe to turn off your computer. \n" + "(Press enter to exit to DOS.) \n"),
          ),
      ),
      "from disk: Exit Game ends the game and the farewell runs",
    );
  });

  scenario("from disk: Enter at the farewell leaves its note, and the ways on show", async (page) => {
    await typeLine(page, "");
    await waitForRows(page, new RegExp("^" + escape(note) + "\\n*$"), "from disk: the farewell leaves its note");
    assert.ok(
      await page
        .waitForSelector("#ended", { state: "visible" })
        .then(() => true)
        .catch(() => false),
      "from disk: when both programs have ended, the ways on show",
    );
    await shot(page, "from-disk-farewell");
  });

  scenario("from disk: MS-DOS mode says that it cannot run from disk, and how to serve the folder", async (page) => {
    await page.click("#to-list");
    await page.click("#dos-pa32");
    assert.ok(
      await page
        .waitForSelector("#failure", { state: "visible" })
        .then(() => true)
        .catch(() => false),
      "from disk: a message shows in place of the MS-DOS screen",
    );
    const message = await page.textContent("#failure-text");
    for (const words of [
      "MS-DOS mode cannot run on a page opened from disk",
      "Playing as text works here",
      `python3 -m http.server -d "${webZipFolder}" 8000`,
      "http://localhost:8000/",
    ])
      assert.ok(message.includes(words), `from disk: the message says "${words}"\n${message}`);
    assert.ok(!(await page.isVisible("#retry")), 'from disk: no "Try again", which could not help');
    assert.ok(!(await page.isVisible("#screen")), "from disk: no empty MS-DOS screen");
    assert.ok(await page.isVisible("#back"), "from disk: the way back to the list stands");
    await shot(page, "from-disk-dos");
  });

  scenario("from disk: the Licences link shows DOSBox's licence, its version and where its source is", async (page) => {
    await page.click("#back");
    await page.click("footer a[href='licences.html']");
    await page.waitForSelector("h1");
    const words = await page.innerText("main");
    const { emulators } = JSON.parse(readFileSync(join(web, "package.json"), "utf8")).dependencies;
    for (const wanted of [
      `emulators ${emulators}`,
      "DOSBox",
      "GPL-2.0",
      `https://github.com/js-dos/emulators/tree/v${emulators}`,
      "GNU GENERAL PUBLIC LICENSE",
      "Emscripten",
      "Permission is hereby granted",
    ])
      assert.ok(words.includes(wanted), `from disk: the licences say "${wanted}"\n${words.slice(0, 2000)}`);
  });
});
