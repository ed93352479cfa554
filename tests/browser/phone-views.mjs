// The play on four phones, with touch: an iPhone 13 and a Pixel 7 held
// upright, and phones held sideways at 844 x 390 and 750 x 342. Loaded
// straight at a release's #text/ address, Pre-Alpha 2.1 is played to the
// farewell's note by taps alone; at its start, in its middle and at its end
// the screen's 25 rows and the keys are all in the window, and the page has
// not jumped (its layout shifts, those just after a tap too, as a
// PerformanceObserver hears them, add up to at most 0.05). Sideways all 80
// columns show, nothing having to be scrolled; upright the text starts at
// 12 px and its box scrolls sideways, the line being typed kept in view. The
// underscore rules show as lines of pixels, "Back to the list" lands on the
// release just played, and the DOS screen fills the phone's width upright
// and its height sideways. Upright, the player may pick larger text or the
// 80 columns fitted to the width, and the page remembers it.
import assert from "node:assert/strict";
import { devices, inPage, openPlay, origin, release, shot, within } from "./fixture.mjs";
import { dosRunning, waitForOutput } from "./dosscreen.mjs";
import { escape, focused, note, pa21Version, thanks } from "./screens.mjs";
import { terminalRows, waitForRows } from "./terminal.mjs";

const phone = (name, viewport = null) => {
  const { defaultBrowserType, ...descriptor } = devices[name];
  return { ...descriptor, ...(viewport && { viewport }), hasTouch: true, isMobile: true };
};
const views = [
  { name: "iPhone 13 upright", file: "iphone-13-upright", sideways: false, context: phone("iPhone 13") },
  { name: "Pixel 7 upright", file: "pixel-7-upright", sideways: false, context: phone("Pixel 7") },
  {
    name: "844 x 390 sideways",
    file: "844x390-sideways",
    sideways: true,
    context: phone("iPhone 13", { width: 844, height: 390 }),
  },
  { name: "750 x 342 sideways", file: "750x342-sideways", sideways: true, context: phone("iPhone 13 landscape") },
];

// The layout shifts of the page from its first paint on, each marked where
// it came just after a tap (hadRecentInput).
function hearShifts() {
  window.shifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.shifts.push({
        value: entry.value,
        tapped: entry.hadRecentInput,
        at: Math.round(entry.startTime),
        moved: entry.sources.map((source) => source.node?.id || source.node?.nodeName || "?"),
      });
  }).observe({ type: "layout-shift", buffered: true });
}

// A tap on the on-screen key NAME.
const tap = (page, name) => page.getByRole("button", { name, exact: true }).tap();

// Where the screen, its rows and the keys are, against the window.
const measure = (page) =>
  page.evaluate(() => {
    const rect = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const screen = document.getElementById("terminal");
    const box = document.getElementById("text-screen");
    const style = getComputedStyle(screen);
    // The first few characters of row Y (none for no row).
    const startOf = (y) => {
      if (y < 0) return null;
      const { left, top } = screen.getBoundingClientRect();
      const x = left + parseFloat(style.paddingLeft);
      const row = parseFloat(style.lineHeight);
      const cell = (screen.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)) / 80;
      const at = top + parseFloat(style.paddingTop) + y * row;
      return { left: x, top: at, right: x + 4 * cell, bottom: at + row };
    };
    const cursor = screen.querySelector(".cursor");
    const cursorRow = Number(cursor.style.getPropertyValue("--row") || 0);
    return {
      window: { width: innerWidth, height: innerHeight },
      page: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
      screen: rect(screen),
      box: rect(box),
      scrolls: { across: box.scrollWidth > box.clientWidth, down: box.scrollHeight > box.clientHeight },
      row: parseFloat(style.lineHeight),
      keys: rect(document.getElementById("keys")),
      cursor: rect(cursor),
      // The menu's first option, "1. ...", the last on the screen; and the
      // row above the cursor's, what the program wrote last (the farewell's
      // note at the end).
      menu: startOf(
        screen
          .querySelector(".rows")
          .textContent.split("\n")
          .findLastIndex((row) => /^1\. /.test(row)),
      ),
      above: startOf(cursorRow - 1),
      header: rect(document.querySelector("header")),
    };
  });

