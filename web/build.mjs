// Builds the static site: the page, the release list with a picture of each
// release's first screen, the terminal (xterm.js) and the DOS emulator (the
// emulators package) from web/node_modules, the DOS programs, the web builds
// of the programs, and the files that let the page install and play offline.
// Then it reports what each part of the site weighs.
//
// usage: node web/build.mjs DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { deflateSync, gzipSync } from "node:zlib";

const web = dirname(fileURLToPath(import.meta.url));
const [dosDir, textDir, site] = process.argv.slice(2).map((p) => p && resolve(p));
if (!dosDir || !textDir || !site) {
  console.error("usage: node build.mjs DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR");
  process.exit(2);
}
function fail(why) {
  console.error(why);
  process.exit(1);
}

const catalogue = JSON.parse(readFileSync(join(web, "releases.json"), "utf8"));
const { farewell, releases } = catalogue;
const everyProgram = [...releases, farewell];
const missing = [
  ...everyProgram.map((p) => join(dosDir, p.dos)),
  ...everyProgram.flatMap((p) => [join(textDir, p.program + ".js"), join(textDir, p.program + ".wasm")]),
].filter((path) => !existsSync(path));
if (missing.length > 0) fail(`missing programs:\n  ${missing.join("\n  ")}`);

const modules = join(web, "node_modules");
const emulators = join(modules, "emulators");
const xterm = join(modules, "@xterm", "xterm");
if (!existsSync(join(emulators, "dist", "wdosbox.wasm"))) fail(`no emulators package in ${emulators}: run npm ci in web/`);
if (!existsSync(join(xterm, "lib", "xterm.mjs"))) fail(`no @xterm/xterm package in ${xterm}: run npm ci in web/`);

rmSync(site, { recursive: true, force: true });
for (const dir of ["emulators", "xterm", "dos", "text", "titles"]) mkdirSync(join(site, dir), { recursive: true });
const put = (name, contents) => writeFileSync(join(site, name), contents);
const copy = (from, name) => copyFileSync(from, join(site, name));

