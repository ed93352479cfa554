// On emulated phones with touch. Held upright: the keys show without being
// asked for, the text starts at 12 px, scrolling sideways in its box, and
// Pre-Alpha 2.1 plays to the farewell's note by taps alone, as text and in
// MS-DOS. Held sideways, all 80 columns fit the width.
import assert from "node:assert/strict";
import { inPage, openList, openPlay, origin, release, shot, sideways, upright, within } from "./fixture.mjs";
import { dosRunning, waitForOutput } from "./dosscreen.mjs";
import { b142Menu, escape, note, pa21Version, thanks } from "./screens.mjs";
import { waitForRows } from "./terminal.mjs";

// A tap on the on-screen key NAME.
const tap = (page, name) => page.getByRole("button", { name, exact: true }).tap();

inPage("a phone held upright, as text", { context: upright }, (scenario) => {
  scenario("phone: the list shows, and Pre-Alpha 2.1 shows its first screen as text", async (page) => {
    await openList(page);
    await shot(page, "phone-list");
    await page.goto(origin + "#text/" + release("pa21").program);
    await waitForRows(
      page,
      new RegExp(escape("Charm Level: 0\n")),
      "phone: Pre-Alpha 2.1 shows its first screen as text",
    );
  });

  scenario(
    "phone: the on-screen keys show without being asked for, and upright the text starts at 12 px",
    async (page) => {
      const names = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Enter", "Backspace"];
      const shown = await Promise.all(names.map((name) => page.getByRole("button", { name, exact: true }).isVisible()));
      assert.ok(
        shown.every(Boolean),
        "phone: the on-screen keys 0 to 9, Enter and Backspace show without being asked for",
      );
      const reading = await page.evaluate(() => {
        const box = document.querySelector("#text-screen");
        return {
          size: getComputedStyle(document.querySelector("#terminal")).fontSize,
          box: box.getBoundingClientRect().right,
          width: innerWidth,
          page: document.documentElement.scrollWidth,
          scrolls: box.scrollWidth > box.clientWidth,
          picked: document.querySelector("#text-size").value,
          prompt: document.querySelector("#turn").checkVisibility(),
        };
      });
      assert.ok(
        reading.picked === "75%" &&
          reading.size === "12px" &&
          reading.scrolls &&
          reading.box <= reading.width &&
          reading.page <= reading.width &&
          reading.prompt,
        "phone: upright, the text starts at 75%, 12 px, the screen's box scrolling sideways and the page not, " +
          "with a prompt to turn the phone\n" +
          JSON.stringify(reading),
      );
      await shot(page, "phone-text-upright");
    },
  );

  scenario("phone: tapping 3 and Enter feeds the Kitsora", async (page) => {
    await tap(page, "3");
    await tap(page, "Enter");
    await waitForRows(
      page,
      /Current event: You threw a FabletBerry near Kitsora, she took it and ate it!\n(?:.*\n)*Charm Level: 5\n/,
      "phone: tapping 3 and Enter feeds the Kitsora",
    );
    await shot(page, "phone-text-tapped");
  });

  scenario("phone: a tapped 9, Backspace, 4 and Enter end the game, and the farewell follows", async (page) => {
    await tap(page, "9");
    await tap(page, "Backspace");
    await tap(page, "4");
    await tap(page, "Enter");
    await waitForRows(
      page,
      new RegExp("^" + escape(thanks)),
      "phone: a tapped 9, Backspace, 4 and Enter end the game, and the farewell follows",
    );
  });

  scenario("phone: a tapped Enter at the farewell leaves its note, and the ways on show", async (page) => {
    await tap(page, "Enter");
    await waitForRows(page, new RegExp("^" + escape(note)), "phone: a tapped Enter at the farewell leaves its note");
    assert.ok(
      await within(page.waitForSelector("#ended", { state: "visible" })),
      "phone: the ways on show when both have ended",
    );
    await shot(page, "phone-text-ended");
  });
});

inPage("a phone held upright, in MS-DOS", { context: upright }, (scenario) => {
  scenario("phone: Pre-Alpha 2.1 starts in MS-DOS", async (page) => {
    await openPlay(page, "dos", "pa21");
    await dosRunning(page);
    await waitForOutput(page, new RegExp(escape("4. Exit game\n")), "phone: Pre-Alpha 2.1 starts in MS-DOS");
  });

  scenario(
    "phone: tapping 4 and Enter in MS-DOS ends the game with its version line, and the farewell follows",
    async (page) => {
      await tap(page, "4");
      await tap(page, "Enter");
      await waitForOutput(
        page,
        new RegExp(escape(pa21Version) + "[^]*" + escape(thanks)),
        "phone: tapping 4 and Enter in MS-DOS ends the game with its version line, and the farewell follows",
      );
    },
  );

  scenario("phone: a tapped Enter in MS-DOS leaves the farewell's note", async (page) => {
    await tap(page, "Enter");
    await waitForOutput(page, new RegExp(escape(note)), "phone: a tapped Enter in MS-DOS leaves the farewell's note");
    await shot(page, "phone-dos-ended");
  });
});

inPage("a phone held sideways", { context: sideways }, (scenario) => {
  scenario("sideways: Beta 1.4.2 shows its title screen, and the 80 columns fit the width", async (page) => {
    await openPlay(page, "text", "b142");
    await waitForRows(page, new RegExp(escape(b142Menu.join("\n"))), "sideways: Beta 1.4.2 shows its title screen");
    const fit = await page.evaluate(() => {
      const screen = document.querySelector("#terminal").getBoundingClientRect();
      const box = document.querySelector("#text-screen");
      return {
        right: screen.right,
        width: innerWidth,
        scrolls: box.scrollWidth > box.clientWidth,
        page: document.documentElement.scrollWidth,
      };
    });
    assert.ok(
      fit.right <= fit.width && !fit.scrolls && fit.page <= fit.width,
      `sideways: the 80 columns fit the width, with no scrolling sideways\n${JSON.stringify(fit)}`,
    );
    await shot(page, "phone-text-sideways");
  });
});