const inside = (inner, outer) =>
  inner.left >= outer.left - 0.5 &&
  inner.top >= outer.top - 0.5 &&
  inner.right <= outer.right + 0.5 &&
  inner.bottom <= outer.bottom + 0.5;

// Sideways, the whole screen and the keys in the window, with nothing to
// scroll. Upright, at the larger text it starts with, the screen's box and
// the keys are in the window, and the box shows the line being typed, the
// line above it and the menu (its first option).
async function assertAllInView(page, view, when) {
  const at = await measure(page);
  const window = { left: 0, top: 0, right: at.window.width, bottom: at.window.height };
  const inBox = view.sideways
    ? inside(at.screen, window) && inside(at.screen, at.box) && !at.scrolls.across && !at.scrolls.down
    : inside(at.box, window) &&
      [at.cursor, at.menu, at.above].every((shown) => shown === null || inside(shown, at.box));
  assert.ok(
    inBox &&
      inside(at.keys, window) &&
      at.page.width <= at.window.width &&
      at.page.height <= at.window.height &&
      at.box.top >= at.header.bottom,
    `${view.name}, ${when}: ` +
      (view.sideways
        ? "the screen's 25 rows and the keys are all in the window, none under the header, with nothing to scroll"
        : "the screen's box and the keys are in the window, below the header, the line being typed, " +
          "the line above it and the menu in the box") +
      `\n${JSON.stringify(at)}`,
  );
  const least = view.sideways ? 10 : 15;
  assert.ok(at.row >= least, `${view.name}: the rows are at least ${least} CSS px apart\n${JSON.stringify(at)}`);
}

// How many of the pixels in the page's rectangle CLIP (CSS px) are lit: the
// screenshot read back in the page itself.
async function litPixels(page, clip) {
  const png = await page.screenshot({ clip });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const { data: pixels } = context.getImageData(0, 0, image.width, image.height);
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 3 * 60) lit++;
    return { lit, of: image.width * image.height };
  }, png.toString("base64"));
}

// An underscore rule in view shows: its row, read from the screenshot, has
// lit pixels under the rule's first ten characters, and a blank row in view
// has none there.
async function assertRuleShows(page, what) {
  const rows = await terminalRows(page);
  const cells = await page.evaluate((rows) => {
    const screen = document.getElementById("terminal");
    const style = getComputedStyle(screen);
    const at = screen.getBoundingClientRect();
    // The box's inside: not its border, nor a scroll bar.
    const box = document.getElementById("text-screen");
    const frame = box.getBoundingClientRect();
    const view = {
      left: frame.left + box.clientLeft,
      top: frame.top + box.clientTop,
      right: frame.left + box.clientLeft + box.clientWidth,
      bottom: frame.top + box.clientTop + box.clientHeight,
    };
    const cell = (at.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)) / 80;
    const row = parseFloat(style.lineHeight);
    const place = (y) => ({
      x: at.left + parseFloat(style.paddingLeft),
      y: at.top + parseFloat(style.paddingTop) + y * row,
      width: cell * 10,
      height: row,
    });
    const seen = (y) => {
      const { x, y: top, width, height } = place(y);
      return (
        x >= view.left &&
        x + width <= Math.min(view.right, innerWidth) &&
        top >= view.top &&
        top + height <= Math.min(view.bottom, innerHeight)
      );
    };
    const shown = rows.map((_, y) => y).filter(seen);
    const rule = shown.filter((y) => /^_{10}/.test(rows[y])).pop();
    // Not the cursor's row: the cursor's frame is lit.
    const cursorRow = Number(screen.querySelector(".cursor").style.getPropertyValue("--row") || 0);
    const blank = shown.filter((y) => rows[y] === "" && y !== cursorRow).pop();
    return {
      rule: rule === undefined ? null : { y: rule, clip: place(rule) },
      blank: blank === undefined ? null : place(blank),
    };
  }, rows);
  assert.ok(
    cells.rule !== null && cells.blank !== null,
    `${what}: a rule and a blank row are in view\n${rows.join("\n")}`,
  );
  const [shown, none] = [await litPixels(page, cells.rule.clip), await litPixels(page, cells.blank)];
  assert.ok(
    shown.lit >= shown.of / 40 && none.lit === 0,
    `${what}: the underscore rule on row ${cells.rule.y + 1} shows as lit pixels, a blank row as none\n` +
      JSON.stringify({ cells, shown, none }),
  );
}

