// Reading and typing at the screen of a play as text: its 25 rows as the
// page shows them (the text of its <pre>, less the words only a screen
// reader reads), and what the programs wrote,
// through the page's window.kitsora.
import assert from "node:assert/strict";
import { afterClear, laidOut } from "./screens.mjs";

// The screen's 25 rows as the page shows them, in the page: each row's
// trailing blanks are not in the page's text. (waitForRows reads them the
// same way.)
const shownRows = () => {
  const rows = (document.querySelector("#terminal .rows")?.textContent ?? "").split("\n");
  return Array.from({ length: 25 }, (_, y) => rows[y] ?? "");
};

export const terminalRows = (page) => page.evaluate(shownRows);

// Waits until the rows, joined by newlines, match PATTERN; fails with WHAT
// and the screen as it stands when they do not within `patience`.
export async function waitForRows(page, pattern, what) {
  try {
    await page.waitForFunction(
      ([source, flags]) => {
        const rows = (document.querySelector("#terminal .rows")?.textContent ?? "").split("\n");
        const shown = Array.from({ length: 25 }, (_, y) => rows[y] ?? "");
        return new RegExp(source, flags).test(shown.join("\n"));
      },
      [pattern.source, pattern.flags],
    );
  } catch {
    assert.fail(`${what}\nscreen:\n${(await terminalRows(page)).join("\n")}`);
  }
}

// The screen shows exactly what the programs wrote since the last clear.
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

// Whether the screen has the keyboard.
export const inTerminal = (page) => page.evaluate(() => document.activeElement?.id === "terminal");
