// What each mode of the page loads (web/page/modes.mjs), as the starts of
// the paths of a built site: its bundle (page/NAME-HASH.mjs, named after its
// module), the chunks that bundle imports besides those that the page's own
// bundle (the module in index.html) imports, and the folders of what its
// plays load. For the first-visit scenarios and the page's benchmark, which
// check that the list loads none of it, and a play as text nothing that
// only MS-DOS mode loads. What a module of the site imports is read from
// esbuild's graph of the built site (its metafile).
import { readFileSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { modes } from "../../web/page/modes.mjs";

const esbuild = createRequire(new URL("../../web/package.json", import.meta.url))("esbuild");

// The paths of the site that a module imports before it runs, directly or
// not: the module at the site's path `path`, or the page's own module, its
// text given as `contents`.
function importsOf(siteDir, { path, contents }) {
  const { metafile } = esbuild.buildSync({
    ...(path === undefined
      ? { stdin: { contents, resolveDir: siteDir, sourcefile: "index.html" } }
      : { entryPoints: [path] }),
    absWorkingDir: siteDir,
    bundle: true,
    write: false,
    metafile: true,
    format: "esm",
    outdir: "out",
    logLevel: "silent",
  });
  const found = new Set();
  const visit = (from) => {
    for (const { path, kind } of metafile.inputs[from].imports)
      if (kind === "import-statement" && !found.has(path)) {
        found.add(path);
        visit(path);
      }
  };
  visit(path ?? "index.html");
  return [...found];
}

// { id: [path start, …] } for each mode, each start with its leading "/".
export async function modeLoads(siteDir) {
  const [, contents] = readFileSync(join(siteDir, "index.html"), "utf8").match(
    /<script type="module">([^]*?)<\/script>/,
  );
  const page = importsOf(siteDir, { contents });
  const bundles = readdirSync(join(siteDir, "page"));
  return Object.fromEntries(
    modes.map((mode) => {
      const name = new RegExp(`^${mode.module.replace(/\.mjs$/, "")}-[A-Z0-9]+\\.mjs$`);
      const file = bundles.find((each) => name.test(each));
      if (file === undefined) throw new Error(`no bundle of ${mode.module} in ${join(siteDir, "page")}`);
      const bundle = `page/${file}`;
      const besides = importsOf(siteDir, { path: bundle }).filter((path) => !page.includes(path));
      return [mode.id, [bundle, ...besides, ...mode.loads].map((path) => "/" + path)];
    }),
  );
}

// What mode `id` loads that no other mode does.
export const loadsAlone = (loads, id) =>
  loads[id].filter((path) => Object.entries(loads).every(([other, its]) => other === id || !its.includes(path)));

// The paths among `paths` that start with one of `starts`.
export const among = (paths, starts) => paths.filter((path) => starts.some((start) => path.startsWith(start)));