for (const view of views) {
  inPage(`the play on a phone, ${view.name}`, { context: view.context, own: true }, (scenario) => {
    scenario(
      `${view.name}: loaded at #text/, Pre-Alpha 2.1's first screen and the keys are all in view`,
      async (page) => {
        await page.addInitScript(hearShifts);
        await page.goto(origin + "#text/" + release("pa21").program);
        await waitForRows(page, /4\. Exit game\n/, `${view.name}: Pre-Alpha 2.1 shows its first screen`);
        await assertAllInView(page, view, "at the start");
        await assertRuleShows(page, `${view.name}, at the start`);
        await shot(page, `${view.file}-start`);
      },
    );

    scenario(`${view.name}: in the middle of the play, the screen and the keys stay in view`, async (page) => {
      await tap(page, "3");
      await tap(page, "Enter");
      await waitForRows(page, /Charm Level: 5\n/, `${view.name}: tapping 3 and Enter feeds the Kitsora`);
      await tap(page, "9");
      await assertAllInView(page, view, "in the middle of the play, a digit typed");
      await shot(page, `${view.file}-middle`);
      await tap(page, "Backspace");
    });

    scenario(`${view.name}: at the end, the screen, the keys and the ways on are in view`, async (page) => {
      await tap(page, "4");
      await tap(page, "Enter");
      await waitForRows(page, new RegExp(escape(thanks)), `${view.name}: the farewell follows the game`);
      await tap(page, "Enter");
      await waitForRows(page, new RegExp("^" + escape(note)), `${view.name}: the farewell leaves its note`);
      assert.ok(
        await within(page.waitForSelector("#ended", { state: "visible" })),
        `${view.name}: the ways on show when both have ended`,
      );
      await assertAllInView(page, view, "at the end");
      const ways = await page.evaluate(() =>
        ["again", "to-list"].map((id) => {
          const { top, bottom, left, right } = document.getElementById(id).getBoundingClientRect();
          return top >= 0 && left >= 0 && bottom <= innerHeight && right <= innerWidth;
        }),
      );
      assert.ok(ways.every(Boolean), `${view.name}: "Play again" and "Back to the list" are in view`);
      await shot(page, `${view.file}-end`);
    });

    scenario(`${view.name}: from the load through the play to its end, the page does not jump`, async (page, t) => {
      // A last frame for a shift the end might make.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const shifts = await page.evaluate(() => window.shifts);
      const total = shifts.reduce((sum, shift) => sum + shift.value, 0);
      const tapped = shifts.filter((shift) => shift.tapped).reduce((sum, shift) => sum + shift.value, 0);
      t.diagnostic(`${view.name}: layout shift ${total.toFixed(4)}, ${tapped.toFixed(4)} of it just after taps`);
      // Those just after a tap count too: a key's drawing on the screen
      // moves nothing either.
      assert.ok(
        total <= 0.05,
        `${view.name}: the layout shifts add up to ${total.toFixed(4)}, at most 0.05\n${JSON.stringify(shifts)}`,
      );
    });

    scenario(`${view.name}: "Back to the list" returns to Pre-Alpha 2.1, its link in hand`, async (page) => {
      await page.locator("#to-list").tap();
      await page.waitForSelector("#releases li", { state: "visible" });
      const now = await focused(page);
      const where = await page.evaluate(() => {
        const { top, bottom } = document.activeElement.getBoundingClientRect();
        return { top, bottom, header: document.querySelector("header").getBoundingClientRect().bottom };
      });
      assert.ok(
        now.id === "text-" + release("pa21").id &&
          where.top >= where.header &&
          where.bottom <= view.context.viewport.height,
        `${view.name}: back at the list, the focus is on "Play as text" of Pre-Alpha 2.1, in view below the header\n` +
          JSON.stringify({ now, where }),
      );
    });

    scenario(
      `${view.name}: in MS-DOS, the screen fills the phone's ${view.sideways ? "height" : "width"}, crisp, with the keys in view`,
      async (page) => {
        await openPlay(page, "dos", "pa21");
        await dosRunning(page);
        await waitForOutput(page, new RegExp(escape("4. Exit game\n")), `${view.name}: Pre-Alpha 2.1 starts in MS-DOS`);
        const at = await page.evaluate(() => {
          const rect = (element) => {
            const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
            return { left, top, right, bottom, width, height };
          };
          const canvas = document.getElementById("screen");
          const stage = document.getElementById("stage");
          return {
            window: { left: 0, top: 0, right: innerWidth, bottom: innerHeight },
            canvas: rect(canvas),
            stage: { width: stage.clientWidth, height: stage.clientHeight },
            keys: rect(document.getElementById("keys")),
            rendering: getComputedStyle(canvas).imageRendering,
            ratio: devicePixelRatio,
            pixels: canvas.width,
          };
        });
        const filled = view.sideways ? at.canvas.height / at.stage.height : at.canvas.width / at.stage.width;
        assert.ok(
          filled >= 0.9 && inside(at.canvas, at.window) && inside(at.keys, at.window) && at.rendering === "pixelated",
          `${view.name}: the DOS screen fills ${Math.round(filled * 100)}% of the ${view.sideways ? "height" : "width"}, ` +
            `drawn pixelated, and it and the keys are in the window\n${JSON.stringify(at)}`,
        );
        await shot(page, `${view.file}-dos`);
        await tap(page, "4");
        await tap(page, "Enter");
        await waitForOutput(page, new RegExp(escape(pa21Version)), `${view.name}: tapping 4 and Enter ends the game`);
      },
    );
  });
}

