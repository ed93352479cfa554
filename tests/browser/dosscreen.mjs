// Reading and typing at a play in MS-DOS: what the DOS programs write to the
// DOS console (the page's window.kitsora.output) and what the DOS screen
// shows, read character by character from the emulator's picture.
import assert from "node:assert/strict";
import { patience, within } from "./fixture.mjs";
import { laidOut, text } from "./screens.mjs";

// The DOS console's text so far.
export const output = async (page) => text(await page.evaluate(() => window.kitsora.output));

// Waits until the console's text matches PATTERN; fails with WHAT and the
// text so far when it does not within `patience`.
export async function waitForOutput(page, pattern, what) {
  try {
    await page.waitForFunction(
      ([source, flags]) => new RegExp(source, flags).test(window.kitsora.output.replace(/[\r\x07]/g, "")),
      [pattern.source, pattern.flags],
    );
  } catch {
    assert.fail(`${what}\nconsole so far:\n${await output(page)}`);
  }
}

// Waits until DOS runs in the page: the emulator has started DOSBox and
// handed the page its machine. Fails with the page's status line when it
// does not within `patience`.
export async function dosRunning(page) {
  if (!(await within(page.waitForFunction(() => window.kitsora.ci !== null))))
    assert.fail(`DOS did not start in the page\nstatus: ${await page.textContent("#status")}`);
}

// The DOS screen as cells. DOSBox draws the 80 x 25 text screen as cells of
// pixels; each cell is the string of its lit pixels. It runs in the page, on
// the emulator's picture (an ImageData).
function screenCells(image) {
  const width = image.width / 80;
  const height = image.height / 25;
  const rows = [];
  for (let r = 0; r < 25; r++) {
    const row = [];
    for (let c = 0; c < 80; c++) {
      let lit = "";
      for (let y = 0; y < height; y++)
        for (let x = 0; x < width; x++) {
          const i = ((r * height + y) * image.width + c * width + x) * 4;
          lit += image.data[i] + image.data[i + 1] + image.data[i + 2] > 192 ? "1" : "0";
        }
      row.push(lit);
    }
    rows.push(row);
  }
  return rows;
}

// The emulator's picture, in the page: CI's screenshot(), or null while
// DOSBox has drawn no frame yet, which it reports as "No frame received".
async function picture(ci) {
  try {
    return await ci.screenshot();
  } catch (error) {
    if (/No frame received/.test(error.message)) return null;
    throw error;
  }
}

// The shapes of the printable characters, by their cells, taken from a DOS
// screen that shows them all. The page must have loaded emulators.
export async function learnGlyphs(page) {
  const printable = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join("");
  const lines = [printable.slice(0, 48), printable.slice(48)];
  const learnt = await page.evaluate(
    async ([sources, lines, patience]) => {
      const [cells, picture] = sources.map((source) => (0, eval)("(" + source + ")"));
      // Each thing DOS writes and each frame it draws wakes the wait for
      // the next of them; so does the end of the test's patience.
      let out = "";
      let frames = 0;
      let late = false;
      let wake = () => {};
      const next = () => new Promise((woken) => (wake = woken));
      const timer = setTimeout(() => {
        late = true;
        wake();
      }, patience);
      const conf = ["[autoexec]", "@echo off", "mount c .", "c:", "cls", "type CHARS.TXT", ""].join("\r\n");
      const starting = emulators.dosboxWorker([
        { dosboxConf: conf, jsdosConf: { version: emulators.version } },
        { path: "CHARS.TXT", contents: new TextEncoder().encode(lines.join("\r\n") + "\r\n") },
      ]);
      const ci = await Promise.race([starting, next()]);
      if (ci === undefined) {
        starting.then((ci) => ci.exit());
        return { failed: "the emulator did not start DOSBox" };
      }
      ci.events().onStdout((t) => {
        out += t;
        wake();
      });
      ci.events().onFrame(() => {
        frames++;
        wake();
      });
      try {
        while (!out.includes(lines[1])) {
          if (late) return { failed: `DOS did not type CHARS.TXT\nconsole so far:\n${out}` };
          await next();
        }
        // The picture follows the text: wait for a frame with every shape in
        // it, reading the picture again after each frame drawn.
        let shown = [];
        for (;;) {
          const seen = frames;
          const image = await picture(ci);
          if (image !== null) {
            shown = cells(image).slice(0, 2);
            const shapes = new Set([...shown[0].slice(0, lines[0].length), ...shown[1].slice(0, lines[1].length)]);
            if (shapes.size === 95) return { shown };
          }
          if (late)
            return {
              failed:
                image === null
                  ? "DOSBox drew no frame"
                  : `the screen never showed 95 distinct shapes in its first two rows\nconsole so far:\n${out}`,
            };
          if (frames === seen) await next();
        }
      } finally {
        clearTimeout(timer);
        await ci.exit();
      }
    },
    [[screenCells.toString(), picture.toString()], lines, patience],
  );
  assert.ok(learnt.failed === undefined, `dos: the DOS screen's characters can be read: ${learnt.failed}`);
  const glyphs = new Map();
  lines.forEach((line, r) => [...line].forEach((char, c) => glyphs.set(learnt.shown[r][c], char)));
  return glyphs;
}

