// A release played as text: its web build runs on the page's own 80 x 25
// screen, a ScreenModel (lib/screen.mjs) shown in a <pre> of plain text,
// real characters that the browser's own selection, copy, find, zoom and
// screen readers reach, and the farewell program follows it on the same
// screen.
import { endOfInput, play } from "../lib/host.mjs";
import { ScreenModel, columns } from "../lib/screen.mjs";
import { tell } from "./events.mjs";
import { playKey, touch } from "./keys.mjs";
import { loadProgram } from "./loading.mjs";
import { say, sayTurn } from "./status.mjs";

// What a key gives the game, as a terminal sends it: Enter as CR, Backspace
// as DEL, Ctrl+D as the end of the input, a character as itself. Tab, the
// arrows and the browser's own shortcuts (Ctrl+C copies) are left to the
// page.
function keyData(event) {
  if (event.isComposing || event.altKey || event.metaKey) return null;
  if (event.ctrlKey) return event.key.toLowerCase() === "d" ? "\x04" : null;
  const name = playKey(event);
  return name === null ? null : terminalKey(name);
}

// What a key of a play (keys.mjs) sends, by its name.
const terminalKey = (name) => (name === "Enter" ? "\r" : name === "Backspace" ? "\x7f" : name);

// The screen in the page: `element` (the page's <pre>) holds the rows as
// one text, each row without its trailing blanks and the rows joined by line
// ends, so that what is copied, found and read is only what the programs
// wrote. The text starts at the screen's corner whatever it says, and the
// cursor is a box over its cell, moved by a transform and showing the
// character under it as generated content: no text moves when the cursor or
// the text changes, and the browser sees no layout shift. The text is drawn
// at most once a frame, however many writes come in it. Keys typed while it
// has the focus go to `onInput`.
//
// To a screen reader the screen is an empty editable textbox (index.html),
// a field that takes keys: the rows, drawn for the eye with every frame,
// rule and big letter the program wrote, are hidden from it, and it reads
// the screen in words beside it (play.mjs). Orca passes the keys on to the
// field (focus mode), and announces it as it takes the focus, also from a
// link that the same moment hides: Orca drops the focus event of anything
// but an editable field when the place it reads at has gone. Nothing edits
// the screen but the screen: every edit the browser would make of a key, a
// drop or a cut is turned away, and what an edit that cannot be turned away
// (an input method's) leaves is put back.
class Screen {
  constructor(element, { onInput = () => {} } = {}) {
    this.model = new ScreenModel();
    this.element = element;
    this.onInput = onInput;
    this.frame = 0;
    this.text = document.createTextNode("");
    const rows = document.createElement("span");
    rows.className = "rows";
    rows.setAttribute("aria-hidden", "true");
    rows.append(this.text);
    this.mark = document.createElement("span");
    this.mark.className = "cursor";
    // Only a picture of the character the row's own text holds.
    this.mark.setAttribute("aria-hidden", "true");
    element.replaceChildren(rows, this.mark);
    element.addEventListener("keydown", (event) => {
      const data = keyData(event);
      if (data === null) return;
      event.preventDefault();
      this.onInput(data);
    });
    element.addEventListener("paste", (event) => {
      const text = event.clipboardData?.getData("text/plain") ?? "";
      event.preventDefault();
      if (text !== "") this.onInput(text.replace(/\r?\n/g, "\r"));
    });
    element.addEventListener("beforeinput", (event) => event.preventDefault());
    element.addEventListener("input", () => {
      rows.replaceChildren(this.text);
      this.mark.replaceChildren();
      element.replaceChildren(rows, this.mark);
      this.draw();
    });
    this.draw();
  }

  write(data) {
    this.model.write(data);
    if (this.frame === 0) {
      this.frame = requestAnimationFrame(() => {
        this.frame = 0;
        this.draw();
      });
    }
  }

  reset() {
    this.model.reset();
    this.draw();
  }

  focus() {
    this.element.focus();
  }

  blur() {
    this.element.blur();
  }

  draw() {
    const { cells } = this.model;
    const { row, col } = this.model.cursor();
    const at = Math.min(col, columns - 1);
    const text = cells.map((cellsOfRow) => cellsOfRow.join("").replace(/ +$/, "")).join("\n");
    if (this.text.data !== text) this.text.data = text;
    const under = cells[row][at] === " " ? "" : cells[row][at];
    if (this.mark.dataset.char !== under) this.mark.dataset.char = under;
    this.mark.style.setProperty("--row", String(row));
    this.mark.style.setProperty("--col", String(at));
  }
}

