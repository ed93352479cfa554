// Plays as text on a desktop: Beta 1.4.2 from its title screen into the
// first level with typed and edited lines, its title screen's words in the
// page's text, Tab out of the running game to "Back"; Pre-Alpha 3.2 from its
// own address to its Exit Game and the farewell in the same terminal, and the
// ways on when both have ended.
import assert from "node:assert/strict";
import { inPage, openList, openPlay, release, shot, within } from "./fixture.mjs";
import { adventure, b142Menu, escape, farewellText, focused, note, pa32Version, rowsOf, tabsOut } from "./screens.mjs";
import { assertRendered, inTerminal, typeLine, waitForRows } from "./terminal.mjs";

inPage("Beta 1.4.2 as text", {}, (scenario) => {
  scenario("text: Beta 1.4.2 shows its title screen exactly as written, its words in the page's text", async (page) => {
    await openList(page);
    await page.click("#text-b142");
    await waitForRows(
      page,
      new RegExp(escape(b142Menu.join("\n")) + "\\n*$"),
      "text: Beta 1.4.2 shows its title screen",
    );
    await assertRendered(
      page,
      "text: the terminal shows the title screen exactly as the program wrote it, from the clear on",
    );
    assert.ok(
      page.url().endsWith("#text/" + release("b142").program),
      `text: the address names the mode and the program\n${page.url()}`,
    );
    assert.ok(await inTerminal(page), "text: the terminal has the keyboard");
    const words = await page.innerText("#terminal");
    assert.ok(
      [adventure, "1. Play Game", "2. Continue", "3. Exit Game"].every((w) =>
        words.replace(/\u00a0/g, " ").includes(w),
      ),
      `text: the title screen's words are in the page's text\n${words}`,
    );
    assert.ok(
      await page.evaluate((w) => window.find(w), adventure),
      "text: the browser's find finds words on the screen",
    );
    await page.evaluate(() => window.getSelection().removeAllRanges());
    await page.focus("#terminal");
    const spoken = await within(
      page.waitForFunction((w) => window.kitsora.told.some((said) => said.includes(w)), adventure),
    );
    const told = (await page.evaluate(() => window.kitsora.told)).join("\n");
    assert.ok(spoken && told.includes("3. Exit Game"), `text: the live region reads out the new screen\n${told}`);
    await shot(page, "text-title");
  });

  // A line is echoed as it is typed, Backspace takes back a character, and
  // Enter sends it: 1, Play Game.
  scenario(
    "text: a typed line shows, Backspace takes back a character, and Enter plays 1 into the first level",
    async (page) => {
      await page.keyboard.type("19");
      await waitForRows(page, /\n19\n*$/, "text: typed keys show where the game reads");
      await page.keyboard.press("Backspace");
      await waitForRows(page, /\n1 ?\n*$/, "text: Backspace takes the last one back");
      await page.keyboard.press("Enter");
      await waitForRows(page, /^Game Plot:\n/, "text: the line sent with Enter plays 1: the first story screen");
      for (let i = 0; i < 4; i++) await page.keyboard.press("Enter");
      await waitForRows(
        page,
        /A wild Kitsora has appeared!\n(?:.*\n)*Trust Level: 0/,
        "text: an Enter for each story screen leads into the first level",
      );
      await assertRendered(page, "text: the first level's screen stands as written, from its clear on");
      await shot(page, "text-first-level");
    },
  );

  scenario('text: Tab and Shift+Tab leave the running game and reach "Back"', async (page) => {
    await tabsOut(page, () => inTerminal(page), "text");
  });

  scenario('text: Enter on "Back" shows the list and ends the game that was left', async (page) => {
    const exits = await page.evaluate(() => window.kitsora.exits);
    await page.keyboard.press("Enter");
    await page.waitForSelector("#releases", { state: "visible" });
    assert.ok(await page.isVisible("#text-b142"), 'text: Enter on "Back" shows the list');
    assert.ok(
      await within(page.waitForFunction((before) => window.kitsora.exits === before + 1, exits)),
      "text: the game that was left ends, as at the end of its input",
    );
  });
});

// Exit Game, and the farewell in the same terminal, then the ways on.
inPage("Pre-Alpha 3.2 as text", {}, (scenario) => {
  scenario("text: Pre-Alpha 3.2 opens from its address, with its title screen", async (page) => {
    await openPlay(page, "text", "pa32");
    await waitForRows(
      page,
      new RegExp(escape(rowsOf("\n" + pa32Version + "\n \n")) + "\\n*$"),
      "text: Pre-Alpha 3.2 opens from its address, with its title screen",
    );
  });

  scenario(
    "text: Exit Game ends the game and the farewell runs in the same terminal, on a cleared screen",
    async (page) => {
      await typeLine(page, "2");
      await waitForRows(
        page,
        new RegExp("^" + escape(rowsOf(farewellText))),
        "text: Exit Game ends the game and the farewell runs in the same terminal, on a cleared screen",
      );
    },
  );

  scenario(
    'text: Enter at the farewell leaves its note alone, and the ways on show with the focus on "Play again"',
    async (page) => {
      // What had been read out when "Play again" took the focus.
      await page.evaluate(() =>
        document
          .getElementById("again")
          .addEventListener("focus", () => (window.toldAtFocus = window.kitsora.told.slice(-2)), { once: true }),
      );
      await typeLine(page, "");
      await waitForRows(
        page,
        new RegExp("^" + escape(note) + "\\n*$"),
        "text: Enter at the farewell leaves its note alone",
      );
      const ways = await within(page.waitForSelector("#ended", { state: "visible" }));
      await within(page.waitForFunction(() => document.activeElement?.id === "again"));
      const told = await page.evaluate(() => window.toldAtFocus ?? []);
      assert.ok(
        ways && (await focused(page)).id === "again" && (await page.isVisible("#to-list")),
        'text: when both programs have ended, "Play again" has the focus and "Back to the list" stands beside it',
      );
      assert.ok(
        told.join("\n").includes(note) && /have ended\.$/.test(told.at(-1)),
        `text: "Play again" takes the focus once the farewell's note and the end have been read out\n${told.join("\n")}`,
      );
      const status = await page.textContent("#status");
      assert.ok(/have ended/.test(status), `text: the status says that both have ended\n${status}`);
      await shot(page, "text-farewell-ended");
    },
  );

  scenario('text: "Play again" starts the release anew', async (page) => {
    await page.click("#again");
    await waitForRows(page, new RegExp(escape(rowsOf(pa32Version))), 'text: "Play again" starts the release anew');
    await page.click("#back");
  });
});