// What the screen's cells show, row by row without trailing blanks, by the
// shapes of GLYPHS (a Map from cell to character). The cursor's bar in the
// bottom pixel rows of a cell is not part of the character. It runs in the
// page too.
function screenText(rows, glyphs) {
  const noCursor = (lit) => lit.slice(0, lit.length - 2 * (lit.length / 16)) + "0".repeat(2 * (lit.length / 16));
  return rows.map((row) =>
    row
      .map((lit) => glyphs.get(lit) ?? glyphs.get(noCursor(lit)) ?? "\ufffd")
      .join("")
      .trimEnd(),
  );
}

// The screen comes to show the rows that CONSOLE text leaves on a cleared
// screen: it is read when this is called and again after each frame DOSBox
// draws, until it does or `patience` has passed.
export async function assertScreen(page, glyphs, console, what) {
  const expected = laidOut(console);
  const { shown, why } = await page.evaluate(
    async ([sources, glyphs, expected, patience]) => {
      const [cells, picture, screenText] = sources.map((source) => (0, eval)("(" + source + ")"));
      const shapes = new Map(glyphs);
      const hooks = window.kitsora;
      let timer;
      const late = new Promise((woken) => (timer = setTimeout(woken, patience, "late")));
      let shown = [];
      try {
        for (;;) {
          if (hooks.ci === null) return { shown, why: "DOS is not running" };
          const seen = hooks.frames;
          const image = await picture(hooks.ci);
          if (image !== null) {
            shown = screenText(cells(image), shapes);
            if (shown.join("\n") === expected.join("\n")) return { shown };
          }
          if (hooks.frames === seen && (await Promise.race([hooks.nextFrame(), late])) === "late")
            return { shown, why: image === null ? "DOSBox drew no frame" : "" };
        }
      } finally {
        clearTimeout(timer);
      }
    },
    [[screenCells.toString(), picture.toString(), screenText.toString()], [...glyphs], expected, patience],
  );
  assert.ok(
    shown.join("\n") === expected.join("\n"),
    `${what}${why ? ": " + why : ""}\nscreen:\n${shown.join("\n")}\nexpected:\n${expected.join("\n")}`,
  );
}

// Lines typed at DOS, and where in the console text: DOS echoes them on the
// screen, but they are no part of what the programs write.
export class DosTyping {
  typed = [];

  constructor(page) {
    this.page = page;
  }

  // KEYS are about to be typed, at the console's end.
  async mark(keys) {
    this.typed.push({ at: (await output(this.page)).length, keys });
  }

  // KEYS typed and Enter, on the number pad with `numpad`. An Enter held for
  // `hold` ms is still one Enter, however long DOS would take to start
  // repeating it.
  async line(keys, { numpad = false, hold = 0 } = {}) {
    await this.mark(keys);
    const keyboard = this.page.keyboard;
    if (numpad) for (const key of keys) await keyboard.press("Numpad" + key);
    else if (keys) await keyboard.type(keys);
    const enter = numpad ? "NumpadEnter" : "Enter";
    await keyboard.down(enter);
    if (hold > 0) await this.page.waitForTimeout(hold);
    await keyboard.up(enter);
  }

  // CONSOLE text from FROM on, with the lines typed there as DOS shows them.
  // What was typed just before FROM went before that screen's clear.
  echoed(console, from) {
    let shown = "";
    let last = from;
    for (const { at, keys } of this.typed.filter((t) => t.at > from)) {
      shown += console.slice(last, at) + keys + "\n";
      last = at;
    }
    return shown + console.slice(last);
  }
}
