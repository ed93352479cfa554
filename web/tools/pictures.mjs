// The list's pictures: for each release a picture of its first screen, with
// its words for those who cannot see it, into titles/ (each named with a
// digest of its bytes, as titles/b142-HASH.svg), and the list of
// releases with them (build.listed, for the page's list). The screen is the
// page's own (lib/screen.mjs). Its words are one sentence of releases.json
// (`shows`) on what sets that screen apart, not the screen read out: read
// out whole, each of the list's pictures would say its title's menu over
// again.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { endOfInput, play } from "../lib/host.mjs";
import { ScreenModel } from "../lib/screen.mjs";
import { fail, xml } from "./files.mjs";

export async function run(build) {
  const { site, textDir, catalogue } = build;
  build.listed = [];
  for (const release of catalogue.releases) {
    const rows = screenOf(await firstScreen(textDir, release.program));
    if (typeof release.shows !== "string")
      fail(`releases.json: ${release.id} says nothing of its first screen (shows)`);
    const alt = `The first screen of ${release.name}: ${release.shows}`;
    const picture = site.putDigested("pictures", `titles/${release.id}.svg`, svgOf(rows, alt));
    build.listed.push({ ...release, picture, alt });
  }
}

// What a program shows before it first waits for the player: its web build
// run in node as the page runs it (lib/host.mjs), stopped at its first read by the end of the input.
async function firstScreen(textDir, program) {
  const wasmBinary = readFileSync(join(textDir, program + ".wasm"));
  const chunks = [];
  let reading = false;
  let timer;
  const late = new Promise((resolve) => (timer = setTimeout(() => resolve("no end within 10 s"), 10000)));
  const ended = play(wasmBinary, {
    write: (bytes) => {
      if (!reading) chunks.push(Buffer.from(bytes));
    },
    read: () => {
      reading = true;
      return endOfInput;
    },
  }).then(
    () => null,
    (error) => `could not start: ${error.message ?? error}`,
  );
  const trouble = await Promise.race([ended, late]);
  clearTimeout(timer);
  if (trouble) fail(`${program}: ${trouble}`);
  return Buffer.concat(chunks);
}

// The rows that output leaves on the page's screen, each without its
// trailing blanks.
export function screenOf(output) {
  const screen = new ScreenModel();
  screen.write(output);
  return screen.rows().map((row) => row.trimEnd());
}

// The screen as an SVG of 8 x 16 cells, the size of a DOS text cell; each
// row's letters are spaced out to its cells, whatever the monospace font.
export function svgOf(rows, title) {
  const lines = rows
    .map((text, r) =>
      text === ""
        ? ""
        : `<text x="0" y="${r * 16 + 12.5}" xml:space="preserve" textLength="${text.length * 8}">${xml(text)}</text>`,
    )
    .filter((line) => line !== "");
  return [
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640 400" width="640" height="400" role="img">`,
    `<title>${xml(title)}</title>`,
    `<rect width="640" height="400" fill="#000"/>`,
    `<g fill="#ccc" font-family="DejaVu Sans Mono, Menlo, Consolas, monospace" font-size="13.3">`,
    ...lines,
    "</g></svg>",
    "",
  ].join("\n");
}
