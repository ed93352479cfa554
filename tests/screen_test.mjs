// The page's own screen (web/lib/screen.mjs) shows what a terminal shows: the
// Linux programs are played as the page plays them, a line typed only when
// the program waits for it and echoed first as the page echoes it, and after
// every write the screen's 25 rows and its cursor are those of xterm.js
// (headless, with the options the page's terminal had). Small cases below
// name the terminal's corners: the pending wrap, scrolling, UTF-8 split
// across writes, Backspace at the first column.
//
// usage: node screen_test.mjs SOURCE_DIR FUZZSEEDS
// FUZZSEEDS is the program that writes every program's whole play; the
// programs are beside it. Exits 77 (skipped) when the programs, the npm
// packages or a Linux /proc that shows a process's system call are missing.
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, openSync, readFileSync, readdirSync, rmSync, fstatSync, readSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { test } from "node:test";
import assert from "node:assert/strict";

const [sourceDir, seedsWriter] = process.argv.slice(2).map((p) => resolve(p));
const skip = (why) => {
  console.log(`skipped: ${why}`);
  process.exit(77);
};
// read(2)'s number, as /proc/PID/syscall shows it.
const readCall = { x64: "0", arm64: "63" }[process.arch];
if (readCall === undefined || !existsSync("/proc/self/syscall")) skip("no /proc/PID/syscall to see a program wait");
if (!existsSync(seedsWriter)) skip("the programs are not built (make all)");
let Terminal;
try {
  ({ Terminal } = createRequire(join(sourceDir, "web", "package.json"))("@xterm/headless"));
} catch {
  skip("the npm packages are not installed (npm ci in web/)");
}
const { ScreenModel } = await import(join(sourceDir, "web", "lib", "screen.mjs"));
const bin = dirname(seedsWriter);

// The page's terminal: 80 x 25, every LF a CR LF, nothing kept above.
function terminal() {
  return new Terminal({ cols: 80, rows: 25, convertEol: true, scrollback: 0, allowProposedApi: true });
}
const xtermWrite = (term, data) => new Promise((done) => term.write(data, done));
function xtermScreen(term) {
  const buffer = term.buffer.active;
  const rows = [];
  for (let y = 0; y < 25; y++) rows.push(buffer.getLine(buffer.baseY + y).translateToString(false));
  return { rows, cursor: { row: buffer.cursorY, col: buffer.cursorX } };
}
const ownScreen = (screen) => ({ rows: screen.rows(), cursor: screen.cursor() });

// Both screens take the same writes; after each, they must agree.
class Pair {
  constructor() {
    this.term = terminal();
    this.screen = new ScreenModel();
    this.writes = 0;
  }
  async write(data, where) {
    await xtermWrite(this.term, data);
    this.screen.write(data);
    this.writes++;
    assert.deepEqual(ownScreen(this.screen), xtermScreen(this.term), `after write ${this.writes}, ${where}`);
  }
}

// ------------------------------------------------ the programs, as played

// The page's line discipline on the keys the player types: each character
// echoed as it comes, DEL taking one back with "\b \b" when there is one, CR
// echoed as CR LF and sending the line.
function typing(keys) {
  const steps = [];
  let line = "";
  let echo = [];
  for (const char of keys) {
    if (char === "\r") {
      echo.push("\r\n");
      steps.push({ echo, line: line + "\n" });
      line = "";
      echo = [];
    } else if (char === "\x7f") {
      if (line !== "") {
        line = [...line].slice(0, -1).join("");
        echo.push("\b \b");
      }
    } else {
      line += char;
      echo.push(char);
    }
  }
  return steps;
}

const sleep = () => new Promise((done) => setTimeout(done, 1));
const proc = (pid, file) => {
  try {
    return readFileSync(`/proc/${pid}/${file}`, "latin1");
  } catch {
    return null;
  }
};

