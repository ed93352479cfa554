// Reading and typing at a play in MS-DOS: what the DOS programs write to the
// DOS console (the page's window.kitsora.output) and what the DOS screen
// shows, read character by character from the emulator's picture.
import assert from "node:assert/strict";
import { laidOut, text } from "./screens.mjs";

// The DOS console's text so far.
export const output = async (page) => text(await page.evaluate(() => window.kitsora.output));

// Waits until the console's text matches PATTERN; fails with WHAT and the
// text so far when it does not within 30 s.
export async function waitForOutput(page, pattern, what) {
  try {
    await page.waitForFunction(
      ([source, flags]) => new RegExp(source, flags).test(window.kitsora.output.replace(/[\r\x07]/g, "")),
      [pattern.source, pattern.flags],
      { timeout: 30000 },
    );
  } catch {
    assert.fail(`${what}\nconsole so far:\n${await output(page)}`);
  }
}

// Waits until DOS runs in the page.
export const dosRunning = (page) => page.waitForFunction(() => window.kitsora.ci !== null, null, { timeout: 30000 });

// The DOS screen as cells. DOSBox draws the 80 x 25 text screen as cells of
// pixels; each cell is the string of its lit pixels. It runs in the page.
async function screenCells(ci) {
  const image = await ci.screenshot();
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

// The shapes of the printable characters, by their cells, taken from a DOS
// screen that shows them all. The page must have loaded emulators.
export async function learnGlyphs(page) {
  const printable = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join("");
  const lines = [printable.slice(0, 48), printable.slice(48)];
  const rows = await page.evaluate(
    async ([cellsSource, lines]) => {
      const cells = (0, eval)("(" + cellsSource + ")");
      const conf = ["[autoexec]", "@echo off", "mount c .", "c:", "cls", "type CHARS.TXT", ""].join("\r\n");
      const ci = await emulators.dosboxWorker([
        { dosboxConf: conf, jsdosConf: { version: emulators.version } },
        { path: "CHARS.TXT", contents: new TextEncoder().encode(lines.join("\r\n") + "\r\n") },
      ]);
      let out = "";
      ci.events().onStdout((t) => (out += t));
      const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
      for (let i = 0; i < 300 && !out.includes(lines[1]); i++) await sleep(100);
      // The picture follows the text: wait for a frame with every shape in it.
      let shown = [];
      for (let i = 0; i < 100; i++) {
        shown = (await cells(ci)).slice(0, 2);
        if (new Set([...shown[0].slice(0, lines[0].length), ...shown[1].slice(0, lines[1].length)]).size === 95) break;
        await sleep(200);
      }
      await ci.exit();
      return shown;
    },
    [screenCells.toString(), lines],
  );
  const glyphs = new Map();
  lines.forEach((line, r) => [...line].forEach((char, c) => glyphs.set(rows[r][c], char)));
  return glyphs;
}

// What the screen shows, row by row without trailing blanks. The cursor's
// bar in the bottom pixel rows of a cell is not part of the character.
export async function screenText(page, glyphs) {
  const rows = await page.evaluate(
    async (cellsSource) => (0, eval)("(" + cellsSource + ")")(window.kitsora.ci),
    screenCells.toString(),
  );
  const noCursor = (lit) => lit.slice(0, lit.length - 2 * (lit.length / 16)) + "0".repeat(2 * (lit.length / 16));
  return rows.map((row) =>
    row
      .map((lit) => glyphs.get(lit) ?? glyphs.get(noCursor(lit)) ?? "\ufffd")
      .join("")
      .trimEnd(),
  );
}

// The screen comes to show the rows that CONSOLE text leaves on a cleared
// screen, within 5 s.
export async function assertScreen(page, glyphs, console, what) {
  const expected = laidOut(console);
  let shown = [];
  for (let tries = 0; tries < 20; tries++) {
    shown = await screenText(page, glyphs);
    if (shown.join("\n") === expected.join("\n")) break;
    await page.waitForTimeout(250);
  }
  assert.ok(
    shown.join("\n") === expected.join("\n"),
    `${what}\nscreen:\n${shown.join("\n")}\nexpected:\n${expected.join("\n")}`,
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
