// What the page tells a screen reader of a play (web/lib/announcer.mjs), for
// plays of the built Linux programs, fed to it as the page feeds it: the
// program's output in pieces, a wait where the program waits for a line,
// the end where it ends. And the same plays as DOSBox hands them on.
//
// usage: node announcer_test.mjs BIN_DIR     (exits 77, skipped, without the programs)
import assert from "node:assert/strict";
import { test } from "node:test";
import { Announcer } from "../web/lib/announcer.mjs";
import { DosConsole } from "../web/lib/consoletext.mjs";
import { clear, pieces, play, programsFolder, run, times } from "./plays.mjs";

const bin = programsFolder();

const title = "Kitsora Simulator";
const thanks = "Thanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)";
const signoff = clear + "\n" + thanks + "\n";
const farewellNote = clear + "Note: This bootdisk is not intended to be used for system maintenance.\n";

// The screens as the player reads them.
const titleScreen = [
  title,
  "Simulate the interesting adventure between a Human, and a Kitsora!",
  "1. Play Game",
  "2. Continue",
  "3. Exit Game",
].join("\n");
const continueMenu = [
  "Continue Menu:",
  "Introduction:",
  "1. First Level 2. Second Level",
  "Chapters:",
  "3. First Chapter",
  "Options:",
  "6. Back to Main Menu",
].join("\n");
const farewellScreen = [thanks, "It is now safe to turn off your computer.", "(Press enter to exit to DOS.)"];
const note = "Note: This bootdisk is not intended to be used for system maintenance.";

// Plays the game and then the farewell into `announcer` as the text page
// does: gives every announcement, in order, and the screen to read again at
// each wait.
function tell(announcer, plays) {
  const told = [];
  const screens = [];
  for (const { output, waits } of plays) {
    let at = 0;
    for (const wait of [...waits, null]) {
      const upTo = wait ?? output.length;
      for (const piece of pieces(output.slice(at, upTo))) told.push(...announcer.write(piece));
      at = upTo;
      if (wait === null) told.push(...announcer.ended());
      else {
        told.push(...announcer.waiting());
        screens.push(announcer.screen());
      }
    }
  }
  return { told, screens };
}

const shortPlay = () => [
  play(bin, "kitsora-simulator", ["2", "6", "3"], signoff),
  play(bin, "farewell", [""], farewellNote),
];

test("a play from the title to its exit and the farewell: each screen once, in order, the last included", () => {
  const { told, screens } = tell(new Announcer({ title }), shortPlay());
  assert.deepEqual(told, [titleScreen, continueMenu, titleScreen, thanks, farewellScreen.slice(1).join("\n"), note]);
  // Read again, each screen is whole: the farewell's with its thanks.
  assert.deepEqual(screens, [titleScreen, continueMenu, titleScreen, farewellScreen.join("\n")]);
});

test("the same play as bytes, a byte at a time, tells the same", () => {
  const announcer = new Announcer({ title });
  const told = [];
  for (const { output, waits } of shortPlay()) {
    const bytes = Buffer.from(output, "latin1");
    for (let i = 0; i < bytes.length; i++) {
      told.push(...announcer.write(bytes.subarray(i, i + 1)));
      if (waits.includes(i + 1)) told.push(...announcer.waiting());
    }
    told.push(...announcer.ended());
  }
  assert.deepEqual(told, [titleScreen, continueMenu, titleScreen, thanks, farewellScreen.slice(1).join("\n"), note]);
});

// Beta 1.4.2 played whole: a title redrawn, the Continue Menu and back, the
// prologue, both levels won after a lost attempt, Chapter One on its longer
// branches and the end screen; then the farewell.
const wholeGame = [
  "x",
  "2",
  "6",
  "1",
  ...times(4, ""),
  "9",
  ...times(10, "1"),
  "1",
  "2",
  ...times(6, "3"),
  ...times(5, "1"),
  "9",
  "2",
  ...times(10, "3"),
  "1",
  ...times(9, "1"),
  "3",
  "2",
  "",
  "",
  "2",
  ...times(182, ""),
  "2",
  ...times(4, ""),
];

// The lines of words on the screens of `output`, as the player reads them:
// frames and blanks at the ends taken off, lines without a letter left out,
// the title's lettering read as the title (it stands above the tagline).
const linesOfWords = (output) =>
  output
    .split(clear)
    .join("\n")
    .split("\n")
    .map((line) => line.replace(/^[|\s]+|[|\s]+$/g, "").replace(/\s+/g, " "))
    .filter((line) => /[A-Za-z]/.test(line))
    .flatMap((line) => (line.startsWith("Simulate the interesting adventure") ? [title, line] : [line]));

