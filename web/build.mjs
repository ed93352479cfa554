// Builds the static site: the page, the release list with a picture of each
// release's first screen, the DOS emulator (the emulators package) from
// web/node_modules, the DOS programs, the web builds of the programs, and the
// files that let the page install and play offline.
// With it the licences of the work of others that it ships (licences.html).
// Then it reports what each part of the site weighs.
//
// usage: node web/build.mjs [--test-hooks MODULE] [--web-zip] DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR
// --test-hooks adds MODULE to the site as hooks.mjs, run before the page's
// modules: a site for the page's tests, never one to publish.
// --web-zip makes SITE_DIR the web zip's folder: the site, with a README.TXT
// on how to serve it, and the page bundled as one classic script with each
// file it fetches as a script too (disk/), so that it plays as text opened
// from disk.
import { execFileSync } from "node:child_process";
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
import { basename, dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { endOfInput, play } from "./host.mjs";

const web = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const hooks = args[0] === "--test-hooks" ? resolve(args.splice(0, 2)[1]) : null;
const webZip = args[0] === "--web-zip" && args.splice(0, 1).length === 1;
const [dosDir, textDir, site] = args.map((p) => p && resolve(p));
if (!dosDir || !textDir || !site || args.length !== 3) {
  console.error("usage: node build.mjs [--test-hooks MODULE] [--web-zip] DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR");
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
if (!existsSync(join(emulators, "dist", "wdosbox.wasm")))
  fail(`no emulators package in ${emulators}: run npm ci in web/`);

rmSync(site, { recursive: true, force: true });
const folders = ["page", "workarounds", "emulators", "dos", "text", "titles"];
for (const dir of folders) mkdirSync(join(site, dir), { recursive: true });
const put = (name, contents) => writeFileSync(join(site, name), contents);
const copy = (from, name) => copyFileSync(from, join(site, name));

// The page: its HTML, style and modules, its screen for the plays as text and
// what it tells a screen reader and keeps of a play, and the module of the
// host contract that it shares with the node tools.
const modules = (dir) =>
  readdirSync(join(web, dir))
    .filter((name) => name.endsWith(".mjs"))
    .map((name) => `${dir}/${name}`);
const pageFiles = [
  "index.html",
  "style.css",
  "screen.css",
  "host.mjs",
  "screen.mjs",
  "announcer.mjs",
  "consoletext.mjs",
  "transcript.mjs",
  ...modules("page"),
  ...modules("workarounds"),
];
for (const file of pageFiles.slice(1)) copy(join(web, file), file);
// The page's modules that app.mjs imports, directly or not, are named in its
// head (modulepreload), so that the browser fetches them all at once, not
// one import after another; what a module imports only when it runs
// (import()) is left out.
function importedBy(file, found = new Set()) {
  const source = readFileSync(join(web, file), "utf8");
  for (const [, path] of source.matchAll(/^import\s(?:[^;]*?\sfrom\s)?"(\.{1,2}\/[^"]+)"/gm)) {
    const name = relative(web, resolve(web, dirname(file), path));
    if (!found.has(name)) importedBy(name, found.add(name));
  }
  return found;
}
const started = importedBy("page/app.mjs");
const preloads = [...started].map((name) => `    <link rel="modulepreload" href="${name}" />\n`);
// Each mode's module and what it imports besides, for first.mjs to fetch at
// once on a play's address.
const modeModules = Object.fromEntries(
  ["text", "dos"].map((mode) => [
    mode,
    [`page/${mode}.mjs`, ...importedBy(`page/${mode}.mjs`)].filter((name) => !started.has(name)),
  ]),
);
{
  const marker = "const modeModules = {};";
  const source = readFileSync(join(web, "page", "first.mjs"), "utf8");
  if (!source.includes(marker)) fail(`page/first.mjs has no "${marker}" for the modes' modules`);
  put("page/first.mjs", source.replace(marker, `const modeModules = ${JSON.stringify(modeModules)};`));
}
// The page's icon comes inside the page, as a data: address: a link to a
// file is fetched by the browser twice at once, as a favicon and as the
// page's icon, and now and then both reach the server. The file stays for
// the app's manifest and for offline play.
// The game's icons, in icons/.
const icons = join(web, "..", "icons");
const iconFile = join(icons, "kitsora-simulator.svg");
const iconLink = '<link rel="icon" href="icon.svg" type="image/svg+xml" />';
const iconData = "data:image/svg+xml," + encodeURIComponent(readFileSync(iconFile, "utf8").trim());
const html = readFileSync(join(web, "index.html"), "utf8")
  .replace("  </head>", preloads.join("") + "  </head>")
  .replace(iconLink, iconLink.replace("icon.svg", iconData));
if (!html.includes(iconData)) fail(`index.html has no ${iconLink}`);
const app = '<script type="module" src="page/app.mjs"></script>';
if (!html.includes(app)) fail(`index.html does not load ${app}`);
// The modules the page starts, in the order they run.
const starts = ["page/app.mjs"];
const first = '<script type="module" async src="page/first.mjs"></script>';
if (!html.includes(first)) fail(`index.html does not load ${first}`);
if (!html.includes('<ol id="releases"></ol>')) fail("index.html has no empty list of releases");
if (hooks !== null) {
  copy(hooks, "hooks.mjs");
  pageFiles.push("hooks.mjs");
  starts.unshift("hooks.mjs");
}
const tags = starts.map((src) => `<script type="module" src="${src}"></script>`).join("\n");
// The page with its list of releases, written once the list is made. The
// web zip's page starts its modules by a script (start.js), which runs them
// as one classic script when the page is opened from disk; a page on disk
// fetches nothing ahead (preload, modulepreload) and runs no module of its
// own, so it names none, and first.mjs runs there as a part of app.mjs.
function putPage(list) {
  const page = html.replace('<ol id="releases"></ol>', `<ol id="releases">\n${list}</ol>`);
  if (!webZip) put("index.html", page.replace(app, tags));
  else
    put(
      "index.html",
      page
        .replace(app, '<script src="start.js"></script>')
        .replace(/^ *<script type="module" async src="page\/first\.mjs"><\/script>\n/m, "")
        .replace(/^ *<link rel="(?:module)?preload" [^>]*>\n/gm, ""),
    );
}
// The emulator proper: its loader, the DOSBox worker script and its
// WebAssembly, and the licence they come under. The WebAssembly, more than
// half of the site, and the worker script are kept gzipped, a third and a
// quarter of their sizes: the page unpacks them itself, so that any server,
// compressing or not, sends them small.
copy(join(emulators, "dist", "emulators.js"), "emulators/emulators.js");
for (const file of ["wdosbox.js", "wdosbox.wasm"])
  put(`emulators/${file}.gz`, gzipSync(readFileSync(join(emulators, "dist", file)), { level: 9 }));
for (const program of everyProgram) {
  copy(join(dosDir, program.dos), `dos/${program.dos}`);
  copy(join(textDir, program.program + ".wasm"), `text/${program.program}.wasm`);
}
// One loader for every web build. A program's loader differs from another's
// only by the name of its WebAssembly, which the page hands it itself, and
// by the exports it wraps: each wrapper looks its export up by name when it
// is first called. The site takes the loader with the most wrappers, which
// loads every program, a wrapper of an export a program lacks being never
// called.
const wrapper =
  /var (\w+)=Module\["\1"\]=function\(\)\{return\(\1=Module\["\1"\]=Module\["asm"\]\["\1"\]\)\.apply\(null,arguments\)\};?/g;
const loaders = everyProgram.map((p) => {
  const script = readFileSync(join(textDir, p.program + ".js"), "utf8").replaceAll(
    `"${p.program}.wasm"`,
    '"program.wasm"',
  );
  return {
    program: p.program,
    script,
    wraps: [...script.matchAll(wrapper)].map((m) => m[1]),
    rest: script.replace(wrapper, ""),
  };
});
const loader = loaders.reduce((most, each) => (each.wraps.length > most.wraps.length ? each : most));
const odd = loaders.filter(
  (each) => each.rest !== loader.rest || each.wraps.some((name) => !loader.wraps.includes(name)),
);
if (odd.length > 0)
  fail(
    `the web builds' loaders differ by more than their exports: ${odd.map((each) => each.program).join(" ")} ` +
      `and ${loader.program} (build them anew: make webprograms)`,
  );
put("text/program.js", loader.script);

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

// The list in the page itself, so that it shows as soon as the page has
// come: for each release its name, the picture of its first screen, a line
// on what the player gets and one on how it differs, and a link to play it
// in each mode. The first picture is in view on any screen and comes at
// once; the others come as the list is scrolled to them, so that a page
// opened at a play's address, which hides the list, fetches none of them.
const attribute = (text) => xml(text).replace(/"/g, "&quot;");
const ways = [
  ["text", "Play as text"],
  ["dos", "Play in MS-DOS"],
];
putPage(
  listed
    .map((release, index) =>
      [
        `<li id="release-${release.id}">`,
        `<h3>${xml(release.name)}</h3>`,
        `<img src="${release.picture}" alt="${attribute(release.alt)}" width="640" height="400"` +
          `${index === 0 ? ' fetchpriority="high"' : ' loading="lazy"'} decoding="async" />`,
        `<p class="gets">${xml(release.gets)}</p>`,
        `<p class="differs">${xml(release.differs)}</p>`,
        `<p class="ways">`,
        ...ways.map(
          ([mode, words]) =>
            `<a href="#${mode}/${release.program}" id="${mode}-${release.id}" class="play"` +
            ` aria-label="${attribute(`${words}: ${release.name}`)}">${words}</a>`,
        ),
        `</p></li>\n`,
      ].join(""),
    )
    .join(""),
);

// ------------------------------------------------------------- licences

// The work of others that the site ships, with its licence: each package
// the page depends on (web/package.json), what of it the site carries and
// where its source is, and Emscripten's runtime in the web builds.
const shipped = {
  emulators: (about) =>
    `The MS-DOS emulator (emulators/): the emulators package of js-dos, whose wdosbox.wasm is DOSBox built ` +
    `as WebAssembly. The source of both, DOSBox as built there, is the package's repository at the tag ` +
    `of this version: ${about.source}/tree/v${about.version}`,
};
const licensed = Object.keys(JSON.parse(readFileSync(join(web, "package.json"), "utf8")).dependencies).map((name) => {
  if (!Object.hasOwn(shipped, name)) fail(`build.mjs does not say what the site ships of the package ${name}`);
  const dir = join(packages, ...name.split("/"));
  const about = JSON.parse(readFileSync(join(dir, "package.json"), "utf8"));
  const repository = about.repository?.url ?? about.repository;
  const source = repository.replace(/^git\+/, "").replace(/\.git$/, "");
  const entry = { name, version: about.version, licence: about.license, source };
  return { ...entry, what: shipped[name](entry), text: readFileSync(join(dir, "LICENSE"), "utf8") };
});
let emscripten;
try {
  emscripten = execFileSync("emcc", ["--version"], { encoding: "utf8" }).match(/\) (\d+\.\d+\.\d+)/)[1];
} catch {
  fail("no emcc to run: the licences name the Emscripten that built the web programs");
}
licensed.push({
  name: "Emscripten",
  version: emscripten,
  licence: "MIT or University of Illinois/NCSA",
  source: `https://github.com/emscripten-core/emscripten/tree/${emscripten}`,
  what:
    "The runtime of the web builds of the programs: the JavaScript that starts each (text/*.js), and " +
    "what it builds into their WebAssembly.",
  text: readFileSync(join(web, "licences", "emscripten.txt"), "utf8"),
});
const headOf = html.slice(0, html.indexOf("<title>"));
put(
  "licences.html",
  [
    headOf.replace(/\s*$/, ""),
    `    <title>Licences of what the Kitsora Simulator site ships</title>`,
    `    <link rel="stylesheet" href="style.css" />`,
    `  </head>`,
    `  <body>`,
    `    <main>`,
    `      <h1>Licences</h1>`,
    `      <p>Besides the game, the site and its web zip ship the work of others, each under its own licence:</p>`,
    `      <ul>`,
    ...licensed.map(
      (p, i) => `        <li><a href="#licence-${i}">${xml(p.name)} ${p.version}</a>: ${xml(p.licence)}</li>`,
    ),
    `      </ul>`,
    ...licensed.flatMap((p, i) => [
      `      <section id="licence-${i}">`,
      `        <h2>${xml(p.name)} ${p.version}</h2>`,
      `        <p>${xml(p.what)}</p>`,
      `        <p>Licence: ${xml(p.licence)}. Source: <a href="${p.source}">${xml(p.source)}</a></p>`,
      `        <pre>${xml(p.text.trimEnd())}</pre>`,
      `      </section>`,
    ]),
    `      <p><a href="./">Back to the game</a></p>`,
    `    </main>`,
    `  </body>`,
    `</html>`,
    "",
  ].join("\n"),
);

// ------------------------------------------------------------- from disk

// The web zip's folder plays as text opened from disk: its page starts by
// start.js, which there runs disk/page.js, the page's modules as one
// classic script after fromdisk.js, and each file the page fetches is a
// script in disk/ that fromdisk.js runs.
if (webZip) {
  put("start.js", readFileSync(join(web, "start.js"), "utf8").replace('["MODULES"]', JSON.stringify(starts)));
  put("README.TXT", readFileSync(join(web, "README.TXT"), "utf8").replaceAll("FOLDER", basename(site)));
  mkdirSync(join(site, "disk", "text"), { recursive: true });
  const hold = (name) =>
    put(
      `disk/${name}.js`,
      `kitsoraFile(${JSON.stringify(name)}, "${readFileSync(join(site, name)).toString("base64")}");\n`,
    );
  hold("releases.json");
  for (const program of everyProgram) hold(`text/${program.program}.wasm`);
  const { buildSync } = createRequire(import.meta.url)("esbuild");
  buildSync({
    stdin: { contents: starts.map((src) => `import "./${src}";`).join("\n"), resolveDir: site, sourcefile: "start.js" },
    absWorkingDir: site,
    bundle: true,
    format: "iife",
    charset: "utf8",
    banner: { js: readFileSync(join(web, "fromdisk.js"), "utf8") },
    outfile: join(site, "disk", "page.js"),
    logLevel: "error",
  });
}

// ------------------------------------------------------------- install and offline

// The page's icon, from the game's icons.
copy(iconFile, "icon.svg");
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
  // Not the licences, nor the web zip's README and what only a page opened
  // from disk runs.
  .filter((name) => !/LICENSE$|^licences\.html$|^README\.TXT$|^disk\//.test(name))
  .sort();
// Each file with a digest of its bytes, by which the worker knows this
// build's copy of it; the page is served at ./ too.
const digest = (name) =>
  createHash("sha256")
    .update(readFileSync(join(site, name)))
    .digest("hex")
    .slice(0, 16);
const digests = Object.fromEntries([["./", digest("index.html")], ...served.map((name) => [name, digest(name)])]);
const version = "kitsora-" + createHash("sha256").update(JSON.stringify(digests)).digest("hex").slice(0, 16);
put(
  "sw.js",
  readFileSync(join(web, "sw.js"), "utf8")
    .replace('"VERSION"', JSON.stringify(version))
    .replace('{ FILES: "" }', JSON.stringify(digests)),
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
  ["the DOS emulator (DOSBox)", ["emulators"]],
  ["the DOS programs", ["dos"]],
  ["the web builds' loader", ["text/program.js"]],
  ["the web builds' WebAssembly", everyProgram.map((p) => `text/${p.program}.wasm`)],
  ["the licences of the work of others", ["licences.html"]],
  ...(webZip ? [["the play from disk and README.TXT, in the web zip", ["start.js", "disk", "README.TXT"]]] : []),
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
console.log(`  ${kb(all)} ${kb(allPacked)}  in all`);
// What a first visit may come to fetch stays small: the site, less what only
// the web zip carries, and each program's WebAssembly have limits, and a
// build past one fails, saying so.
const limits = { site: 2200 * 1000, wasm: 64 * 1024 };
const zipOnly = webZip ? ["start.js", "disk", "README.TXT"].reduce((sum, name) => sum + size(join(site, name)), 0) : 0;
if (all - zipOnly > limits.site) fail(`the site is ${kb(all - zipOnly).trim()}, more than its limit of 2200 kB`);
for (const program of everyProgram) {
  const bytes = size(join(site, "text", program.program + ".wasm"));
  if (bytes > limits.wasm) fail(`text/${program.program}.wasm is ${bytes} bytes, more than its limit of 64 KB`);
}
