// The page's bundles (web/tools/bundles.mjs) on a small page of its own: a
// page that starts a module, with the test hooks run first, whose modules
// re-export (export … from), import an npm package, and load a mode's module
// when they run (import()), a `let` changed by the page and read by the
// mode. Its bundles, run in node as a page runs them, give the mode what the
// page changed (live bindings), the re-exported and the package's values;
// and a second build with one module changed names every file that it
// changes anew, and keeps the name of what it leaves as it was.
//
// usage: node bundles_test.mjs SOURCE_DIR
// Exits 77 (skipped) when the page's npm packages are not installed.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { after, test } from "node:test";

const [sourceDir] = process.argv.slice(2).map((p) => resolve(p));
if (!existsSync(join(sourceDir, "web", "node_modules", "esbuild"))) {
  console.log("skipped: no esbuild in web/node_modules (npm ci in web/)");
  process.exit(77);
}
const { bundle } = await import(join(sourceDir, "web", "tools", "bundles.mjs"));
const { Site, walk } = await import(join(sourceDir, "web", "tools", "files.mjs"));

const scratch = mkdtempSync(join(tmpdir(), "kitsora-bundles-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

// The page's sources, by their paths from the fixture's root (src/ standing
// for web/, hooks/ for tests/), `said` being what words.mjs says.
const sources = (said) => ({
  "src/page/app.mjs": [
    `import { step } from "./shared.mjs";`,
    `globalThis.fixture.ran.push("app");`,
    `globalThis.fixture.step = step;`,
    `globalThis.fixture.play = () => import("./mode.mjs");`,
    `globalThis.fixture.other = () => import("./other.mjs");`,
  ],
  "src/page/shared.mjs": [
    `export { said } from "./words.mjs";`,
    `export let count = 0;`,
    `export const step = () => count++;`,
  ],
  "src/page/words.mjs": [`export const said = ${JSON.stringify(said)};`],
  "src/page/mode.mjs": [
    `import { count, said } from "./shared.mjs";`,
    `import { greeting } from "kitsora-greeting";`,
    `export const look = () => ({ count, said, greeting });`,
  ],
  "src/page/other.mjs": [`export const other = "alone";`],
  "src/node_modules/kitsora-greeting/package.json": [
    JSON.stringify({ name: "kitsora-greeting", version: "1.0.0", type: "module", exports: "./index.mjs" }),
  ],
  "src/node_modules/kitsora-greeting/index.mjs": [`export const greeting = "from a package";`],
  // The hooks sit beside the page's index.html in the site: their imports
  // are read as from src/.
  "hooks/hooks.mjs": [`import { count } from "./page/shared.mjs";`, `globalThis.fixture.ran.push("hooks " + count);`],
});

// The page built from `sources(said)` into a folder of its own: its site's
// files (path: bytes), what bundle() gave, and the page's own bundle written
// beside them as page.mjs, where a page would hold it in its HTML.
async function build(name, said) {
  const root = join(scratch, name);
  for (const [path, lines] of Object.entries(sources(said))) {
    mkdirSync(dirname(join(root, path)), { recursive: true });
    writeFileSync(join(root, path), lines.join("\n") + "\n");
  }
  const site = new Site(join(root, "site"));
  const web = join(root, "src");
  const made = await bundle({
    site,
    web,
    hooks: join(root, "hooks", "hooks.mjs"),
    starts: ["page/app.mjs"],
    inPage: true,
  });
  const files = new Map(walk(site.root).map((path) => [path, readFileSync(site.path(path))]));
  writeFileSync(site.path("page.mjs"), made.page.code);
  return { ...made, files, entry: pathToFileURL(site.path("page.mjs")).href };
}

test("a re-export and an npm package are bundled, and the mode's bundle sees the page's live bindings", async () => {
  const { page, bundles, entry } = await build("a", "from words");
  const mode = bundles.get("page/mode.mjs");
  assert.match(mode.out, /^page\/mode-[A-Z0-9]{8}\.mjs$/, "the mode's bundle is named after its module, with a digest");
  const shared = mode.before.filter((chunk) => page.before.includes(chunk));
  assert.ok(
    shared.length > 0,
    `the page's bundle and the mode's import the chunks they share\n${JSON.stringify({ page, mode })}`,
  );
  globalThis.fixture = { ran: [] };
  await import(entry);
  assert.deepEqual(globalThis.fixture.ran, ["hooks 0", "app"], "the hooks run first, then the page's module");
  globalThis.fixture.step();
  globalThis.fixture.step();
  const { look } = await globalThis.fixture.play();
  assert.deepEqual(look(), { count: 2, said: "from words", greeting: "from a package" });
  globalThis.fixture.step();
  assert.equal(look().count, 3, "the mode reads the page's `let` as it stands");
});

test("a second build with one module changed never has other bytes at an address of the first", async () => {
  const first = await build("b", "from words");
  const second = await build("c", "changed");
  const clashes = [...second.files.keys()].filter(
    (path) => first.files.has(path) && !first.files.get(path).equals(second.files.get(path)),
  );
  assert.deepEqual(clashes, [], "no address holds other bytes in the second build");
  assert.notEqual(second.bundles.get("page/mode.mjs").out, first.bundles.get("page/mode.mjs").out);
  assert.equal(
    second.bundles.get("page/other.mjs").out,
    first.bundles.get("page/other.mjs").out,
    "a bundle that the change leaves as it was keeps its name",
  );
});
