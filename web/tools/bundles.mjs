// The page's modules bundled and minified by esbuild with code splitting
// (format esm, splitting), each bundle with its source map: the page's own
// bundle, the modules that index.html starts and all that they import, with
// the test hooks, where there are, run first; and one bundle for each
// module that the page imports only when it runs (import(): a mode's module,
// the emulator's workaround), named after that module in its folder. What
// two or more bundles import is in chunks of its own (page/chunk-HASH.mjs),
// which they import. The imports between them are ES modules' own, with
// their live bindings, and esbuild's graph of the modules (its metafile)
// says what each bundle imports before it runs: whatever esbuild bundles,
// paths and npm packages, re-exports too.
//
// Every bundle and chunk is named with a digest of its bytes (esbuild's
// [hash], as page/text-HASH.mjs), so that two builds never have different
// bytes at one address: a browser keeps a script by its address in its
// memory cache, and hands it to a later page without asking the server or
// the service worker while it deems it fresh, which for a file sent with a
// Last-Modified and no Cache-Control (as python3 -m http.server sends it) is
// a tenth of the file's age.
import { createRequire } from "node:module";
import { relative, resolve, sep } from "node:path";
import { fail } from "./files.mjs";

const esbuild = createRequire(import.meta.url)("esbuild");

// Each bundle and chunk starts with V8's compile hint: nearly all of it runs
// as soon as it comes, so the browser compiles all of it beside the
// download, off the page's thread, instead of each function on the page's
// thread when it is first called.
const eagerly = "//# allFunctionsCalledOnLoad";

// Bundles the modules `starts` (paths from `web`, in the order the page
// starts them) and what they import into the site, the test hooks
// (`hooks`, a file whose imports are read as from web/, or null) before
// them. The page's own bundle is named after the last of `starts` and put
// at the site's root, where the page is: `inPage`, it is given back and not
// written, for the page to hold in its HTML. Gives
//   page     the page's own bundle: { out, code (inPage, else null), before }
//   bundles  the others by the module each is named after (page/text.mjs):
//            { out, before }
// `out` being a bundle's path in the site and `before` the chunks it imports
// before it runs, directly or not, each before those it imports.
export async function bundle({ site, web, hooks, starts, inPage }) {
  // The site's files are written as if the site were beside web/, so that
  // each source map names its modules from there (../web/page/app.mjs), and
  // each name's digest is the same wherever the site is built.
  const root = resolve(web, "..");
  const entry = {
    name: "kitsora-page",
    setup(build) {
      build.onResolve({ filter: /^kitsora:page$/ }, () => ({ path: "page", namespace: "kitsora" }));
      build.onLoad({ filter: /.*/, namespace: "kitsora" }, () => ({
        contents: [...(hooks === null ? [] : [relative(web, hooks).split(sep).join("/")]), ...starts]
          .map((path) => `import ${JSON.stringify(path.startsWith(".") ? path : `./${path}`)};`)
          .join("\n"),
        resolveDir: web,
        loader: "js",
      }));
      if (hooks !== null)
        build.onResolve({ filter: /^\.\.?\// }, (args) =>
          args.importer === hooks ? { path: resolve(web, args.path) } : undefined,
        );
    },
  };
  const options = {
    absWorkingDir: web,
    bundle: true,
    splitting: true,
    format: "esm",
    outdir: root,
    write: false,
    metafile: true,
    logLevel: "silent",
    plugins: [entry],
  };
  const failed = (error) => fail(`bundling the page's modules: ${error.message}`);
  // The modules that the page imports when it runs, from esbuild's graph.
  const graph = await esbuild.build({ ...options, entryPoints: ["kitsora:page"] }).catch(failed);
  const later = [
    ...new Set(
      Object.values(graph.metafile.inputs).flatMap(({ imports }) =>
        imports.filter((to) => to.kind === "dynamic-import").map((to) => to.path),
      ),
    ),
  ];
  const name = starts
    .at(-1)
    .replace(/^.*\//, "")
    .replace(/\.mjs$/, "");
  const result = await esbuild
    .build({
      ...options,
      entryPoints: [{ in: "kitsora:page", out: name }, ...later],
      outbase: web,
      entryNames: "[dir]/[name]-[hash]",
      chunkNames: "page/[name]-[hash]",
      outExtension: { ".js": ".mjs" },
      minify: true,
      sourcemap: true,
      charset: "utf8",
      banner: { js: eagerly },
    })
    .catch(failed);

  const inSite = (path) => relative(root, resolve(web, path)).split(sep).join("/");
  const outputs = new Map(
    Object.entries(result.metafile.outputs)
      .filter(([path]) => path.endsWith(".mjs"))
      .map(([path, output]) => [inSite(path), output]),
  );
  const before = (out) => {
    const found = [];
    const visit = (path) => {
      for (const to of outputs.get(path).imports)
        if (to.kind === "import-statement" && !found.includes(inSite(to.path))) {
          found.push(inSite(to.path));
          visit(inSite(to.path));
        }
    };
    visit(out);
    return found;
  };
  const outOf = (module) => [...outputs].find(([, output]) => output.entryPoint === module)[0];

  const page = { out: outOf("kitsora:page"), code: null };
  for (const file of result.outputFiles) {
    const path = relative(root, file.path).split(sep).join("/");
    if (path.endsWith(".map")) site.put("maps", path, file.contents);
    else if (inPage && path === page.out) {
      page.code = file.text;
      if (/<\/script|<!--/i.test(page.code)) fail(`${page.out} holds what would end the page's <script> early`);
    } else site.put("page", path, file.contents);
  }
  return {
    page: { ...page, before: before(page.out) },
    bundles: new Map(later.map((module) => [module, { out: outOf(module), before: before(outOf(module)) }])),
  };
}
