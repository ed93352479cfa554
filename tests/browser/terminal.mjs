// Reading and typing at the terminal of a play as text: its 25 rows as they
// stand, and what the programs wrote, through the page's window.kitsora.
import assert from "node:assert/strict";
import { afterClear, laidOut } from "./screens.mjs";

// Text as the screen's rows show it: each line without its trailing blanks.
export const asShown = (text) => text.replace(/ +$/gm, "");

// The terminal's 25 rows, as they stand.
export const terminalRows = (page) =>
  page.evaluate(() => window.kitsora.terminal?.rows().map((row) => row.trimEnd()) ?? []);

// Waits until the rows, joined by newlines, match PATTERN; fails with WHAT
// and the screen as it stands when they do not within 15 s.
export async function waitForRows(page, pattern, what) {
  try {
    await page.waitForFunction(
      ([source, flags]) => {
        const terminal = window.kitsora.terminal;
        if (terminal === null) return false;
        const rows = terminal.rows().map((row) => row.trimEnd());
        return new RegExp(source, flags).test(rows.join("\n"));
      },
      [pattern.source, pattern.flags],
      { timeout: 15000 },
    );
  } catch {
    assert.fail(`${what}\nscreen:\n${(await terminalRows(page)).join("\n")}`);
  }
}

// The terminal shows exactly what the programs wrote since the last clear.
export async function assertRendered(page, what) {
  const expected = laidOut(afterClear(await page.evaluate(() => window.kitsora.written)), true);
  const shown = (await terminalRows(page)).map((row) => row.trimEnd());
  assert.ok(
    shown.join("\n") === expected.join("\n"),
    `${what}\nscreen:\n${shown.join("\n")}\nexpected:\n${expected.join("\n")}`,
  );
}

// KEYS typed, then Enter.
export async function typeLine(page, keys) {
  if (keys) await page.keyboard.type(keys);
  await page.keyboard.press("Enter");
}

// Whether the terminal has the keyboard.
export const inTerminal = (page) => page.evaluate(() => document.activeElement?.id === "terminal");
