// Builds the static site, stage after stage (`stages`, each a module here):
// the programs and the DOS emulator (the emulators package) from
// web/node_modules, the release list's pictures, the page with the list (its
// modules bundled and minified, with their source maps),
// the licences of the work of others that it ships (licences.html), the
// web zip's play from disk, and the files that let the page install and
// play offline. Then it reports what each part of the site weighs.
//
// usage: node web/tools/build.mjs [--test-hooks MODULE] [--web-zip] DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR
// --test-hooks adds MODULE to the page's own bundle, run before the page's
// modules, its imports read as from web/: a site for the page's tests,
// never one to publish.
// --web-zip makes SITE_DIR the web zip's folder: the site, with a README.TXT
// on how to serve it, and the page bundled as one classic script with each
// file it fetches as a script too (disk/), so that it plays as text opened
// from disk.
import { existsSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { Site, fail, walk } from "./files.mjs";
import * as fromDisk from "./fromdisk.mjs";
import * as licences from "./licences.mjs";
import * as offline from "./offline.mjs";
import * as page from "./page.mjs";
import * as pictures from "./pictures.mjs";
import * as programs from "./programs.mjs";
import * as sizes from "./sizes.mjs";

// In this order: each stage takes what those before it have made.
const stages = [programs, pictures, page, licences, fromDisk, offline, sizes];

const web = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const args = process.argv.slice(2);
const hooks = args[0] === "--test-hooks" ? resolve(args.splice(0, 2)[1]) : null;
const webZip = args[0] === "--web-zip" && args.splice(0, 1).length === 1;
const [dosDir, textDir, siteDir] = args.map((p) => p && resolve(p));
if (!dosDir || !textDir || !siteDir || args.length !== 3) {
  console.error(
    "usage: node web/tools/build.mjs [--test-hooks MODULE] [--web-zip] DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR",
  );
  process.exit(2);
}

const catalogue = JSON.parse(readFileSync(join(web, "releases.json"), "utf8"));
const everyProgram = [...catalogue.releases, catalogue.farewell];
const missing = [
  ...everyProgram.map((p) => join(dosDir, p.dos)),
  ...everyProgram.map((p) => join(textDir, p.program + ".wasm")),
].filter((path) => !existsSync(path));
if (missing.length > 0) fail(`missing programs:\n  ${missing.join("\n  ")}`);
const emulators = join(web, "node_modules", "emulators");
if (!existsSync(join(emulators, "dist", "wdosbox.wasm")))
  fail(`no emulators package in ${emulators}: run npm ci in web/`);

// No module of the web's imports, itself or through others, one that
// imports it.
const modules = ["lib", "page", "tools", "workarounds"].flatMap((dir) =>
  walk(join(web, dir))
    .filter((name) => name.endsWith(".mjs"))
    .map((name) => `${dir}/${name}`),
);
const circle = importCircle(modules);
if (circle !== null) fail(`an import circle: ${circle.join(" -> ")}`);

rmSync(siteDir, { recursive: true, force: true });
const build = { web, site: new Site(siteDir), dosDir, textDir, hooks, webZip, catalogue, everyProgram };
for (const stage of stages) await stage.run(build);

// The first import circle among `modules` (paths from web/) and what they
// import, before they run or when they run (a module that imports, itself
// or through others, a module that imports it): the modules around it, the
// first named again at the end, or null. The imports are esbuild's, as it
// bundles the modules (its metafile), node's own modules and the npm
// packages left out.
function importCircle(modules) {
  const { metafile } = createRequire(import.meta.url)("esbuild").buildSync({
    entryPoints: modules,
    absWorkingDir: web,
    bundle: true,
    platform: "node",
    format: "esm",
    packages: "external",
    write: false,
    metafile: true,
    outdir: "out",
    logLevel: "silent",
  });
  const importsOf = (path) => metafile.inputs[path].imports.filter((to) => !to.external).map((to) => to.path);
  const done = new Set();
  const visit = (path, trail) => {
    if (trail.includes(path)) return [...trail.slice(trail.indexOf(path)), path];
    if (done.has(path)) return null;
    for (const name of importsOf(path)) {
      const circle = visit(name, [...trail, path]);
      if (circle !== null) return circle;
    }
    done.add(path);
    return null;
  };
  for (const path of modules) {
    const circle = visit(path, []);
    if (circle !== null) return circle;
  }
  return null;
}
