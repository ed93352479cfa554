// Builds the static site: the page, the release list with a picture of each
// release's first screen, the terminal (xterm.js) and the DOS emulator (the
// emulators package) from web/node_modules, the DOS programs, the web builds
// of the programs, and the files that let the page install and play offline.
// Then it reports what each part of the site weighs.
//
// usage: node web/build.mjs [--test-hooks MODULE] DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR
// --test-hooks adds MODULE to the site as hooks.mjs, run before the page's
// modules: a site for the page's tests, never one to publish.
import { createHash } from "node:crypto";
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  readFileSync,
  readdirSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { endOfInput, play } from "./host.mjs";

const web = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const hooks = args[0] === "--test-hooks" ? resolve(args.splice(0, 2)[1]) : null;
const [dosDir, textDir, site] = args.map((p) => p && resolve(p));
if (!dosDir || !textDir || !site || args.length !== 3) {
  console.error("usage: node build.mjs [--test-hooks MODULE] DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR");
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

const packages = join(web, "node_modules");
const emulators = join(packages, "emulators");
const xterm = join(packages, "@xterm", "xterm");
if (!existsSync(join(emulators, "dist", "wdosbox.wasm")))
  fail(`no emulators package in ${emulators}: run npm ci in web/`);
if (!existsSync(join(xterm, "lib", "xterm.mjs"))) fail(`no @xterm/xterm package in ${xterm}: run npm ci in web/`);

rmSync(site, { recursive: true, force: true });
const folders = ["page", "workarounds", "emulators", "xterm", "dos", "text", "titles"];
for (const dir of folders) mkdirSync(join(site, dir), { recursive: true });
const put = (name, contents) => writeFileSync(join(site, name), contents);
const copy = (from, name) => copyFileSync(from, join(site, name));

// The page: its HTML, style and modules, and the module of the host contract
// that it shares with the node tools.
const modules = (dir) =>
  readdirSync(join(web, dir))
    .filter((name) => name.endsWith(".mjs"))
    .map((name) => `${dir}/${name}`);
const pageFiles = [
  "index.html",
  "style.css",
  "screen.css",
  "screen.mjs",
  "host.mjs",
  ...modules("page"),
  ...modules("workarounds"),
];
for (const file of pageFiles.slice(1)) copy(join(web, file), file);
const html = readFileSync(join(web, "index.html"), "utf8");
const app = '<script type="module" src="page/app.mjs"></script>';
if (hooks === null) put("index.html", html);
else {
  if (!html.includes(app)) fail(`index.html does not load ${app}`);
  copy(hooks, "hooks.mjs");
  put("index.html", html.replace(app, '<script type="module" src="hooks.mjs"></script>\n' + app));
  pageFiles.push("hooks.mjs");
}
// The terminal's module, without the pointer to a source map the site does
// not carry.
put(
  "xterm/xterm.mjs",
  readFileSync(join(xterm, "lib", "xterm.mjs"), "utf8").replace(/\n\/\/# sourceMappingURL=.*\s*$/, "\n"),
);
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
  const wasmBinary = readFileSync(join(textDir, program + ".wasm"));
  const chunks = [];
  let reading = false;
  let timer;
  const late = new Promise((resolve) => (timer = setTimeout(() => resolve("no end within 10 s"), 10000)));
  const ended = play(
    make,
    { wasmBinary },
    {
      write: (bytes) => {
        if (!reading) chunks.push(Buffer.from(bytes));
      },
      read: () => {
        reading = true;
        return endOfInput;
      },
    },
  ).then(
    () => null,
    (error) => `could not start: ${error.message ?? error}`,
  );
  const trouble = await Promise.race([ended, late]);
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
    .map((row) =>
      row
        .replace(/[|_=*#~+\\/-]{2,}/g, " ")
        .replace(/^[\s|]+|[\s|]+$/g, "")
        .replace(/\s+/g, " "),
    )
    .filter(
      (row) => /[A-Za-z]{2,}/.test(row) && row.replace(/[^A-Za-z]/g, "").length >= row.replace(/\s/g, "").length / 2,
    )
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

// The page's icon, from the game's icons in icons/.
const icons = join(web, "..", "icons");
copy(join(icons, "kitsora-simulator.svg"), "icon.svg");
for (const size of [192, 512]) copy(join(icons, `kitsora-simulator-${size}.png`), `icon-${size}.png`);
// The app's name and description are the page's own.
const page = readFileSync(join(web, "index.html"), "utf8");
const name = page.match(/id="home">([^<]+)</)[1];
const description = page.match(/<meta\s+name="description"\s+content="([^"]+)"/)[1];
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
  readdirSync(dir).flatMap((name) =>
    statSync(join(dir, name)).isDirectory() ? files(join(dir, name)) : [join(dir, name)],
  );
const served = files(site)
  .map((path) => relative(site, path))
  .filter((name) => !name.endsWith("LICENSE"))
  .sort();
const hash = createHash("sha256");
for (const name of served) hash.update(name + "\0").update(readFileSync(join(site, name)));
const version = "kitsora-" + hash.digest("hex").slice(0, 16);
put(
  "sw.js",
  readFileSync(join(web, "sw.js"), "utf8")
    .replace('"VERSION"', JSON.stringify(version))
    .replace('["FILES"]', JSON.stringify(["./", ...served])),
);

// ------------------------------------------------------------- sizes

const size = (path) =>
  statSync(path).isDirectory()
    ? readdirSync(path).reduce((sum, f) => sum + size(join(path, f)), 0)
    : statSync(path).size;
const parts = [
  [
    "the page (HTML, script, style, list, icons, manifest, worker)",
    [...pageFiles, "releases.json", "icon.svg", "icon-192.png", "icon-512.png", "manifest.webmanifest", "sw.js"],
  ],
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
