// The host contract (web/lib/host.mjs), through the built web programs run by
// the programs' one runtime (web/lib/program.mjs), as the page, run.mjs and
// the site's build run them: a read that fails, by a rejected promise or a
// throw, ends the program exactly as the end of the input does; a write that
// throws leaves the program playing; a program that cannot start rejects.
// What the programs show at the end of their input is proven by the web.*
// transcripts.
//
// usage: node host_test.mjs SOURCE_DIR
// Exits 77 (skipped) when the web programs are not built.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { test } from "node:test";

const [sourceDir] = process.argv.slice(2).map((p) => resolve(p));
const bin = join(sourceDir, "build-web", "bin");
if (!existsSync(join(bin, "programs.txt"))) {
  console.log("skipped: the web programs are not built (make web)");
  process.exit(77);
}
const { endOfInput, play } = await import(join(sourceDir, "web", "lib", "host.mjs"));

const wasmOf = (name) => readFileSync(join(bin, name + ".wasm"));

// Plays `name` with the keys of `lines`, one a read; after them, each read
// ends as `last` says. Resolves with what was shown, the status and the
// number of reads.
async function played(name, lines, last, { write = () => {} } = {}) {
  const shown = [];
  let reads = 0;
  const status = await play(wasmOf(name), {
    write(bytes) {
      shown.push(Buffer.from(bytes));
      write();
    },
    read() {
      reads++;
      if (lines.length > 0) return new TextEncoder().encode(lines.shift());
      return last();
    },
  });
  return { shown: Buffer.concat(shown).toString("utf8"), status, reads };
}

const ends = {
  "a rejected read": () => Promise.reject(new Error("the keyboard has gone")),
  "a read that throws": () => {
    throw new Error("the keyboard has gone");
  },
  "a read whose promise rejects later": () =>
    new Promise((_, fail) => setTimeout(() => fail(new Error("the keyboard has gone")), 10)),
};
const plays = [
  { name: "kitsora-simulator", lines: [] }, // at the title screen
  { name: "kitsora-simulator", lines: ["2\n"] }, // in the Continue Menu
  { name: "kitsora-simulator-pa21", lines: ["3\n"] }, // in the level
  { name: "farewell", lines: [] },
];

for (const { name, lines } of plays)
  for (const [how, last] of Object.entries(ends))
    test(`${how} ends ${name} after ${JSON.stringify(lines)} as the end of the input does`, async () => {
      const ended = await played(name, [...lines], () => Promise.resolve(endOfInput));
      const failed = await played(name, [...lines], last);
      assert.equal(failed.shown, ended.shown);
      assert.equal(failed.status, ended.status);
      assert.equal(failed.reads, ended.reads);
    });

test("a write that throws leaves the program playing to the same end", async () => {
  const keys = ["1\n", "3\n", "4\n"];
  const shown = await played("kitsora-simulator-pa21", [...keys], () => endOfInput);
  const blind = await played("kitsora-simulator-pa21", [...keys], () => endOfInput, {
    write() {
      throw new Error("the screen has gone");
    },
  });
  assert.equal(blind.status, shown.status);
  assert.equal(blind.reads, shown.reads);
});

test("a program that cannot start rejects", async () => {
  const bytes = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1]); // a WebAssembly header, cut short
  await assert.rejects(play(bytes, { write() {}, read: () => endOfInput }));
});
