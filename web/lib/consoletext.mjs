// What the programs write, as text and screen clears. A program clears the
// screen with ESC [ H ESC [ 2 J (the cursor home, then the whole screen
// erased); it writes no other control sequences, but a sequence of any kind
// is taken out whole, so that nothing of it is ever read or kept: the
// screen's own parser (screen.mjs) reads them. A sequence cut between two
// writes is kept back until its end comes.
import { Parser } from "./screen.mjs";

export class ConsoleText {
  constructor() {
    this.parser = new Parser();
  }

  // The pieces of `text` in order: strings of text, and `ConsoleText.clear`
  // where the screen is cleared. Control characters (line ends, BEL) are
  // text.
  split(text) {
    const pieces = [];
    let plain = "";
    this.parser.read(text, {
      print: (run) => (plain += run),
      act: (key, params) => {
        if (key.length === 1) {
          plain += key;
        } else if (key === "\x1b[J" && (params === "2" || params === "3")) {
          // Erase in Display, all of it (2) or with the scrolled-off lines (3).
          if (plain !== "") pieces.push(plain);
          plain = "";
          pieces.push(ConsoleText.clear);
        }
      },
    });
    if (plain !== "") pieces.push(plain);
    return pieces;
  }
}

ConsoleText.clear = Symbol("clear");

// What DOSBox hands on of the DOS console (emulators' onStdout): the text of
// the programs with CR LF line ends, and around it what DOS itself writes.
// Before the game, DOSBox's shell greets (in colours) and reports the drive
// it mounted; the screen is cleared after that, so none of it is seen. After
// each program the page's start-up sequence types a bell and a line end,
// which tells that the program has ended. A DOS program clears the screen by
// running the command interpreter, which writes nothing here: the clear
// with which every program starts is put back.
//
// split() gives the programs' text as the Linux programs write it: LF line
// ends, a program's first clear as ESC [ H ESC [ 2 J, and DosConsole.end
// where a program has ended. After the last program, what DOS writes (its
// prompt) is left out.
export class DosConsole {
  constructor({ programs = 2 } = {}) {
    this.left = programs;
    this.greeting = true;
    this.line = ""; // the greeting's line so far
    this.bellLine = false; // within the line of a bell
  }

  split(text) {
    const pieces = [];
    let plain = "";
    for (const char of text) {
      if (this.left === 0) break;
      if (this.greeting) {
        if (char !== "\n") {
          this.line += char;
          continue;
        }
        const ended = DosConsole.mounted.test(this.line.replace(/\r$/, ""));
        this.line = "";
        if (ended) {
          this.greeting = false;
          plain += clearSequence;
        }
        continue;
      }
      if (char === "\x07") {
        if (plain !== "") pieces.push(plain);
        plain = "";
        pieces.push(DosConsole.end);
        this.bellLine = true;
        if (--this.left > 0) plain += clearSequence;
        continue;
      }
      if (char === "\r") continue;
      if (this.bellLine) {
        if (char === "\n") this.bellLine = false;
        continue;
      }
      plain += char;
    }
    if (plain !== "") pieces.push(plain);
    return pieces;
  }
}

// The last line of DOSBox's start: its report of the mount the page's
// start-up sequence makes ("Drive C is mounted as local directory ./").
DosConsole.mounted = /^Drive [A-Z] is mounted as /;
DosConsole.end = Symbol("end");

// How the programs clear the screen.
const clearSequence = "\x1b[H\x1b[2J";
