// web/tools/run.mjs hands a web program its input however it comes: a program fed
// its keys in pieces (a line split anywhere, several lines at once, no line
// end before the input ends, pauses between) shows exactly what it shows fed
// them at once, and ends with the same status. The screen before the first
// read reaches standard output before any key is typed. What the programs
// show fed at once is proven by the web.* transcripts.
//
// usage: node runner_test.mjs SOURCE_DIR
// Exits 77 (skipped) when the web programs are not built.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";

const [sourceDir] = process.argv.slice(2).map((p) => resolve(p));
const runner = join(sourceDir, "web", "tools", "run.mjs");
const bin = join(sourceDir, "build-web", "bin");
if (!existsSync(join(bin, "programs.txt"))) {
  console.log("skipped: the web programs are not built (make web)");
  process.exit(77);
}

// Each case: a program and its keys, cut into the pieces that are typed.
const cases = [
  { program: "kitsora-simulator-pa21", pieces: ["3", "\n1", "\n", "2\n4", "\n"] },
  { program: "kitsora-simulator-pa21", pieces: ["1\n", "3"] }, // no line end: the input ends
  { program: "kitsora-simulator", pieces: [..."1\n\n\n\n\n3\n1\n"] }, // a byte at a time
  { program: "kitsora-simulator-b12", pieces: ["3\n4\n"] },
  { program: "farewell", pieces: [] }, // nothing at all
];

const pause = () => new Promise((done) => setTimeout(done, 20));

// Plays `program`; `pieces` are written one by one once the first screen
// has come, with a pause between them.
function play(program, pieces) {
  return new Promise((done) => {
    const child = spawn(process.execPath, [runner, program], { stdio: ["pipe", "pipe", "inherit"] });
    const output = [];
    let firstScreen;
    const shown = new Promise((arrived) => (firstScreen = arrived));
    child.stdout.on("data", (chunk) => {
      output.push(chunk);
      firstScreen();
    });
    child.stdin.on("error", () => {}); // a program that has ended takes no more
    child.on("close", (status) => done({ output: Buffer.concat(output), status, shown: output.length > 0 }));
    (async () => {
      if (pieces.length > 0) await shown;
      for (const piece of pieces) {
        child.stdin.write(piece);
        await pause();
      }
      child.stdin.end();
    })();
  });
}

let failed = 0;
for (const { program, pieces } of cases) {
  const whole = await play(program, [pieces.join("")]);
  const typed = await play(program, pieces);
  const what = `${program} typed ${JSON.stringify(pieces)}`;
  if (!typed.output.equals(whole.output)) {
    failed++;
    console.log(`FAIL ${what}: ${typed.output.length} bytes shown in pieces, ${whole.output.length} at once`);
  } else if (typed.status !== 0 || whole.status !== 0) {
    failed++;
    console.log(`FAIL ${what}: status ${typed.status} in pieces, ${whole.status} at once`);
  } else if (!typed.shown) {
    failed++;
    console.log(`FAIL ${what}: nothing shown`);
  } else {
    console.log(`ok ${what}: ${typed.output.length} bytes`);
  }
}
process.exit(failed > 0 ? 1 : 0);