// Plays `program` with the keys the player types, `keys` (Enter as CR,
// Backspace as DEL); its input ends after the last Enter. Its output goes to
// a file, so that all it wrote is there when it is seen waiting in read(2)
// on its standard input.
async function play(program, keys) {
  const scratch = mkdtempSync(join(tmpdir(), "screen_test."));
  const outputPath = join(scratch, "output");
  const output = openSync(outputPath, "w+");
  const child = spawn(join(bin, program), [], { stdio: ["pipe", output, "inherit"] });
  child.stdin.on("error", () => {}); // a program that has ended takes no more
  let ended = false;
  child.on("exit", () => (ended = true));
  const pair = new Pair();
  let offset = 0;
  const written = async (where) => {
    const size = fstatSync(output).size;
    if (size === offset) return;
    const bytes = Buffer.alloc(size - offset);
    readSync(output, bytes, 0, bytes.length, offset);
    offset = size;
    await pair.write(new Uint8Array(bytes), where);
  };
  // The count of reads done when the program last waited: it waits again
  // once one more read has ended and it is in a read of its input.
  let reads = -1;
  const waits = async () => {
    for (;;) {
      if (ended) return false;
      const io = proc(child.pid, "io");
      const call = proc(child.pid, "syscall");
      if (io !== null && call !== null) {
        const done = Number(/syscr: (\d+)/.exec(io)[1]);
        if (done > reads && call.startsWith(`${readCall} 0x0 `)) {
          reads = done;
          return true;
        }
      }
      await sleep();
    }
  };
  try {
    const steps = typing(keys);
    let typed = 0;
    for (let i = 0; i < steps.length; i++) {
      if (!(await waits())) break;
      await written(`the screen before line ${i + 1} of ${program}`);
      for (const echo of steps[i].echo) await pair.write(echo, `the echo of line ${i + 1} of ${program}`);
      child.stdin.write(steps[i].line);
      typed++;
    }
    await waits();
    child.stdin.end();
    if (!ended) await new Promise((done) => child.on("exit", done));
    await written(`the last screen of ${program}`);
    return { lines: steps.length, typed };
  } finally {
    child.kill();
    rmSync(scratch, { recursive: true, force: true });
  }
}

const seeds = mkdtempSync(join(tmpdir(), "screen_test.seeds."));
execFileSync(seedsWriter, [seeds], { stdio: ["ignore", "ignore", "inherit"] });
const wholePlays = readdirSync(seeds)
  .filter((program) => existsSync(join(bin, program)))
  .map((program) => ({
    program,
    keys: readFileSync(join(seeds, program, "wholeplay"), "latin1").replaceAll("\n", "\r"),
  }));
rmSync(seeds, { recursive: true, force: true });

for (const { program, keys } of wholePlays) {
  test(`${program}, its whole play`, async () => {
    // The program waited for every line of its play.
    const { lines, typed } = await play(program, keys);
    assert.equal(typed, lines);
  });
}

// Plays cut short, and lines typed as players type them.
const x85 = "x".repeat(85);
const cutShort = [
  { name: "the title's menu, its input ended", program: "kitsora-simulator", keys: "2\r" },
  { name: "the story, halfway", program: "kitsora-simulator-b14", keys: "1\r\r\r" },
  { name: "keys typed and taken back", program: "kitsora-simulator-pa21", keys: "7\x7f3\r12\x7f\x7f\x7f1\r" },
  // The echo wraps onto the next row, and Backspace at its first column
  // leaves the row above as it is.
  { name: "a line longer than the screen", program: "kitsora-simulator-b11", keys: x85 + "\x7f".repeat(10) + "\r1\r" },
  { name: "an empty line at the farewell", program: "farewell", keys: "\r" },
];
for (const { name, program, keys } of cutShort) {
  test(`${program}, ${name}`, { skip: !existsSync(join(bin, program)) }, async () => {
    await play(program, keys);
  });
}

// ------------------------------------------------------- the small cases

const blank = " ".repeat(80);
const pad = (text) => text + " ".repeat(80 - [...text].length);
// The screen from its first rows; the rest are blank.
const screenOf = (top) => Array.from({ length: 25 }, (_, row) => (row < top.length ? pad(top[row]) : blank));
const bytes = (text) => new TextEncoder().encode(text);
const a79 = "a".repeat(79);
const box = "┌" + "─".repeat(78) + "┐";