inPage("larger text on an upright phone", { context: views[0].context, own: true }, (scenario) => {
  scenario(
    "upright: with 150% picked, the screen scrolls sideways, the line being typed and the keys in view",
    async (page) => {
      await openPlay(page, "text", "pa21");
      await waitForRows(page, /4\. Exit game\n/, "upright: Pre-Alpha 2.1 shows its first screen");
      await page.selectOption("#text-size", "150%");
      await tap(page, "3");
      // The echo drawn, so that the rows read are those of the screenshot.
      await waitForRows(page, /\n3$/m, "upright: the 3 tapped shows on the screen");
      const at = await measure(page);
      const window = { left: 0, top: 0, right: at.window.width, bottom: at.window.height };
      assert.ok(
        at.scrolls.across &&
          inside(at.cursor, at.box) &&
          inside(at.box, window) &&
          inside(at.keys, window) &&
          at.page.width <= at.window.width &&
          at.row >= 1.5 * 16 * 1.25 - 0.5,
        `upright: the text is 150% of the page's, its box scrolls sideways, and the cursor, the box and the keys are in view\n${JSON.stringify(at)}`,
      );
      await assertRuleShows(page, "upright, at 150%");
      await shot(page, "iphone-13-upright-larger");
    },
  );

  scenario("upright: the text size picked is kept for the next visit", async (page) => {
    await openPlay(page, "text", "pa21");
    await waitForRows(page, /4\. Exit game\n/, "upright: Pre-Alpha 2.1 shows its first screen again");
    const kept = await page.evaluate(() => ({
      picked: document.getElementById("text-size").value,
      size: getComputedStyle(document.getElementById("terminal")).fontSize,
    }));
    assert.deepEqual(kept, { picked: "150%", size: "24px" }, "upright: 150% is still picked, and the text is 24 px");
    await page.selectOption("#text-size", "Fit the page");
    const fitted = await measure(page);
    assert.ok(
      !fitted.scrolls.across && fitted.screen.right <= fitted.window.width,
      `upright: fitted to the page again, all 80 columns fit the width\n${JSON.stringify(fitted)}`,
    );
  });
});

inPage(
  "the rules on a screen of one pixel per CSS px",
  { context: { viewport: { width: 1100, height: 820 }, deviceScaleFactor: 1 }, own: true },
  (scenario) => {
    scenario("1x: the underscore rules show at 75% and at 100%", async (page) => {
      await openPlay(page, "text", "pa21");
      await waitForRows(page, /4\. Exit game\n/, "1x: Pre-Alpha 2.1 shows its first screen");
      for (const size of ["75%", "100%"]) {
        await page.selectOption("#text-size", size);
        await assertRuleShows(page, `1x, at ${size}`);
      }
    });
  },
);
