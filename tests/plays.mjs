// Plays the built Linux programs for the page's tests: what a program
// writes for some keys, and where in it the program waited for each line.
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";

export const clear = "\x1b[H\x1b[2J";

// The folder of the built programs, from the command line; a test run
// without them reports itself skipped.
export function programsFolder() {
  const bin = process.argv[2];
  if (bin === undefined || !existsSync(join(bin, "kitsora-simulator")) || !existsSync(join(bin, "farewell"))) {
    console.log("skipped: the Linux programs are not built (make all)");
    process.exit(77);
  }
  return bin;
}

export function run(bin, program, keys) {
  const done = spawnSync(join(bin, program), [], { input: keys, maxBuffer: 1 << 26 });
  if (done.error) throw done.error;
  return done.stdout.toString("latin1");
}

// The play of `lines` (each a line the player types, without its Enter):
// what the program writes, and for each line, how much it had written when
// it waited for that line. A program given only the first k lines meets the
// end of its input where it waits for line k + 1, and then writes `atEnd`
// and ends: what came before that is what it had written when it waited.
export function play(bin, program, lines, atEnd) {
  const keys = (count) =>
    lines
      .slice(0, count)
      .map((line) => line + "\n")
      .join("");
  const output = run(bin, program, keys(lines.length));
  const waits = [];
  for (let count = 0; count < lines.length; count++) {
    const cut = run(bin, program, keys(count));
    if (!cut.endsWith(atEnd))
      throw new Error(`${program} given ${count} lines does not end with ${JSON.stringify(atEnd)}`);
    const before = cut.slice(0, cut.length - atEnd.length);
    if (!output.startsWith(before))
      throw new Error(`${program} given ${count} lines is no beginning of its whole play`);
    waits.push(before.length);
  }
  return { output, waits };
}

// `text` in pieces of about `size`, cut anywhere: within a line, within a
// control sequence.
export function pieces(text, size = 37) {
  const all = [];
  for (let i = 0; i < text.length; i += size) all.push(text.slice(i, i + size));
  return all;
}

export const times = (count, line) => Array(count).fill(line);
