// The list of releases; blocked downloads told, with a "Try again" that
// works; keys typed while the program is on its way; and the page without
// JavaScript and without WebAssembly.
import assert from "node:assert/strict";
import { desktop, inPage, openList, origin, release, releases, shot, within } from "./fixture.mjs";
import { waitForOutput } from "./dosscreen.mjs";
import { b142Menu, box, escape, pa21Version } from "./screens.mjs";
import { typeLine, waitForRows } from "./terminal.mjs";

inPage("the list", {}, (scenario) => {
  let listed = [];
  scenario(
    "the list shows a picture of every release's first screen, with words for those who cannot see it",
    async (page) => {
      await openList(page);
      await page.waitForFunction(() => [...document.querySelectorAll("#releases img")].every((img) => img.complete));
      listed = await page.$$eval("#releases li", (items) =>
        items.map((item) => ({
          text: item.textContent,
          picture: item.querySelector("img")?.naturalWidth > 0 ? item.querySelector("img").alt : "",
          links: [...item.querySelectorAll("a.play")].map((a) => a.getAttribute("href")),
        })),
      );
      assert.ok(
        releases.every(
          (r, i) => listed[i]?.picture.startsWith(`The first screen of ${r.name}: `) && listed[i].picture.length > 60,
        ),
        "the list shows a picture of every release's first screen, with words for those who cannot see it\n" +
          listed.map((l) => l.picture).join("\n"),
      );
    },
  );

  scenario(
    "the list shows every release with a line on what the player gets and how it differs, and a way to play it in each mode",
    async (page) => {
      assert.ok(
        listed.length === releases.length &&
          releases.every(
            (r, i) =>
              listed[i].text.includes(r.name) &&
              listed[i].text.includes(r.gets) &&
              listed[i].text.includes(r.differs) &&
              listed[i].links.join(" ") === `#text/${r.program} #dos/${r.program}`,
          ),
        "the list shows every release with a line on what the player gets and how it differs, and a way to play it in each mode\n" +
          JSON.stringify(listed, null, 1),
      );
      await shot(page, "list");
    },
  );
});

// A download that fails says what could not be loaded, and "Try again" tries
// it again. The service worker stays out of it, so that the network is asked
// each time. What the blocked downloads make the browser report is no fault.
const noWorker = { ...desktop, serviceWorkers: "block" };
inPage("blocked downloads", { context: noWorker, errorsExpected: true }, (scenario) => {
  const blocked = [
    {
      what: "the program",
      pattern: `**/text/${release("b142").program}.wasm.gz`,
      act: async (page) => {
        await openList(page);
        await page.click("#text-b142");
      },
      words: release("b142").program,
      then: (page) =>
        waitForRows(
          page,
          new RegExp(escape(b142Menu.join("\n"))),
          "the program: Beta 1.4.2 plays after trying again",
        ).then(() => true),
    },
    {
      what: "the emulator",
      pattern: "**/emulators/wdosbox.wasm.gz",
      act: async (page) => {
        await page.goto("about:blank");
        await openList(page);
        await page.click("#dos-b142");
      },
      words: "the MS-DOS emulator",
      then: (page) => within(page.waitForFunction(() => window.kitsora.output.includes("3. Exit Game"))),
    },
    {
      what: "the emulator's worker",
      pattern: "**/emulators/wdosbox.js.gz",
      act: async (page) => {
        await page.goto("about:blank");
        await openList(page);
        await page.click("#dos-b142");
      },
      words: "the MS-DOS emulator (emulators/wdosbox.js.gz)",
      then: (page) => within(page.waitForFunction(() => window.kitsora.output.includes("3. Exit Game"))),
    },
  ];
  for (const { what, pattern, act, words, then } of blocked) {
    scenario(`${what}: a blocked download gives a visible message that says what could not be loaded`, async (page) => {
      await page.route(pattern, (route) => route.abort());
      await act(page);
      const shown = await within(page.waitForSelector("#failure", { state: "visible" }));
      const message = shown ? await page.textContent("#failure-text") : "";
      assert.ok(
        shown && message.includes(words) && (await page.isVisible("#retry")),
        `${what}: a blocked download gives a visible message that says what could not be loaded\nmessage: ${message}`,
      );
      await shot(page, "failure-" + what.replace(/\W+/g, "-"));
    });
    scenario(`${what}: "Try again" then works`, async (page) => {
      await page.unroute(pattern);
      await page.click("#retry");
      assert.ok(await then(page), `${what}: "Try again" then works`);
    });
  }
});

// Keys typed at once after the click reach the game, in both modes, while the
// program is still on its way: its download is held back until they have
// been typed.
inPage("keys typed at once", { context: noWorker }, (scenario) => {
  // Holds back the downloads of PATTERN until the function it gives is
  // called.
  const heldBack = async (page, pattern) => {
    let letGo;
    const gone = new Promise((go) => (letGo = go));
    await page.route(pattern, async (route) => {
      await gone;
      await route.continue();
    });
    return letGo;
  };

  scenario("text: 2 and Enter typed at once after the click reach the game: the Continue Menu", async (page) => {
    await openList(page);
    const letGo = await heldBack(page, `**/text/${release("b142").program}.wasm.gz`);
    await page.click("#text-b142");
    await typeLine(page, "2");
    assert.ok(
      await page.evaluate(() => window.kitsora.written === ""),
      "text: the keys were typed before the program was there",
    );
    letGo();
    await waitForRows(
      page,
      new RegExp(escape(box(" 6. Back to Main Menu"))),
      "text: 2 and Enter typed at once after the click reach the game: the Continue Menu",
    );
  });

  scenario("dos: 4 and Enter typed at once after the click reach the game: its end", async (page) => {
    const letGo = await heldBack(page, `**/dos/${release("pa21").dos}`);
    await page.click("#back");
    await page.click("#dos-pa21");
    await page.keyboard.press("4");
    await page.keyboard.press("Enter");
    assert.ok(await page.evaluate(() => window.kitsora.ci === null), "dos: the keys were typed before DOS was there");
    letGo();
    await waitForOutput(
      page,
      new RegExp(escape(pa21Version)),
      "dos: 4 and Enter typed at once after the click reach the game: its end",
    );
    await page.unrouteAll();
  });
});

// Without JavaScript the page says so and names the other ways to play;
// without WebAssembly it says so in plain words.
inPage("without JavaScript", { context: { ...desktop, javaScriptEnabled: false } }, (scenario) => {
  scenario(
    "without JavaScript the page says it needs it, names the DOS zip and the packages, and lists nothing",
    async (page) => {
      await page.goto(origin);
      const words = await page.innerText("body");
      assert.ok(
        /needs JavaScript/.test(words) &&
          words.includes("MS-DOS zip") &&
          /package/.test(words) &&
          !(await page.isVisible("#list")),
        `without JavaScript the page says it needs it, names the DOS zip and the packages, and lists nothing\n${words}`,
      );
      await shot(page, "no-javascript");
    },
  );
});

inPage("without WebAssembly", { own: true }, (scenario) => {
  scenario("without WebAssembly the page says so in words a player understands", async (page) => {
    await page.addInitScript(() => delete globalThis.WebAssembly);
    await page.goto(origin);
    const told = await within(page.waitForSelector("#failure", { state: "visible" }));
    const message = told ? await page.textContent("#failure-text") : "";
    assert.ok(
      /cannot run the game/.test(message),
      `without WebAssembly the page says so in words a player understands\nmessage: ${message}`,
    );
    await shot(page, "no-webassembly");
  });
});
