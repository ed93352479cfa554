// Builds the static site: the page, the release list, the DOSBox files of the
// emulators package, the DOS programs named in releases.json and, given the
// folder of the web builds, their modules (text/PROGRAM.js and .wasm).
// usage: node web/build.mjs DOS_PROGRAM_DIR [WEB_PROGRAM_DIR] SITE_DIR
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const web = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const [dosDir, webDir, site] = args.length === 2 ? [args[0], null, args[1]] : args;
if (!dosDir || !site) {
  console.error("usage: node build.mjs DOS_PROGRAM_DIR [WEB_PROGRAM_DIR] SITE_DIR");
  process.exit(2);
}
const modules = webDir && existsSync(webDir) ? readdirSync(webDir).filter((f) => /\.(js|wasm)$/.test(f)) : [];
if (webDir && modules.length === 0) {
  console.error(`no web programs in ${webDir}`);
  process.exit(1);
}

const { farewell, releases } = JSON.parse(readFileSync(join(web, "releases.json"), "utf8"));
const programs = [...releases.map((r) => r.program), farewell];
const missing = programs.filter((p) => !existsSync(join(dosDir, p)));
if (missing.length > 0) {
  console.error(`missing DOS programs in ${dosDir}: ${missing.join(" ")}`);
  process.exit(1);
}

// The emulator proper: its loader, the DOSBox worker script and its
// WebAssembly, and the licence they come under.
const emulators = join(web, "node_modules", "emulators");
if (!existsSync(join(emulators, "dist", "wdosbox.wasm"))) {
  console.error(`no emulators package in ${emulators}: run npm ci in web/`);
  process.exit(1);
}

rmSync(site, { recursive: true, force: true });
mkdirSync(join(site, "emulators"), { recursive: true });
mkdirSync(join(site, "dos"), { recursive: true });
for (const file of ["index.html", "app.js", "style.css", "releases.json"]) copyFileSync(join(web, file), join(site, file));
for (const file of ["emulators.js", "wdosbox.js", "wdosbox.wasm"])
  copyFileSync(join(emulators, "dist", file), join(site, "emulators", file));
copyFileSync(join(emulators, "LICENSE"), join(site, "emulators", "LICENSE"));
for (const program of programs) copyFileSync(join(dosDir, program), join(site, "dos", program));
if (modules.length > 0) {
  mkdirSync(join(site, "text"), { recursive: true });
  for (const file of modules) copyFileSync(join(webDir, file), join(site, "text", file));
}

const size = (path) =>
  statSync(path).isDirectory() ? readdirSync(path).reduce((sum, f) => sum + size(join(path, f)), 0) : statSync(path).size;
console.log(`site in ${site}: ${releases.length} releases, ${(size(site) / 1024).toFixed(0)} KiB`);
