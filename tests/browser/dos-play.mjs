// Plays in MS-DOS on a desktop: Beta 1.4.2 from the Continue Menu to Chapter
// One's first question (the number pad's digits included), Tab out of the
// running game to "Back", Pre-Alpha 3.2's title screen, its Exit Game and the
// farewell, and every other release's start. It reads both what the DOS
// programs write to the DOS console and what the DOS screen shows.
import assert from "node:assert/strict";
import { inPage, openList, release, releases, shot, within } from "./fixture.mjs";
import { DosTyping, assertScreen, dosRunning, learnGlyphs, output, waitForOutput } from "./dosscreen.mjs";
import { adventure, b142Menu, escape, farewellText, note, pa32Version, tabsOut } from "./screens.mjs";

const inDos = (page) => page.evaluate(() => document.activeElement?.id === "screen");

inPage("in MS-DOS", {}, (scenario) => {
  let glyphs = null;
  let typing = null;

  scenario("dos: the DOS screen's characters can be read", async (page) => {
    typing = new DosTyping(page);
    await openList(page);
    // emulators, for reading the screen's characters: the page loads it once
    // the pointer is over a button to play in MS-DOS, and then hands it
    // DOSBox's worker script, which the site keeps gzipped, as a blob.
    await page.hover("#dos-b142");
    await page.waitForFunction(() => window.emulators?.wdosboxJs.startsWith("blob:"));
    glyphs = await learnGlyphs(page);
    assert.equal(glyphs.size, 95, "dos: the DOS screen's characters can be read: a distinct shape for each");
  });

  scenario(
    "dos: Beta 1.4.2 starts with the keyboard, its address, the way back, and its title screen",
    async (page) => {
      await page.click("#dos-b142");
      await dosRunning(page);
      assert.ok(await inDos(page), "dos: starting a release gives the keyboard to the emulator");
      assert.ok(
        page.url().endsWith("#dos/" + release("b142").program),
        `dos: the address names the mode and the program\n${page.url()}`,
      );
      assert.ok(await page.isVisible("#back"), "dos: the way back to the list is visible while playing");
      await waitForOutput(
        page,
        new RegExp(escape(b142Menu.join("\n") + "\n") + "$"),
        "dos: Beta 1.4.2 shows its title screen",
      );
    },
  );

  scenario("dos: the live region reads out the title screen once DOS is quiet", async (page) => {
    assert.ok(
      await within(page.waitForFunction((w) => window.kitsora.told.some((said) => said.includes(w)), adventure)),
      "dos: the live region reads out the title screen once DOS is quiet",
    );
    await shot(page, "dos-title");
  });

  // Title choice 2 and Enter on the number pad, whatever the NumLock state,
  // Continue Menu choice 3, then Enter up to the chapter's first question.
  scenario(
    "dos: number-pad 2 and Enter open the Continue Menu, drawn crisp at a whole number of pixels per DOS pixel",
    async (page) => {
      await typing.line("2", { numpad: true });
      const menuEnd =
        "| 6. Back to Main Menu" + " ".repeat(47) + "|\n|" + " ".repeat(68) + "|\n " + "-".repeat(68) + " \n";
      await waitForOutput(
        page,
        new RegExp(escape(menuEnd) + "$"),
        "dos: number-pad 2 and Enter open the Continue Menu",
      );
      const drawn = await page.evaluate(() => {
        const canvas = document.querySelector("#screen");
        const scale = (canvas.clientWidth * devicePixelRatio) / canvas.width;
        return { scale, rendering: getComputedStyle(canvas).imageRendering };
      });
      assert.ok(
        Number.isInteger(drawn.scale) && drawn.rendering === "pixelated",
        `dos: the screen is drawn at a whole number of pixels per DOS pixel, crisp\n${JSON.stringify(drawn)}`,
      );
    },
  );

  const heading = "Press Enter to go through dialogue.\n" + "_".repeat(80) + "\n";
  scenario("dos: 3 on the number pad with NumLock off starts Chapter One", async (page) => {
    // 3 on the number pad with NumLock off, which the browser calls
    // PageDown, and the number pad's Enter.
    await typing.mark("3");
    const cdp = await page.context().newCDPSession(page);
    for (const type of ["rawKeyDown", "keyUp"])
      await cdp.send("Input.dispatchKeyEvent", {
        type,
        code: "Numpad3",
        key: "PageDown",
        windowsVirtualKeyCode: 34,
        location: 3,
      });
    await page.keyboard.press("NumpadEnter");
    await waitForOutput(
      page,
      new RegExp(escape(heading) + "Kitsora: [^\\n]*\\n" + escape("the other humans I've met.\n")),
      "dos: 3 on the number pad with NumLock off starts Chapter One",
    );
  });

  scenario("dos: an Enter held down shows the second beat, and only that", async (page) => {
    await typing.line("", { hold: 1500 });
    await waitForOutput(
      page,
      new RegExp(escape(heading) + "(?:.*\\n)+You: [^\\n]*\\n"),
      "dos: an Enter held down shows the second beat, and only that",
    );
  });

  scenario("dos: a second Enter shows the first question, and the screen shows only Chapter One", async (page) => {
    await typing.line("");
    const question =
      "Kitsora: Of course I can, human. Kitsora's are very intelligent\nFablet. Didn't you know that?\n\n" +
      "1. Yes, of course.\n2. I didn't know that.\n";
    await waitForOutput(page, new RegExp(escape(question) + "$"), "dos: a second Enter shows the first question");
    const all = await output(page);
    const chapter = all.slice(all.lastIndexOf(heading));
    // The first beat comes with the heading, each Enter brings the next
    // beat, and the question is the third.
    const shape = new RegExp(
      "^" +
        escape(heading) +
        "Kitsora: [^\\n]+\\n(?:[^\\n]+\\n)*You: [^\\n]+\\n(?:[^\\n]+\\n)*" +
        escape(question) +
        "$",
    );
    assert.ok(
      shape.test(chapter),
      `dos: Chapter One writes heading, rule, two beats and the first question\n${chapter}`,
    );
    await assertScreen(
      page,
      glyphs,
      typing.echoed(all, all.lastIndexOf(heading)),
      "dos: the screen shows only Chapter One, cleared before its heading, with the Enter presses",
    );
    await shot(page, "dos-chapter-one");
  });

  scenario('dos: Tab and Shift+Tab leave the running game and reach "Back"', async (page) => {
    await tabsOut(page, () => inDos(page), "dos");
  });

  scenario("dos: the way back shows the list and stops DOS", async (page) => {
    await page.click("#back");
    const stopped = await within(page.waitForFunction(() => window.kitsora.ci === null));
    assert.ok(stopped && (await page.isVisible("#releases")), "dos: the way back shows the list and stops DOS");
  });

  // Pre-Alpha 3.2's title screen, and the bootdisk's farewell after its Exit
  // Game.
  const menu = "1. Play Game \n2. Exit Game \n";
  const version = "\n" + pa32Version + "\n \n";
  scenario("dos: Pre-Alpha 3.2 shows its title screen, its banner above the menu, and only that", async (page) => {
    await page.click("#dos-pa32");
    await dosRunning(page);
    await waitForOutput(page, new RegExp(escape(menu + version) + "$"), "dos: Pre-Alpha 3.2 shows its title screen");
    const all = await output(page);
    const lines = all.slice(0, all.length - (menu + version).length).split("\n");
    lines.pop();
    const banner = lines.slice(-11);
    const blank = " ".repeat(56);
    assert.ok(
      banner.slice(0, 10).every((r) => r.length === 56) &&
        banner[0].startsWith(" ") &&
        banner[5].startsWith(" ") &&
        banner[0].trim() !== "" &&
        banner[4] === blank &&
        banner[8].trim() !== "" &&
        banner[9] === blank &&
        banner[10] === " ",
      `dos: the title banner stands above the menu: two words in ten rows of 56 columns, then a line of one blank\n${banner.join("\n")}`,
    );
    await assertScreen(
      page,
      glyphs,
      banner.join("\n") + "\n" + menu + version,
      "dos: the screen shows only the title screen",
    );
    await shot(page, "dos-pre-alpha-3.2-title");
  });

  scenario("dos: Exit Game ends the game, and the bootdisk runs its farewell on a cleared screen", async (page) => {
    await typing.line("2");
    await waitForOutput(
      page,
      new RegExp(escape(version) + "(?:.*\\n)*" + escape(farewellText) + "$"),
      "dos: Exit Game ends the game and the bootdisk runs its farewell",
    );
    const status = await page.textContent("#status");
    assert.ok(
      status === "Pre-Alpha 3.2 has ended; the farewell is running.",
      `dos: the status says that the game has ended\n${status}`,
    );
    await assertScreen(page, glyphs, farewellText, "dos: the farewell shows on a cleared screen");
  });

  scenario(
    "dos: Enter at the farewell leaves its note, and the status and the ways on say both have ended",
    async (page) => {
      await typing.line("");
      await waitForOutput(page, new RegExp(escape(note) + "\\n"), "dos: Enter at the farewell leaves its note");
      const ways = await within(page.waitForSelector("#ended", { state: "visible" }));
      const status = await page.textContent("#status");
      assert.ok(
        ways && status === "Pre-Alpha 3.2 and the farewell have ended.",
        `dos: when both programs have ended, the status says so and the ways on are shown\n${status}`,
      );
      await shot(page, "dos-farewell-ended");
    },
  );
});

// Every other release of the list starts and writes its first screen, each
// one after the way back from the one before.
inPage("every other release in MS-DOS", { chain: false }, (scenario) => {
  for (const other of releases.filter((r) => r.id !== "b142" && r.id !== "pa32"))
    scenario(`dos: ${other.name} starts`, async (page) => {
      if (await page.isVisible("#back")) {
        await page.click("#back");
        await page.waitForFunction(() => window.kitsora.ci === null);
      } else {
        await openList(page);
      }
      await page.click("#dos-" + other.id);
      await dosRunning(page);
      await waitForOutput(page, /Drive C is mounted as local directory \.\/\n[^]*\S/, `dos: ${other.name} starts`);
    });
});
