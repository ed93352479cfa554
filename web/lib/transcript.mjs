// The play so far as plain text, to keep: every screen the programs showed,
// in order, each clear of the screen a line of its own (clearLine). For the
// same keys it is what the Linux programs write, the game's and then the
// farewell's, with each clear in place of its control sequence and no other
// control sequence. What the player types is not in it, as it is not in
// what the programs write.
import { ConsoleText } from "./consoletext.mjs";

// The line that stands for a cleared screen: no screen of the game has a
// line of its kind.
export const clearLine = "=".repeat(80);

export class Transcript {
  constructor() {
    this.text = new ConsoleText();
    this.decoder = new TextDecoder();
    this.parts = [];
    this.atLineStart = true;
  }

  // What a program writes, bytes or text.
  write(output) {
    const text = typeof output === "string" ? output : this.decoder.decode(output, { stream: true });
    for (const piece of this.text.split(text)) {
      if (piece === ConsoleText.clear) {
        // A clear after a line not yet ended still stands on a line of its own.
        this.parts.push(this.atLineStart ? clearLine + "\n" : "\n" + clearLine + "\n");
        this.atLineStart = true;
      } else {
        this.parts.push(piece);
        this.atLineStart = piece.endsWith("\n");
      }
    }
  }

  // The transcript so far.
  toString() {
    return this.parts.join("");
  }

  // The transcript as a file to download.
  blob() {
    return new Blob([this.toString()], { type: "text/plain;charset=utf-8" });
  }
}

// The name of the file a play of `program` (a release's program name, as
// "kitsora-simulator-b12") is kept in.
export const transcriptName = (program) => `${program}-transcript.txt`;
