// Each workaround of a package's internals (web/workarounds/NAME-VERSION.mjs)
// is written for one version of its package: that version is the one pinned
// and installed, and the installed code still does what the workaround
// assumes of it. A new version fails here until its workaround is checked
// and renamed.
//
// usage: node workarounds_test.mjs SOURCE_DIR
// Exits 77 (skipped) when the page's npm packages are not installed.
import assert from "node:assert/strict";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { test } from "node:test";

const [sourceDir] = process.argv.slice(2).map((p) => resolve(p));
const web = join(sourceDir, "web");
const modules = join(web, "node_modules");
if (!existsSync(join(modules, ".package-lock.json"))) {
  console.log("skipped: the page's npm packages are not installed (npm ci in web/)");
  process.exit(77);
}
const json = (path) => JSON.parse(readFileSync(path, "utf8"));
const pinned = json(join(web, "package.json")).dependencies;
const source = (pkg, file) => readFileSync(join(modules, pkg, file), "utf8");

// What each workaround assumes of its package's code, by the package.
const packages = {
  emulators: {
    name: "emulators",
    assumed() {
      const code = source("emulators", "dist/emulators.js");
      assert.match(code, /globals="undefined"==typeof window\?\{\}:window/, "its globals are the window");
      assert.match(code, /globals\.compiled\|\|\(this\.globals\.compiled=\{\}\)/, "it makes window.compiled");
      const cached = code.match(
        /if\(void 0!==(\w)\.host\.globals\.compiled\[(\w)\]\)return \1\.host\.globals\.compiled\[\2\]/g,
      );
      assert.ok(cached?.length >= 1, "a module in the cache is taken as it is");
      assert.match(
        code,
        /dosbox\(\)\{return void 0!==this\.dosboxPromise\|\|\(this\.dosboxPromise=this\.loadModule\([^)]*,"WDOSBOX"\)\)/,
        "DOSBox is cached as WDOSBOX",
      );
      assert.match(code, /"wc-install",\{module:\w\.wasmModule/, "the worker gets the entry's wasmModule");
      assert.match(
        code,
        /pathPrefix="";pathSuffix="";[^;]*;wdosboxJs="wdosbox\.js"/,
        "the worker's script is wdosboxJs",
      );
      assert.match(
        code,
        /async dosboxWorker\(\w,\w\)\{[^}]*dosWorker\)\(this\.pathPrefix\+this\.wdosboxJs\+this\.pathSuffix,/,
        "the worker's script is fetched from pathPrefix + wdosboxJs, read when a play starts",
      );
      assert.match(
        code,
        /dosWorker=async function\((\w),[^)]*\)\{[^}]*const (\w)=await fetch\(\1\);[^}]*const (\w)=URL\.createObjectURL\(await \2\.blob\(\)\),\w=new Worker\(\3\)/,
        "the worker starts from a blob of what that fetch gives",
      );
    },
  },
};

const workarounds = readdirSync(join(web, "workarounds")).filter((file) => file.endsWith(".mjs"));
test("every workaround names a package this test knows", () => {
  assert.ok(workarounds.length > 0);
  for (const file of workarounds) assert.ok(file.replace(/-[\d.]+\.mjs$/, "") in packages, file);
});

for (const file of workarounds) {
  const [, short, version] = file.match(/^(.+)-([\d.]+)\.mjs$/) ?? [];
  const pkg = packages[short];
  if (pkg === undefined) continue;
  test(`${file}: ${pkg.name} is pinned and installed at ${version}`, () => {
    assert.equal(pinned[pkg.name], version);
    assert.equal(json(join(modules, pkg.name, "package.json")).version, version);
  });
  test(`${file}: ${pkg.name}'s code does what the workaround assumes`, () => pkg.assumed());
}