const cases = [
  {
    name: "a line of 80 columns and its LF take one row",
    writes: ["A".repeat(80) + "\n", "B"],
    rows: ["A".repeat(80), "B"],
    cursor: { row: 1, col: 1 },
  },
  {
    name: "a full row leaves the cursor past its end",
    writes: ["A".repeat(80)],
    rows: ["A".repeat(80)],
    cursor: { row: 0, col: 80 },
  },
  {
    name: "a longer line goes on on the next row",
    writes: ["A".repeat(80) + "BC\n", "D"],
    rows: ["A".repeat(80), "BC", "D"],
    cursor: { row: 2, col: 1 },
  },
  {
    name: "CR after a full row returns to its start",
    writes: ["A".repeat(80) + "\rB"],
    rows: ["B" + "A".repeat(79)],
    cursor: { row: 0, col: 1 },
  },
  {
    name: "a 26th line moves the screen up",
    writes: [Array.from({ length: 26 }, (_, i) => `line ${i + 1}`).join("\n")],
    rows: Array.from({ length: 25 }, (_, i) => `line ${i + 2}`),
    cursor: { row: 24, col: 7 },
  },
  {
    name: "a full last row and its LF move the screen up once",
    writes: ["\n".repeat(24) + "Z".repeat(80) + "\n"],
    rows: [...Array(23).fill(""), "Z".repeat(80), ""],
    cursor: { row: 24, col: 0 },
  },
  {
    name: "the clear, its two sequences in pieces",
    writes: ["old text\nmore", "\x1b", "[H\x1b[", "2", "J", "new"],
    rows: ["new"],
    cursor: { row: 0, col: 3 },
  },
  {
    name: "box characters count one column each",
    writes: [box + "\n" + "│ x"],
    rows: [box, "│ x"],
    cursor: { row: 1, col: 3 },
  },
  {
    name: "UTF-8 split inside its characters",
    writes: (() => {
      const all = bytes("┌─┐ é\n");
      return [all.slice(0, 1), all.slice(1, 4), all.slice(4, 8), all.slice(8)];
    })(),
    rows: ["┌─┐ é", ""],
    cursor: { row: 1, col: 0 },
  },
  {
    name: "Backspace at the first column stays there",
    writes: ["ab\n", "\b \b"],
    rows: ["ab"],
    cursor: { row: 1, col: 0 },
  },
  {
    name: "a typed character taken back",
    writes: ["> ", "7", "\b \b", "3"],
    rows: ["> 3"],
    cursor: { row: 0, col: 3 },
  },
  {
    // As a terminal does: Backspace from past the row's end goes back two
    // columns, and the character in the last column stays.
    name: "a character typed into the last column taken back",
    writes: [a79, "Z", "\b \b"],
    rows: ["a".repeat(78) + " Z"],
    cursor: { row: 0, col: 78 },
  },
  {
    name: "tabs stop every eight columns, the last at the last column",
    writes: ["\tA\t\tB" + "\t".repeat(10) + "C"],
    rows: [" ".repeat(8) + "A" + " ".repeat(15) + "B" + " ".repeat(54) + "C"],
    cursor: { row: 0, col: 80 },
  },
  {
    name: "BEL, colours and cursor modes show nothing",
    writes: ["\x07a\x1b[1;31mb\x1b[0m\x1b[?25lc\x1b]0;title\x07d\x1b(Be"],
    rows: ["abcde"],
    cursor: { row: 0, col: 5 },
  },
  {
    name: "cursor moves and erases",
    writes: ["hello\nworld\x1b[1;3H\x1b[K\x1b[2;2H\x1b[1K\x1b[3C!"],
    rows: ["he", "  rl!"],
    cursor: { row: 1, col: 5 },
  },
];

for (const { name, writes, rows, cursor } of cases) {
  test(name, async () => {
    const pair = new Pair();
    for (const data of writes) await pair.write(data, name);
    assert.deepEqual(ownScreen(pair.screen), { rows: screenOf(rows), cursor });
  });
}

// The list's pictures (web/tools/pictures.mjs) show a program's first
// screen as this screen has it, and so as a terminal does, each row
// without its trailing blanks: tabs and Backspace among it.
test("the list's pictures show what a terminal shows, tabs and Backspace among it", async () => {
  const { screenOf, svgOf } = await import(join(sourceDir, "web", "tools", "pictures.mjs"));
  const output =
    "old\x1b[H\x1b[2J" +
    "Name:\tKitsora\n\t\tx\b\bYZ\n" +
    "a".repeat(85) +
    "\b\b!\r\n1.\tPlay\b\b\b\bPlay Game\n" +
    "\t".repeat(12) +
    "end";
  const term = terminal();
  await xtermWrite(term, output);
  const rows = xtermScreen(term).rows.map((row) => row.trimEnd());
  assert.deepEqual(screenOf(bytes(output)), rows);
  assert.equal(rows[0], "Name:   Kitsora");
  const svg = svgOf(rows, "the first screen");
  for (const row of rows.filter((row) => row !== "")) assert.ok(svg.includes(`>${row}</text>`), row);
});

test("reset blanks the screen and forgets a character cut short", () => {
  const screen = new ScreenModel();
  screen.write(bytes("text\n┌").slice(0, 6));
  screen.reset();
  screen.write("x");
  assert.deepEqual(ownScreen(screen), { rows: screenOf(["x"]), cursor: { row: 0, col: 1 } });
});
