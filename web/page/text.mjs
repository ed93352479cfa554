// A release played as text: its web build runs on the page's own text
// screen (screen.mjs), real characters that screen readers, find, copy and
// zoom reach, and the farewell program follows it on the same screen.
import { endOfInput, play } from "../host.mjs";
import { Screen } from "../screen.mjs";
import { tell } from "./events.mjs";
import { touch } from "./keys.mjs";
import { loadProgram } from "./loading.mjs";
import { say, sayTurn, speak } from "./status.mjs";

// One screen for every play: 80 x 25, as the game was written for; its size
// is the page's (view.mjs).
class TextScreen {
  constructor() {
    this.box = document.getElementById("text-screen");
    this.terminal = null;
    // The play that has the screen, if any.
    this.play = null;
  }

  async open() {
    if (this.terminal !== null) return this.terminal;
    this.terminal = new Screen(document.getElementById("terminal"), { onInput: (data) => this.play?.typed(data) });
    tell("terminal", this.terminal);
    return this.terminal;
  }

  leave(play) {
    if (this.play !== play) return;
    this.play = null;
    this.terminal?.blur();
  }
}

class TextPlay {
  constructor(release, farewell, screen) {
    this.release = release;
    this.farewell = farewell;
    this.screen = screen;
    this.stopped = false;
    this.line = "";
    this.lines = [];
    this.waiting = null;
    this.said = "";
    this.decoder = new TextDecoder();
    // Typing is taken from the start, kept while the terminal loads, and
    // stops when the farewell has ended.
    this.typing = true;
    this.early = "";
  }

  async start() {
    this.screen.play = this;
    sayTurn("Turn your phone sideways for larger text.");
    say(`Starting ${this.release.name}\u2026`);
    const terminal = await this.screen.open();
    if (this.stopped) return null;
    terminal.reset();
    tell("text-start");
    // On a touch screen the keys below are the way to type: the terminal's
    // keyboard opens only when the player taps the screen. Keys typed
    // elsewhere on the page still reach the game.
    if (!touch) terminal.focus();
    const early = this.early;
    this.early = null;
    this.typed(early);
    const [game, bye] = await Promise.all([loadProgram(this.release.program), loadProgram(this.farewell.program)]);
    if (this.stopped) return null;
    say(
      touch
        ? `Playing ${this.release.name}: tap a number, then Enter.`
        : `Playing ${this.release.name}: type a number and press Enter. Tab leaves the game.`,
    );
    await this.run(game);
    if (this.stopped) return null;
    say(`${this.release.name} has ended; the farewell is running.`);
    await this.run(bye);
    this.typing = false;
    return `${this.release.name} and the farewell have ended.`;
  }

  // Plays one program to its end.
  async run({ make, wasmBinary }) {
    const terminal = this.screen.terminal;
    try {
      await play(
        make,
        { wasmBinary, locateFile: (name) => "text/" + name },
        {
          write: (bytes) => {
            if (this.stopped) return;
            terminal.write(bytes);
            const text = this.decoder.decode(bytes, { stream: true });
            this.said += text;
            tell("text-write", text);
          },
          read: () =>
            new Promise((deliver) => {
              // A play that was left gets the end of its input, so that its
              // program ends, as at the end of a file, and its memory goes.
              if (this.stopped) {
                deliver(endOfInput);
                return;
              }
              speak(this.said);
              if (this.lines.length > 0) deliver(this.lines.shift());
              else this.waiting = deliver;
            }),
        },
      );
    } catch {
      throw new Error("This browser could not start the game's program.");
    }
    tell("text-exit");
    this.waiting = null;
  }

  // What the player types, as a terminal's line discipline takes it: shown
  // as it is typed, Backspace takes back a character, Enter sends the line.
  typed(data) {
    if (!this.typing || data.startsWith("\x1b")) return;
    if (this.early !== null) {
      this.early += data;
      return;
    }
    const terminal = this.screen.terminal;
    for (let i = 0; i < data.length; i++) {
      const char = data[i];
      if (char === "\r" || char === "\n") {
        if (char === "\n" && data[i - 1] === "\r") continue;
        terminal.write("\r\n");
        this.send(this.line + "\n");
        this.line = "";
      } else if (char === "\x7f" || char === "\b") {
        if (this.line !== "") {
          this.line = [...this.line].slice(0, -1).join("");
          terminal.write("\b \b");
        }
      } else if (char === "\x04") {
        if (this.line === "") this.send("");
      } else if (char >= " ") {
        this.line += char;
        terminal.write(char);
      }
    }
  }

  send(text) {
    this.said = "";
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
    this.typed(name === "Enter" ? "\r" : name === "Backspace" ? "\x7f" : name);
  }

  // A character, Enter or Backspace typed on the page.
  keyDown(event) {
    if (event.key !== "Enter" && event.key !== "Backspace" && event.key.length !== 1) return;
    event.preventDefault();
    this.key(event.key);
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
export function textMode() {
  const screen = new TextScreen();
  return { screen: screen.box, play: (release, farewell) => new TextPlay(release, farewell, screen) };
}