for (const file of ["index.html", "app.js", "style.css"]) copy(join(web, file), file);
// The terminal's module, without the pointer to a source map the site does
// not carry.
put("xterm/xterm.mjs", readFileSync(join(xterm, "lib", "xterm.mjs"), "utf8").replace(/\n\/\/# sourceMappingURL=.*\s*$/, "\n"));
copy(join(xterm, "css", "xterm.css"), "xterm/xterm.css");
copy(join(xterm, "LICENSE"), "xterm/LICENSE");
// The emulator proper: its loader, the DOSBox worker script and its
// WebAssembly, and the licence they come under. The WebAssembly, more than
// half of the site, is kept gzipped, a third of its size: the page unpacks
// it itself, so that any server, compressing or not, sends it small.
for (const file of ["emulators.js", "wdosbox.js"]) copy(join(emulators, "dist", file), `emulators/${file}`);
put("emulators/wdosbox.wasm.gz", gzipSync(readFileSync(join(emulators, "dist", "wdosbox.wasm")), { level: 9 }));
copy(join(emulators, "LICENSE"), "emulators/LICENSE");
for (const program of everyProgram) {
  copy(join(dosDir, program.dos), `dos/${program.dos}`);
  copy(join(textDir, program.program + ".js"), `text/${program.program}.js`);
  copy(join(textDir, program.program + ".wasm"), `text/${program.program}.wasm`);
}

// ------------------------------------------------------------- pictures

// What a program shows before it first waits for the player: its web build
// run in Node, stopped at its first read by the end of the input.
async function firstScreen(program) {
  const make = createRequire(import.meta.url)(join(textDir, program + ".js"));
  const chunks = [];
  let reading = false;
  let settle;
  const done = new Promise((resolve) => (settle = resolve));
  const timer = setTimeout(() => settle("no read or end within 10 s"), 10000);
  await make({
    wasmBinary: readFileSync(join(textDir, program + ".wasm")),
    kitsoraWrite: (bytes) => {
      if (!reading) chunks.push(Buffer.from(bytes));
    },
    kitsoraRead: () => {
      reading = true;
      settle(null);
      return Promise.resolve(new Uint8Array(0));
    },
    onExit: () => settle(null),
  });
  const trouble = await done;
  clearTimeout(timer);
  if (trouble) fail(`${program}: ${trouble}`);
  return Buffer.concat(chunks).toString("utf8");
}

// The 80 x 25 screen that output leaves on a terminal: the clear empties
// it, a line end starts the next row, a full row wraps, the bottom scrolls.
function screenOf(output) {
  const blank = () => Array(80).fill(" ");
  let rows = Array.from({ length: 25 }, blank);
  let row = 0;
  let column = 0;
  const down = () => {
    if (row === 24) rows = [...rows.slice(1), blank()];
    else row++;
  };
  for (let i = 0; i < output.length; i++) {
    if (output.startsWith("\x1b[H", i)) {
      row = column = 0;
      i += 2;
    } else if (output.startsWith("\x1b[2J", i)) {
      rows = Array.from({ length: 25 }, blank);
      i += 3;
    } else if (output[i] === "\n") {
      column = 0;
      down();
    } else if (output[i] === "\r") {
      column = 0;
    } else if (output[i] >= " ") {
      if (column === 80) {
        column = 0;
        down();
      }
      rows[row][column++] = output[i];
    }
  }
  return rows.map((r) => r.join("").trimEnd());
}

const xml = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

// The screen as an SVG of 8 x 16 cells, the size of a DOS text cell; each
// row's letters are spaced out to its cells, whatever the monospace font.
function svgOf(rows, title) {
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

// The words of a screen, for those who cannot see the picture: its rows
// that hold words, without the frames and the block letters.
function wordsOf(rows) {
  const lettering = rows.filter((row) => /_/.test(row) && /[|\\/]/.test(row) && !/[A-Za-z]{3,}/.test(row)).length >= 4;
  const words = rows
    .map((row) => row.replace(/[|_=*#~+\\/-]{2,}/g, " ").replace(/^[\s|]+|[\s|]+$/g, "").replace(/\s+/g, " "))
    .filter((row) => /[A-Za-z]{2,}/.test(row) && row.replace(/[^A-Za-z]/g, "").length >= row.replace(/\s/g, "").length / 2)
    .join("; ");
  return lettering ? `the game's title in block letters; ${words}` : words;
}

const listed = [];
for (const release of releases) {
  const rows = screenOf(await firstScreen(release.program));
  const alt = `The first screen of ${release.name}: ${wordsOf(rows)}`;
  put(`titles/${release.id}.svg`, svgOf(rows, alt));
  listed.push({ ...release, picture: `titles/${release.id}.svg`, alt });
}
put("releases.json", JSON.stringify({ ...catalogue, releases: listed }, null, 1) + "\n");

// ------------------------------------------------------------- install and offline

// The page's icon: a fox-orange tile with the game's initial, drawn in a
// DOS-like block letter so that it is made here and not fetched.
const letterK = ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"];
function iconPixels(size) {
  const cell = Math.floor(size / 9);
  const left = Math.floor((size - 5 * cell) / 2);
  const top = Math.floor((size - 7 * cell) / 2);
  return (x, y) => {
    const c = Math.floor((x - left) / cell);
    const r = Math.floor((y - top) / cell);
    const ink = r >= 0 && r < 7 && c >= 0 && c < 5 && letterK[r][c] === "X";
    return ink ? [17, 17, 17] : [230, 140, 40];
  };
}
function png(size) {
  const pixel = iconPixels(size);
  const raw = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; y++)
    for (let x = 0; x < size; x++) raw.set(pixel(x, y), y * (size * 3 + 1) + 1 + x * 3);
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(raw, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}
put("icon-192.png", png(192));
put("icon-512.png", png(512));
{
  const pixel = iconPixels(90);
  const rects = [];
  for (let y = 0; y < 90; y += 10) for (let x = 0; x < 90; x += 10) if (pixel(x + 5, y + 5)[0] === 17) rects.push(`M${x} ${y}h10v10h-10z`);
  put("icon.svg", `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 90 90"><rect width="90" height="90" fill="#e68c28"/><path fill="#111" d="${rects.join("")}"/></svg>\n`);
}
// The app's name and description are the page's own.
const page = readFileSync(join(web, "index.html"), "utf8");
const name = page.match(/id="home">([^<]+)</)[1];
const description = page.match(/<meta name="description" content="([^"]+)"/)[1];
put(
  "manifest.webmanifest",
  JSON.stringify(
    {
      name,
      short_name: name.split(" ")[0],
      description,
      start_url: "./",
      scope: "./",
      display: "standalone",
      background_color: "#111111",
      theme_color: "#222222",
      icons: [
        { src: "icon-192.png", sizes: "192x192", type: "image/png" },
        { src: "icon-512.png", sizes: "512x512", type: "image/png" },
        { src: "icon.svg", sizes: "any", type: "image/svg+xml" },
      ],
    },
    null,
    1,
  ) + "\n",
);

// The service worker keeps every file of this build in a cache named after
// the build's contents, and serves the page from it alone: a new build is a
// new cache, filled whole before it is used, and the old one is dropped.
const files = (dir) =>
  readdirSync(dir).flatMap((name) => (statSync(join(dir, name)).isDirectory() ? files(join(dir, name)) : [join(dir, name)]));
const served = files(site)
  .map((path) => relative(site, path))
  .filter((name) => !name.endsWith("LICENSE"))
  .sort();
const hash = createHash("sha256");
for (const name of served) hash.update(name + "\0").update(readFileSync(join(site, name)));
const version = "kitsora-" + hash.digest("hex").slice(0, 16);
put("sw.js", readFileSync(join(web, "sw.js"), "utf8")
  .replace('"VERSION"', JSON.stringify(version))
  .replace('["FILES"]', JSON.stringify(["./", ...served])));

// ------------------------------------------------------------- sizes

const size = (path) =>
  statSync(path).isDirectory() ? readdirSync(path).reduce((sum, f) => sum + size(join(path, f)), 0) : statSync(path).size;
const parts = [
  ["the page (HTML, script, style, list, icons, manifest, worker)", ["index.html", "app.js", "style.css", "releases.json",
    "icon.svg", "icon-192.png", "icon-512.png", "manifest.webmanifest", "sw.js"]],
  ["the pictures of the releases", ["titles"]],
  ["the terminal (xterm.js)", ["xterm"]],
  ["the DOS emulator (DOSBox)", ["emulators"]],
  ["the DOS programs", ["dos"]],
  ["the web builds' scripts", everyProgram.map((p) => `text/${p.program}.js`)],
  ["the web builds' WebAssembly", everyProgram.map((p) => `text/${p.program}.wasm`)],
];
// Besides the files' sizes, what a server that compresses them would send.
const packed = (path) =>
  statSync(path).isDirectory()
    ? readdirSync(path).reduce((sum, f) => sum + packed(join(path, f)), 0)
    : gzipSync(readFileSync(path), { level: 9 }).length;
const kb = (bytes) => (bytes / 1000).toFixed(1).padStart(7) + " kB";
let total = 0;
let totalPacked = 0;
console.log(`site in ${site} (cache ${version}), as files and gzipped:`);
for (const [what, names] of parts) {
  const bytes = names.reduce((sum, name) => sum + size(join(site, name)), 0);
  const zipped = names.reduce((sum, name) => sum + packed(join(site, name)), 0);
  total += bytes;
  totalPacked += zipped;
  console.log(`  ${kb(bytes)} ${kb(zipped)}  ${what}`);
}
const all = size(site);
const allPacked = packed(site);
if (all !== total) console.log(`  ${kb(all - total)} ${kb(allPacked - totalPacked)}  the rest`);
console.log(`  ${kb(all)} ${kb(allPacked)}  in all (goal: at most 2200 kB)`);
