// The play page as a screen reader reads it through, from the top: the
// virtual screen reader (@guidepup/virtual-screen-reader, pinned in
// web/package.json) steps through the page's accessibility tree as a
// screen reader's reading keys do, and says what each step reads. The page
// reaches it at an address of the test's own (the file from web/node_modules,
// handed over by the browser's route, never by the site).
import assert from "node:assert/strict";
import { join } from "node:path";
import { desktop, inPage, openPlay, web } from "./fixture.mjs";
import { adventure } from "./screens.mjs";

const reader = join(web, "node_modules", "@guidepup", "virtual-screen-reader", "lib", "esm", "index.browser.js");

// What the reader says, step by step, reading from the top of the page to
// the end of its main part.
async function readThrough(page) {
  await page.route("**/virtual-screen-reader.js", (route) =>
    route.fulfill({ path: reader, contentType: "text/javascript" }),
  );
  return page.evaluate(async () => {
    const { virtual } = await import("/virtual-screen-reader.js");
    await virtual.start({ container: document.body });
    for (let step = 0; step < 80 && (await virtual.lastSpokenPhrase()) !== "end of main"; step++) await virtual.next();
    const said = await virtual.spokenPhraseLog();
    await virtual.stop();
    return said;
  });
}

// The screen's words, read right after the screen: what is read out of it.
const titleWords = ["Kitsora Simulator", adventure, "1. Play Game", "2. Continue", "3. Exit Game"].join(" ");

// Opens a play of Beta 1.4.2 in MODE, once its title has been read out,
// and reads the page through: the screen, a textbox named NAME that takes
// keys (one not read only), must be followed by the title's words. What the
// reader said, and it as one text.
async function readTitle(page, mode, name) {
  await openPlay(page, mode, "b142");
  await page.waitForFunction(() => window.kitsora.told.some((said) => said.includes("3. Exit Game")));
  // An announcement stays only while it is read out.
  await page.waitForFunction(() => document.getElementById("spoken").textContent === "");
  const said = await readThrough(page);
  const log = said.join("\n");
  const screen = said.indexOf(`textbox, ${name}, not read only`);
  assert.ok(screen >= 0, `${mode}: the screen is a textbox that says how to play, and takes keys\n${log}`);
  assert.equal(said[screen + 1], titleWords, `${mode}: the screen reads as the title's words\n${log}`);
  return { said, log };
}

inPage(
  "read through by a screen reader",
  { context: { ...desktop, serviceWorkers: "block" }, own: true },
  (scenario) => {
    scenario(
      "text: the screen reads as its words, the text size as 100%, the way back without its arrow, and no announcement is left behind",
      async (page) => {
        const { said, log } = await readTitle(page, "text", "Game screen: type a number and press Enter");
        assert.ok(
          said.some((phrase) => phrase.startsWith("combobox, Text size, 100%,")),
          `text: the text size reads as its words\n${log}`,
        );
        assert.ok(said.includes("link, Back to the list of releases"), `text: the way back, by its words\n${log}`);
        assert.ok(!/\u2190|arrow/.test(log), `text: no arrow is read\n${log}`);
        assert.ok(!/[|_]{2}|---/.test(log), `text: no border or rule is read as characters\n${log}`);
        const main = said.slice(said.indexOf("main"));
        assert.equal(
          main.filter((phrase) => phrase.includes("Simulate the interesting")).length,
          1,
          `text: the screen's words are read once, in the screen, not again as an announcement\n${log}`,
        );
      },
    );

    scenario("text: a digit tapped on the on-screen keys is read out, as a typed one is echoed", async (page) => {
      await page.click("#keys-toggle");
      const before = await page.evaluate(() => window.kitsora.told.length);
      await page.click('#keys button:text-is("9")');
      await page.waitForFunction((n) => window.kitsora.told.length > n, before);
      assert.deepEqual(await page.evaluate((n) => window.kitsora.told.slice(n), before), ["9"], "text: 9 is read out");
    });

    scenario(
      "dos: the DOS screen is a textbox named for how to play, with the keyboard, read as its words",
      async (page) => {
        await readTitle(page, "dos", "MS-DOS screen: type a number and press Enter");
        assert.equal(
          await page.evaluate(() => document.activeElement.id),
          "screen",
          "dos: the DOS screen has the focus",
        );
      },
    );
  },
);