// One screen for every play: 80 x 25, as the game was written for. Its
// letters are sized in the page's own units (view.mjs), so that they grow
// with the browser's zoom and text size.
class TextScreen {
  constructor() {
    // The play that has the screen, if any.
    this.play = null;
    this.screen = new Screen(document.getElementById("terminal"), {
      onInput: (data) => this.play?.typed(data),
    });
    tell("text-screen", this.screen);
  }

  leave(play) {
    if (this.play !== play) return;
    this.play = null;
    this.screen.blur();
  }
}

// A play's side as text: its shell (play.mjs) holds what both modes share.
class TextPlay {
  constructor(shell, screen) {
    this.shell = shell;
    this.release = shell.release;
    this.farewell = shell.farewell;
    this.screen = screen;
    this.stopped = false;
    this.line = "";
    this.lines = [];
    this.waiting = null;
    this.decoder = new TextDecoder();
    // Typing is taken from the start, and stops when the farewell has ended.
    this.typing = true;
  }

  async start() {
    this.screen.play = this;
    sayTurn();
    say(`Starting ${this.release.name}\u2026`);
    const screen = this.screen.screen;
    screen.reset();
    tell("text-start");
    // On a touch screen the keys below are the way to type; elsewhere the
    // screen has the keyboard. Keys typed elsewhere on the page still reach
    // the game.
    if (!touch) screen.focus();
    // The game starts once its own program has come; the farewell's comes
    // meanwhile (loadPrograms() of modes.mjs, once the page is idle).
    const game = await loadProgram(this.release.program);
    if (this.stopped) return null;
    say(
      touch
        ? `Playing ${this.release.name}: tap a number, then Enter.`
        : `Playing ${this.release.name}: type a number and press Enter. Tab leaves the game.`,
    );
    await this.run(game);
    if (this.stopped) return null;
    const bye = await loadProgram(this.farewell.program);
    if (this.stopped) return null;
    say(`${this.release.name} has ended; the farewell is running.`);
    await this.run(bye);
    this.typing = false;
    return `${this.release.name} and the farewell have ended.`;
  }

  // Plays one program to its end.
  async run(wasmBinary) {
    const screen = this.screen.screen;
    try {
      await play(wasmBinary, {
        write: (bytes) => {
          if (this.stopped) return;
          screen.write(bytes);
          this.shell.wrote(bytes);
          tell("text-write", this.decoder.decode(bytes, { stream: true }));
        },
        read: () =>
          new Promise((deliver) => {
            // A play that was left gets the end of its input, so that its
            // program ends, as at the end of a file, and its memory goes.
            if (this.stopped) {
              deliver(endOfInput);
              return;
            }
            this.shell.waits();
            if (this.lines.length > 0) deliver(this.lines.shift());
            else this.waiting = deliver;
          }),
      });
    } catch {
      throw new Error("This browser could not start the game's program.");
    }
    // What the program wrote before it ended is told too: the farewell's
    // note, the last screen of all, is never followed by a read.
    if (!this.stopped) this.shell.ended();
    tell("text-exit");
    this.waiting = null;
  }

  // What the player types, as a terminal's line discipline takes it: shown
  // as it is typed, Backspace takes back a character, Enter sends the line.
  typed(data) {
    if (!this.typing || data.startsWith("\x1b")) return;
    const screen = this.screen.screen;
    for (let i = 0; i < data.length; i++) {
      const char = data[i];
      if (char === "\r" || char === "\n") {
        if (char === "\n" && data[i - 1] === "\r") continue;
        screen.write("\r\n");
        this.send(this.line + "\n");
        this.line = "";
      } else if (char === "\x7f" || char === "\b") {
        if (this.line !== "") {
          this.line = [...this.line].slice(0, -1).join("");
          screen.write("\b \b");
        }
      } else if (char === "\x04") {
        if (this.line === "") this.send("");
      } else if (char >= " ") {
        this.line += char;
        screen.write(char);
      }
    }
  }

  send(text) {
    const bytes = new TextEncoder().encode(text);
    if (this.waiting !== null) {
      const deliver = this.waiting;
      this.waiting = null;
      deliver(bytes);
    } else {
      this.lines.push(bytes);
    }
  }

  key(name) {
    this.typed(terminalKey(name));
  }

  // A character, Enter or Backspace typed on the page.
  keyDown(event) {
    const name = playKey(event);
    if (name === null) return;
    event.preventDefault();
    this.key(name);
  }

  stop() {
    this.stopped = true;
    this.typing = false;
    if (this.waiting !== null) this.waiting(endOfInput);
    this.waiting = null;
    this.screen.leave(this);
  }
}

// The plays as text, all on one screen.
export function makeMode() {
  const screen = new TextScreen();
  return { play: (shell) => new TextPlay(shell, screen) };
}
