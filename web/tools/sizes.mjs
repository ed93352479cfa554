// What each part of the site weighs, as files and as a server that
// compresses them would send them, and the limits of what a first visit may
// come to fetch.
import { readFileSync } from "node:fs";
import { gunzipSync, gzipSync } from "node:zlib";
import { fail, walk } from "./files.mjs";

// The parts of the site, as its stages put their files (files.mjs's Site).
export const parts = {
  page: "the page (HTML, script, style, list, icons, manifest, worker)",
  pictures: "the pictures of the releases",
  emulator: "the DOS emulator (DOSBox)",
  dos: "the DOS programs",
  wasm: "the web builds' WebAssembly",
  maps: "the source maps of the page's scripts",
  licences: "the licences of the work of others",
  disk: "the play from disk and README.TXT, in the web zip",
};

// What a first visit may come to fetch stays small: the site, less what only
// the web zip carries (the part `disk`) and the source maps, which only a
// browser's developer tools fetch, and each program's WebAssembly have
// limits, and a build past one fails, saying so.
const limits = { site: 2200 * 1000, wasm: 64 * 1024 };

const kb = (bytes) => (bytes / 1000).toFixed(1).padStart(7) + " kB";

export function run({ site, version, everyProgram }) {
  const files = walk(site.root).map((name) => {
    const bytes = readFileSync(site.path(name));
    return { name, part: site.parts.get(name), size: bytes.length, packed: gzipSync(bytes, { level: 9 }).length };
  });
  const sum = (some, what) => some.reduce((total, file) => total + file[what], 0);
  console.log(`site in ${site.root} (cache ${version}), as files and gzipped:`);
  for (const [part, what] of Object.entries(parts)) {
    const some = files.filter((file) => file.part === part);
    if (some.length > 0) console.log(`  ${kb(sum(some, "size"))} ${kb(sum(some, "packed"))}  ${what}`);
  }
  const rest = files.filter((file) => !Object.hasOwn(parts, file.part));
  if (rest.length > 0) console.log(`  ${kb(sum(rest, "size"))} ${kb(sum(rest, "packed"))}  the rest`);
  console.log(`  ${kb(sum(files, "size"))} ${kb(sum(files, "packed"))}  in all`);

  const visited = sum(
    files.filter((file) => file.part !== "disk" && file.part !== "maps"),
    "size",
  );
  if (visited > limits.site) fail(`the site is ${kb(visited).trim()}, more than its limit of ${limits.site / 1000} kB`);
  for (const program of everyProgram) {
    const { length: size } = gunzipSync(site.read(`text/${program.program}.wasm.gz`));
    if (size > limits.wasm)
      fail(`text/${program.program}.wasm is ${size} bytes, more than its limit of ${limits.wasm / 1024} KB`);
  }
}
