// The play kept as text (web/lib/transcript.mjs), for plays of the built Linux
// programs: for the same keys it is what the programs write, the game's and
// then the farewell's, with a line of its own for each clear and no control
// sequences, however the output comes in pieces.
//
// usage: node transcript_test.mjs BIN_DIR     (exits 77, skipped, without the programs)
import assert from "node:assert/strict";
import { test } from "node:test";
import { DosConsole } from "../web/lib/consoletext.mjs";
import { Transcript, clearLine, transcriptName } from "../web/lib/transcript.mjs";
import { clear, pieces, programsFolder, run } from "./plays.mjs";

const bin = programsFolder();

// The Linux programs' output less its escapes: each clear a line of 80 "=".
// The programs clear only at a line's start.
function withoutEscapes(output) {
  assert.ok(
    output
      .split(clear)
      .slice(0, -1)
      .every((before) => before === "" || before.endsWith("\n")),
  );
  assert.doesNotMatch(output.split(clear).join(""), /\x1b/);
  return output.split(clear).join("=".repeat(80) + "\n");
}

const plays = [
  // Title, Continue Menu, back, the prologue, a lost first level refused a restart.
  ["kitsora-simulator", "2\n6\n1\n\n\n\n\n" + "1\n".repeat(11) + "2\n"],
  ["kitsora-simulator-b12", "2\n4\n3\n"],
  ["kitsora-simulator-pa32", "1\n\n\n\n\nx\n" + "3\n".repeat(4) + "4\n"],
  ["kitsora-simulator-pa21", "2\n".repeat(12) + "2\n"],
];
const farewell = run(bin, "farewell", "\n");

test("the game and then the farewell, kept: what the Linux programs write less the escapes", () => {
  for (const [program, keys] of plays) {
    const game = run(bin, program, keys);
    const expected = withoutEscapes(game) + withoutEscapes(farewell);
    for (const size of [1, 5, 37, 4096]) {
      const transcript = new Transcript();
      for (const piece of [...pieces(game, size), ...pieces(farewell, size)]) transcript.write(piece);
      assert.equal(transcript.toString(), expected, `${program} in pieces of ${size}`);
    }
    const bytes = new Transcript();
    bytes.write(Buffer.from(game, "latin1"));
    bytes.write(Buffer.from(farewell, "latin1"));
    assert.equal(bytes.toString(), expected, `${program} as bytes`);
  }
});

test("the marker line is no line of any screen", () => {
  for (const [program, keys] of plays) assert.ok(!run(bin, program, keys).includes(clearLine), program);
  assert.equal(clearLine, "=".repeat(80));
});

test("a clear after a line not yet ended still stands on a line of its own", () => {
  const transcript = new Transcript();
  transcript.write("1. Yes" + clear + "\x1b[1mNext\x1b[0m\n");
  assert.equal(transcript.toString(), "1. Yes\n" + clearLine + "\nNext\n");
});

// The screen's own parser (web/lib/screen.mjs) reads the sequences: each is
// taken out whole, whatever its kind and however it is cut, and only the
// clears are kept, as lines of their own.
test("every kind of sequence is taken out whole, cut anywhere", () => {
  const written =
    "a\x1b]0;a window title\x07b\x1b]2;another\x1b\\c\x1b(Bd\x1b[?25le\x1b[1;31mf\x1b[0m" +
    clear +
    "g\x1b[3Jh\x1b[2 Ji\x1b7j\x1b8k\n";
  const expected = "abcdef\n" + clearLine + "\ng\n" + clearLine + "\nhijk\n";
  for (const size of [1, 2, 3, 5, written.length]) {
    const transcript = new Transcript();
    for (const piece of pieces(written, size)) transcript.write(piece);
    assert.equal(transcript.toString(), expected, `in pieces of ${size}`);
  }
});

test("the file to download: its name, and its text as the transcript", async () => {
  assert.equal(transcriptName("kitsora-simulator-b12"), "kitsora-simulator-b12-transcript.txt");
  const transcript = new Transcript();
  const game = run(bin, "kitsora-simulator", "3\n");
  transcript.write(game);
  const blob = transcript.blob();
  assert.equal(blob.type, "text/plain;charset=utf-8");
  assert.equal(await blob.text(), withoutEscapes(game));
});

// DOS hands on no clear of its own: the one each program starts with is
// put back, the others are not in the console text to keep.
test("in MS-DOS: the same text, with each program's first clear", () => {
  const dos = new DosConsole();
  const transcript = new Transcript();
  const [program, keys] = plays[0];
  const game = run(bin, program, keys);
  const inDos = (output) => output.split(clear).join("").replace(/\n/g, "\r\n") + "\x07\r\n";
  const written =
    "\x1b[44;1m\r\n \x1b[32mWelcome to DOSBox\x1b[0m\r\nDrive C is mounted as local directory ./\r\n" +
    inDos(game) +
    inDos(farewell) +
    "\r\nC:\\>";
  let ends = 0;
  for (const piece of pieces(written, 7).flatMap((text) => dos.split(text))) {
    if (piece === DosConsole.end) ends++;
    else transcript.write(piece);
  }
  const firstClearOnly = (output) => clear + output.split(clear).join("");
  assert.equal(transcript.toString(), withoutEscapes(firstClearOnly(game)) + withoutEscapes(firstClearOnly(farewell)));
  assert.equal(ends, 2);
});