test("a whole play of Beta 1.4.2 and the farewell: every line of words once, in order, nothing drawn", () => {
  const plays = [play(bin, "kitsora-simulator", wholeGame, signoff), play(bin, "farewell", [""], farewellNote)];
  const { told } = tell(new Announcer({ title }), plays);
  const expected = [...linesOfWords(plays[0].output), ...linesOfWords(plays[1].output).slice(1)];
  assert.deepEqual(
    told.flatMap((said) => said.split("\n")),
    expected,
  );
  for (const said of told) {
    assert.doesNotMatch(said, /[|]|---|___|\.-\.|\s\n|\n\s|^\s|\s$/, said);
  }
  // Three title screens, each told whole; the end screen's last line, and
  // then the farewell's, once each.
  assert.equal(told.filter((said) => said === titleScreen).length, 3);
  assert.equal(told.filter((said) => said.includes(thanks)).length, 1);
  assert.equal(told.at(-1), note);
});

test("at each wait everything written so far has been told", () => {
  const game = play(bin, "kitsora-simulator", wholeGame.slice(0, 60), signoff);
  const announcer = new Announcer({ title });
  let at = 0;
  for (const wait of game.waits) {
    const told = announcer.write(game.output.slice(at, wait));
    told.push(...announcer.waiting());
    const shown = linesOfWords(game.output.slice(0, wait));
    if (wait > at && linesOfWords(game.output.slice(at, wait)).length > 0) {
      assert.equal(told.at(-1).split("\n").at(-1), shown.at(-1));
    }
    at = wait;
  }
});

// Every release's title screen, its lettering read as the title.
test("each release's title screen is told by its words", () => {
  const releases = [
    "kitsora-simulator-b14",
    "kitsora-simulator-b12",
    "kitsora-simulator-b11",
    "kitsora-simulator-pa32",
    "kitsora-simulator-pa31",
    "kitsora-simulator-pa25",
  ];
  for (const program of releases) {
    // The title screen, then the end of the input, which clears it.
    const output = run(bin, program, "");
    const announcer = new Announcer({ title });
    const [first] = announcer.write(output);
    assert.equal(first.split("\n")[0], title, program);
    assert.doesNotMatch(first, /[|_]|--/, program);
    assert.match(first, /\n1\. Play Game\n/, program);
  }
});

// ------------------------------------------------------------- in MS-DOS

// What DOSBox hands on of the same play: its greeting and its report of the
// mount first, the programs' text with CR LF line ends and no clears, the
// page's bell and its line end after each program, then DOS's prompt.
const greeting =
  "\x1b[44;1m\r\n \x1b[32mWelcome to DOSBox jsdos   \x1b[37m" +
  " ".repeat(41) +
  "\r\n" +
  " For supported shell commands type: \x1b[33mHELP\x1b[37m" +
  " ".repeat(28) +
  "\r\n" +
  " \x1b[32mHAVE FUN!\x1b[37m" +
  " ".repeat(58) +
  "\r\n\x1b[0m\r\n" +
  "Drive C is mounted as local directory ./\r\n";
const inDos = (output) => output.split(clear).join("").replace(/\n/g, "\r\n") + "\x07\r\n";

function tellDos(plays) {
  const dos = new DosConsole();
  const announcer = new Announcer({ title });
  const told = [];
  const feed = (text) => {
    for (const piece of dos.split(text)) {
      if (piece === DosConsole.end) told.push(...announcer.ended());
      else told.push(...announcer.write(piece));
    }
  };
  feed(greeting);
  for (const { output, waits } of plays) {
    let at = 0;
    for (const wait of waits) {
      for (const piece of pieces(inDos(output.slice(at, wait)).replace(/\x07\r\n$/, ""))) feed(piece);
      told.push(...announcer.waiting());
      announcer.entered();
      at = wait;
    }
    feed(inDos(output.slice(at)));
  }
  feed("\r\nC:\\>");
  return { told, announcer };
}

test("in MS-DOS the same play tells the same, and nothing of DOSBox's own", () => {
  const { told, announcer } = tellDos(shortPlay());
  assert.deepEqual(told, [titleScreen, continueMenu, titleScreen, thanks, farewellScreen.slice(1).join("\n"), note]);
  assert.equal(announcer.screen(), note);
});

test("in MS-DOS a whole play tells every line of words once, in order", () => {
  const plays = [play(bin, "kitsora-simulator", wholeGame, signoff), play(bin, "farewell", [""], farewellNote)];
  const { told } = tellDos(plays);
  const expected = [...linesOfWords(plays[0].output), ...linesOfWords(plays[1].output).slice(1)];
  assert.deepEqual(
    told.flatMap((said) => said.split("\n")),
    expected,
  );
});
