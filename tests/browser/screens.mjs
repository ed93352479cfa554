// The screens the browser test plays through, as the player reads them, and
// what both modes share: the screen laid out from what the programs wrote,
// and the focus leaving a running game.
import assert from "node:assert/strict";

// The console text as the player reads it: line ends as newlines, without the
// colour sequences of DOSBox's own greeting and the page's bells.
export const text = (raw) => raw.replace(/\x1b\[[0-9;]*[A-Za-z]/g, "").replace(/[\r\x07]/g, "");
export const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// The rows that console text leaves on a cleared 80-column screen. On the
// DOS screen a line that fills the row moves the cursor to the next row
// before its line end does; a terminal moves on only with the next character
// or the line end.
export function laidOut(console, terminal = false) {
  const rows = [""];
  let full = false;
  for (const char of console) {
    if (char === "\n") {
      rows.push("");
      full = false;
    } else {
      if (full) rows.push("");
      rows[rows.length - 1] += char;
      full = rows[rows.length - 1].length === 80;
      if (full && !terminal) {
        rows.push("");
        full = false;
      }
    }
  }
  const shown = rows.slice(-25).map((row) => row.trimEnd());
  while (shown.length < 25) shown.push("");
  return shown;
}
// Text as the page's own screen holds it: no blanks at a row's end.
export const rowsOf = (text) => text.replace(/ +$/gm, "");
const clear = "\x1b[H\x1b[2J";
export const afterClear = (written) => written.slice(written.lastIndexOf(clear) + clear.length);

// The texts of the screens.
export const box = (inside) => `|${inside.padEnd(68)}|`;
export const b142Menu = [
  box(" 1. Play Game"),
  box(" 2. Continue"),
  box(" 3. Exit Game"),
  box(""),
  " " + "-".repeat(68),
];
export const adventure = "Simulate the interesting adventure between a Human, and a Kitsora!";
export const pa32Version = "(Kitsora Simulator Pre-Alpha 3.2 by Mossgrove on Github.) ";
export const pa21Version = "(Kitsora Simulator MS-DOS Pre-Alpha 2.1 by Mossgrove on Github.) ";
export const thanks = "Thanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)";
export const farewellText =
  thanks + "\n \nIt is now safe to turn off your computer. \n(Press enter to exit to DOS.) \n";
export const note = "Note: This bootdisk is not intended to be used for system maintenance.";

// The element that has the focus, and whether the focus shows on it.
export const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return {
      id: element.id,
      className: String(element.className),
      outline: style.outlineStyle !== "none" && style.outlineWidth !== "0px",
    };
  });

// Tab and Shift+Tab leave the running game, and "Back" is reached. inGame()
// tells whether the game has the focus; MODE names the mode in the messages.
export async function tabsOut(page, inGame, mode) {
  await page.keyboard.press("Tab");
  const next = await focused(page);
  assert.ok(!(await inGame()), `${mode}: Tab moves the focus out of the game\nfocus: ${JSON.stringify(next)}`);
  await page.keyboard.press("Shift+Tab");
  assert.ok(await inGame(), `${mode}: Shift+Tab comes back into the game`);
  let reached = false;
  for (let i = 0; i < 4 && !reached; i++) {
    await page.keyboard.press("Shift+Tab");
    reached = (await focused(page)).id === "back";
  }
  const shown = await focused(page);
  assert.ok(
    reached && shown.outline,
    `${mode}: Shift+Tab from inside the game reaches "Back", and the focus shows\nfocus: ${JSON.stringify(shown)}`,
  );
}
