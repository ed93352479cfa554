// Builds the static site: the page, the release list, the DOSBox files of the
// emulators package and the DOS programs named in releases.json.
// usage: node web/build.mjs DOS_PROGRAM_DIR SITE_DIR
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const web = dirname(fileURLToPath(import.meta.url));
const [dosDir, site] = process.argv.slice(2);
if (!dosDir || !site) {
  console.error("usage: node build.mjs DOS_PROGRAM_DIR SITE_DIR");
  process.exit(2);
}

const { farewell, releases } = JSON.parse(readFileSync(join(web, "releases.json"), "utf8"));
const programs = [...releases.map((r) => r.dos), farewell.dos];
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

const size = (path) =>
  statSync(path).isDirectory() ? readdirSync(path).reduce((sum, f) => sum + size(join(path, f)), 0) : statSync(path).size;
console.log(`site in ${site}: ${releases.length} releases, ${(size(site) / 1024).toFixed(0)} KiB`);
