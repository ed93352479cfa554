// The licences of the work of others that the site ships (licences.html):
// each package the page depends on (web/package.json), what of it the site
// carries and where its source is, and Emscripten's runtime in the web
// builds.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fail, xml } from "./files.mjs";

// What the site carries of each package the page depends on.
const shipped = {
  emulators: (about) =>
    `The MS-DOS emulator (emulators/): the emulators package of js-dos, whose wdosbox.wasm is DOSBox built ` +
    `as WebAssembly. The source of both, DOSBox as built there, is the package's repository at the tag ` +
    `of this version: ${about.source}/tree/v${about.version}`,
};

export function run({ site, web, template, styleFiles }) {
  const packages = join(web, "node_modules");
  const json = (path) => JSON.parse(readFileSync(path, "utf8"));
  const licensed = Object.keys(json(join(web, "package.json")).dependencies).map((name) => {
    if (!Object.hasOwn(shipped, name)) fail(`licences.mjs does not say what the site ships of the package ${name}`);
    const dir = join(packages, ...name.split("/"));
    const about = json(join(dir, "package.json"));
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
  // The page's own head, up to its title.
  const head = template.slice(0, template.indexOf("<title>"));
  site.put(
    "licences",
    "licences.html",
    [
      head.replace(/\s*$/, ""),
      `    <title>Licences of what the Kitsora Simulator site ships</title>`,
      `    <link rel="stylesheet" href="${styleFiles.get("page/style.css")}" />`,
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
}
