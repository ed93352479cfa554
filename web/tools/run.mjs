// Plays a program built for the web (build-web/bin/PROGRAM.wasm) with this
// process's standard input and output, as the Linux build plays at a
// terminal or through pipes, and exits with the program's status. It runs
// the program as the page does (lib/host.mjs, lib/program.mjs).
// usage: node web/tools/run.mjs PROGRAM      (a program's name, or a path to PROGRAM.wasm)
// A path to PROGRAM.js, as the web transcripts name a program
// (tests/run.cpp), is taken for the PROGRAM.wasm beside it.
import { existsSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { endOfInput, play } from "../lib/host.mjs";

const [program] = process.argv.slice(2);
if (!program) {
  console.error("usage: node web/tools/run.mjs PROGRAM");
  process.exit(2);
}
const sources = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const wasm = /\.(js|wasm)$/.test(program)
  ? resolve(program).replace(/\.js$/, ".wasm")
  : join(sources, "build-web", "bin", `${program}.wasm`);
if (!existsSync(wasm)) {
  console.error(`no web build of ${program} at ${wasm} (make web builds it)`);
  process.exit(1);
}

// Output is gathered and written when the program waits for input, when a
// good deal has come, and at its end: a screen per write, not a piece.
let pending = [];
let pendingBytes = 0;
let outputBroken = false;
// A screen that has gone away is given up on; the program plays on.
process.stdout.on("error", () => {
  outputBroken = true;
});
function writeOut() {
  if (pendingBytes > 0 && !outputBroken) process.stdout.write(Buffer.concat(pending, pendingBytes));
  pending = [];
  pendingBytes = 0;
}

// Input comes as the pipe or the terminal gives it, a chunk at a time,
// whatever its lines; the stream is paused while a chunk waits, so that a
// huge input is never held whole. An empty chunk is the end of the input.
const chunks = [];
let inputEnded = false;
let waiting = null;
process.stdin.on("data", (chunk) => {
  chunks.push(new Uint8Array(chunk.buffer, chunk.byteOffset, chunk.length));
  process.stdin.pause();
  wake();
});
process.stdin.on("end", () => {
  inputEnded = true;
  wake();
});
process.stdin.on("error", () => {
  inputEnded = true;
  wake();
});
function next() {
  if (chunks.length > 0) {
    const chunk = chunks.shift();
    if (chunks.length === 0 && !inputEnded) process.stdin.resume();
    return chunk;
  }
  return inputEnded ? endOfInput : null;
}
function wake() {
  if (!waiting) return;
  const chunk = next();
  if (chunk) {
    const resolveRead = waiting;
    waiting = null;
    resolveRead(chunk);
  }
}

// A program that never reports its end has failed.
process.exitCode = 70;

const wasmBinary = readFileSync(wasm);
play(wasmBinary, {
  write(bytes) {
    pending.push(bytes);
    pendingBytes += bytes.length;
    if (pendingBytes >= 65536) writeOut();
  },
  read() {
    const chunk = next();
    if (chunk) return chunk;
    writeOut();
    return new Promise((resolveRead) => {
      waiting = resolveRead;
      process.stdin.resume();
    });
  },
}).then(
  (status) => {
    writeOut();
    process.exitCode = status;
    process.stdin.destroy();
  },
  (error) => {
    console.error(`${program} could not start: ${error.message ?? error}`);
    process.exitCode = 70;
    process.stdin.destroy();
  },
);
