// What a screen reader is told of the play: each screen the programs show,
// once, in order, as the words on it. The screen itself shows every byte
// as the program wrote it; only what is spoken leaves out the drawing:
// box frames, rules and borders are not read as characters, and the title's
// big letters are read as the title's words.
//
// A screen is told in parts, each part once: what was written since the
// last part, when the program waits for the player (waiting), when it ends
// (ended), and when it clears the screen (so a screen cleared at once is
// told too). A screen the next program opens with the lines the last one
// closed with (the farewell repeats the game's thanks) does not repeat them.
import { ConsoleText } from "./consoletext.mjs";

// The characters of frames, rules and block letters.
const drawing = /[-_|=~*#+.,:;'`^"/\\<>()[\]{}!\u2500-\u259f]/u;
const letter = /[\p{L}\p{N}]/u;
// The frame around a boxed line.
const frame = /^[\s|+\u2500-\u257f]+|[\s|+\u2500-\u257f]+$/gu;
// A run of rule characters inside a line of text.
const rule = /([-_=~*#|+\u2500-\u257f])\1{2,}/gu;

// What a line of the screen is: words, blank, a rule or border, or a row of
// block letters (drawing in several strokes, with few letters if any).
function kind(line) {
  const inner = line.replace(frame, "");
  if (inner === "") return "blank";
  const chars = [...inner.replace(/\s/g, "")];
  const letters = chars.filter((c) => letter.test(c)).length;
  const drawn = chars.filter((c) => drawing.test(c)).length;
  const strokes = inner.trim().split(/\s+/).length;
  const distinct = new Set(chars.filter((c) => drawing.test(c))).size;
  const lettering = strokes >= 2 || distinct >= 2;
  if (letters === 0) return lettering ? "letters" : "rule";
  if (lettering && letters <= 3 && drawn >= 3 * letters) return "letters";
  return "words";
}

// A big-letter banner: rows of block letters, at least this many, with
// blank lines and rules between them.
const bannerRows = 3;

// The lines to say of a screen's text: its lines of words, frames and rules
// taken off, each banner as `title`.
function spokenLines(text, title) {
  const lines = text.split("\n");
  const kinds = lines.map(kind);
  const said = [];
  for (let i = 0; i < lines.length;) {
    if (kinds[i] === "words") {
      said.push(lines[i].replace(frame, "").replace(rule, " ").replace(/\s+/g, " ").trim());
      i++;
      continue;
    }
    let end = i;
    let rows = 0;
    while (end < lines.length && kinds[end] !== "words") rows += kinds[end++] === "letters" ? 1 : 0;
    if (rows >= bannerRows && title !== "") said.push(title);
    i = end;
  }
  return said.filter((line) => line !== "");
}

export class Announcer {
  // `title`: the words that the title's big letters spell.
  constructor({ title = "" } = {}) {
    this.title = title;
    this.text = new ConsoleText();
    this.decoder = new TextDecoder();
    this.shown = ""; // the screen, since its clear
    this.from = 0; // where the screen to read again starts
    this.said = 0; // how much of it has been told
    this.last = []; // the lines told last
    this.closing = null; // the lines told last as a program ended, until the player is asked
  }

  // What the program writes (bytes or text); gives what is to be told now:
  // the rest of a screen that is cleared.
  write(output) {
    const text = typeof output === "string" ? output : this.decoder.decode(output, { stream: true });
    const told = [];
    for (const piece of this.text.split(text)) {
      if (piece === ConsoleText.clear) {
        told.push(...this.tell());
        this.shown = "";
        this.from = 0;
        this.said = 0;
      } else {
        this.shown += piece.replace(/[\r\x07]/g, "");
      }
    }
    return told;
  }

  // The program waits for the player: what is to be told now.
  waiting() {
    const told = this.tell();
    this.closing = null;
    return told;
  }

  // The program has ended: what is to be told now. The next program's
  // screen does not tell again the lines this ends with.
  ended() {
    const told = this.tell();
    this.closing = this.last;
    return told;
  }

  // The player has typed a line: the screen to read again starts after
  // what is on it so far. For a console that does not show its clears.
  entered() {
    this.from = this.shown.length;
  }

  // The whole screen, as it is told: for reading it again.
  screen() {
    return spokenLines(this.shown.slice(this.from), this.title).join("\n");
  }

  tell() {
    let lines = spokenLines(this.shown.slice(this.said), this.title);
    this.said = this.shown.length;
    if (this.closing !== null && lines.length > 0) {
      lines = lines.slice(overlap(this.closing, lines));
      this.closing = null;
    }
    if (lines.length > 0) this.last = lines;
    return lines.length > 0 ? [lines.join("\n")] : [];
  }
}

// How many lines `next` begins with that `last` ends with.
function overlap(last, next) {
  for (let n = Math.min(last.length, next.length); n > 0; n--) {
    if (last.slice(-n).every((line, i) => line === next[i])) return n;
  }
  return 0;
}
