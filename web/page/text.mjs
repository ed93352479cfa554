// A release played as text: its web build runs on the page's own 80 x 25
// screen (screen.mjs), real characters that screen readers, find, copy and
// zoom reach, and the farewell program follows it on the same screen.
import { Announcer } from "../announcer.mjs";
import { endOfInput, play } from "../host.mjs";
import { Screen } from "../screen.mjs";
import { Transcript, transcriptName } from "../transcript.mjs";
import { tell } from "./events.mjs";
import { touch } from "./keys.mjs";
import { loadProgram } from "./loading.mjs";
import { announce, hush, playInView, say, sayTurn } from "./status.mjs";

// One screen for every play: 80 x 25, as the game was written for. Its
// letters are sized in the page's own units (view.mjs), so that they grow
// with the browser's zoom and text size.
class TextScreen {
  constructor() {
    this.box = document.getElementById("text-screen");
    // The play that has the screen, if any.
    this.play = null;
    this.screen = new Screen(document.getElementById("terminal"), {
      onInput: (data) => this.play?.typed(data),
      label: "Game screen: type a number and press Enter",
    });
    tell("text-screen", this.screen);
  }

  leave(play) {
    if (this.play !== play) return;
    this.play = null;
    this.screen.blur();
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
    this.decoder = new TextDecoder();
    // What a screen reader is told, and the play kept to download.
    this.announcer = new Announcer({ title: document.getElementById("home").textContent });
    this.transcript = new Transcript();
    this.transcriptName = transcriptName(this.release.program);
    // Typing is taken from the start, and stops when the farewell has ended.
    this.typing = true;
    this.shown = new Promise((shown) => (this.showing = shown));
  }

  async start() {
    this.screen.play = this;
    sayTurn();
    say(`Starting ${this.release.name}\u2026`);
    hush();
    playInView(this);
    const screen = this.screen.screen;
    screen.reset();
    tell("text-start");
    // On a touch screen the keys below are the way to type; elsewhere the
    // screen has the keyboard. Keys typed elsewhere on the page still reach
    // the game.
    if (!touch) screen.focus();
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
    const screen = this.screen.screen;
    try {
      await play(
        make,
        { wasmBinary, locateFile: (name) => "text/" + name },
        {
          write: (bytes) => {
            if (this.stopped) return;
            screen.write(bytes);
            this.transcript.write(bytes);
            announce(this.announcer.write(bytes));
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
              announce(this.announcer.waiting());
              this.showing();
              if (this.lines.length > 0) deliver(this.lines.shift());
              else this.waiting = deliver;
            }),
        },
      );
    } catch {
      throw new Error("This browser could not start the game's program.");
    }
    // What the program wrote before it ended is told too: the farewell's
    // note, the last screen of all, is never followed by a read.
    if (!this.stopped) announce(this.announcer.ended());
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
