// The page: its modules bundled and minified (esbuild), each bundle with its
// source map, the page's own in the page itself; its style, minified, in the
// page itself, and for the licences' page as a file; what it reads of each
// release, in the page too; and its HTML, index.html with the list of
// releases written in and the page's first script, which shows the list or
// the player at once and, on a play's address, fetches ahead what the play
// fetches first.
import { createHash } from "node:crypto";
import { existsSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, posix, relative, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { fail, fill, xml } from "./files.mjs";
import { importsOf } from "./graph.mjs";

const esbuild = createRequire(import.meta.url)("esbuild");

// A module that the page starts: a line of index.html.
const moduleTag = /^ *<script type="module"(?: async)? src="([^"]+)"><\/script>\n/gm;
// The page's style: lines of index.html.
const styleTag = /^ *<link rel="stylesheet" href="([^"]+)" \/>\n/gm;
// The page's icon comes inside the page, as a data: address: a link to a
// file is fetched by the browser twice at once, as a favicon and as the
// page's icon, and now and then both reach the server. Inside the page it is
// the small PNG, which the browser only decodes: an SVG icon is drawn as a
// document of its own, on the page's thread, once the page has loaded,
// which is just when a play starts. The SVG file stays for the app's
// manifest and for offline play (offline.mjs).
const iconLink = '<link rel="icon" href="icon.svg" type="image/svg+xml" />';
export const iconFile = (web) => join(web, "..", "icons", "kitsora-simulator.svg");
const tabIcon = (web) => join(web, "..", "icons", "kitsora-simulator-32.png");

export async function run(build) {
  const { site, web, hooks, webZip, listed, catalogue } = build;

  // The modes (page/modes.mjs), each of which imports its own module.
  const { modes } = await import(pathToFileURL(join(web, "page", "modes.mjs")));
  for (const mode of modes)
    if (String(mode.load) !== `() => import("./${mode.module}")`)
      fail(`page/modes.mjs: the mode ${mode.id} loads ${mode.load}, not its module ${mode.module}`);

  // The modules that index.html starts, in the order it names them, and
  // the test hooks, if any, before them: the page's bundle.
  const template = readFileSync(join(web, "index.html"), "utf8");
  const tags = [...template.matchAll(moduleTag)];
  if (tags.length === 0) fail("index.html starts no module");
  const started = tags.map(([, src]) => src);
  const bundles = bundlesOf(web, started, hooks, modes);
  // The page's own bundle is in the page, except in the web zip's, which
  // runs it as a classic script.
  const [page] = bundles;
  const [pageCode] = await Promise.all(
    bundles.map((bundle) => write(site, web, hooks, bundles, bundle, !webZip && bundle === page)),
  );

  // Its style, minified: in the page, and each file for the licences' page.
  const styles = [...template.matchAll(styleTag)];
  const style = styles
    .map(([, href]) => {
      const { code } = esbuild.transformSync(readFileSync(join(web, href), "utf8"), {
        loader: "css",
        minify: true,
        charset: "utf8",
      });
      site.put("page", href, code);
      return code.trim();
    })
    .join("")
    .concat(openingStyle);

  // The list of releases that the page reads, in the page itself: each
  // release's id, name and programs, and the farewell's programs. The list
  // in the page has the rest.
  const releases = listed.map(({ id, name, program, dos }) => ({ id, name, program, dos }));
  const known = JSON.stringify({ farewell: catalogue.farewell, releases }).replace(/</g, "\\u003c");

  // The page's first scripts: one in its head, run before any of the body
  // has come, and one after the body, run as soon as the page has come. What
  // a page on disk fetches nothing ahead.
  const { files } = await import(pathToFileURL(join(web, "page", "loading.mjs")));
  const ahead = webZip ? { first: {}, each: {} } : aheadOf(modes, { files }, listed, catalogue.farewell, bundles);
  const ids = JSON.stringify(modes.map((mode) => mode.id).join("|"));
  const minified = (code) => esbuild.transformSync(code, { minify: true }).code.trim();
  const opening = minified(`(${openingSight})(${ids}, ${JSON.stringify(ahead)});`);
  const first = minified(`(${firstSight})(${ids});`);
  const hash = (text) => `'sha256-${createHash("sha256").update(text).digest("base64")}'`;
  // The emulator's loader, which the page runs unpacked (programs.mjs).
  const emulatorsScript = readFileSync(join(web, "node_modules", "emulators", "dist", "emulators.js"), "utf8");

  // The page with its list of releases, its style and its scripts. The web
  // zip's page starts its bundle by a script (start.js, see fromdisk.mjs),
  // which runs it as one classic script when the page is opened from disk;
  // a page on disk runs no module of its own, and its head's script fetches
  // nothing ahead (its `ahead` is empty).
  const script = (tag) =>
    indent(tag) +
    `<script type="application/json" id="catalogue">${known}</script>\n` +
    indent(tag) +
    `<script>${first}</script>\n` +
    indent(tag) +
    (webZip
      ? `<script src="start.js" data-modules="${page.out}"></script>\n`
      : `<script type="module">${pageCode}</script>\n`);
  // The head's script runs as soon as the page's policy is read, ahead of
  // its title, icon and style: the browser asks for what the script names
  // once its parser has come to it, and at CPU x4 the style alone held the
  // requests back by some 80 ms. The page's own bundle comes with the page,
  // at the end of its body: a play's address fetches only its mode's bundle
  // and its programs, in the one round trip after the page, and the page's
  // bundle starts the play while they come.
  const openingTag = `    <script>${opening}</script>\n    <title>`;
  const iconData = "data:image/png;base64," + readFileSync(tabIcon(web)).toString("base64");
  site.put(
    "page",
    "index.html",
    fill("index.html", template, [
      [
        "script-src 'self'",
        `script-src 'self' ${[opening, first, ...(webZip ? [] : [pageCode]), emulatorsScript].map(hash).join(" ")}`,
      ],
      ["style-src 'self'", `style-src 'self' ${hash(style)}`],
      ...styles.map(([tag], i) => [tag, i === 0 ? `${indent(tag)}<style>${style}</style>\n` : ""]),
      ['<section id="list" hidden>', '<section id="list">'],
      ["    <title>", openingTag],
      [iconLink, `<link rel="icon" href="${iconData}" type="image/png" sizes="32x32" />`],
      ['<ol id="releases"></ol>', `<ol id="releases">\n${listOf(listed, modes)}</ol>`],
      ...tags.map(([tag], i) => [tag, i === 0 ? script(tag) : ""]),
    ]),
  );
  Object.assign(build, { template, starts: [page.out], modes });
}

const indent = (tag) => tag.match(/^ */)[0];

// The page's first scripts. The list is not hidden in the page, so that it
// shows as the page comes, with no script to wait for; on a play's
// address (#MODE/PROGRAM, MODE one of `ids`) the script in its head,
// openingSight(), marks the page's root as opening a play before any of the
// body has come, and the rule `openingStyle` keeps the introduction, the
// list and the links below them out of sight meanwhile. On the address of a
// play of a release it also names ahead what the play fetches first
// (`ahead`: what every play in the mode fetches, and what a play of the
// release fetches besides), so that all of it comes at once, with the page
// and its own bundle. Once the body has come, firstSight() shows the player
// with the way back on a play's address, else the list with its
// introduction, as first.mjs's showPlayer() does, and drops the mark.
// Without scripts the list, whose links play nothing then, stays out of
// sight, and the page says that it needs JavaScript.
const openingStyle = ".opening-play :is(#intro,#list,footer){display:none}@media (scripting:none){#list{display:none}}";
function openingSight(ids, ahead) {
  const [address, id] = location.hash.match(new RegExp(`^#(${ids})/.+$`)) ?? [];
  if (id === undefined) return;
  document.documentElement.classList.add("opening-play");
  const each = ahead.each[address.slice(1)];
  if (each === undefined) return;
  for (const [how, href] of [...ahead.first[id], ...each]) {
    const link = document.createElement("link");
    link.rel = how === "module" ? "modulepreload" : "preload";
    if (how !== "module") link.as = how;
    if (how === "fetch") link.crossOrigin = "anonymous";
    link.href = href;
    document.head.append(link);
  }
}
function firstSight(ids) {
  const play = new RegExp(`^#(${ids})/.+$`).test(location.hash);
  for (const [name, shown] of [
    ["player", play],
    ["back", play],
    ["intro", !play],
    ["list", !play],
  ])
    document.getElementById(name).hidden = !shown;
  document.documentElement.classList.remove("opening-play");
}

// What a play's address fetches ahead, for openingSight(): for each mode what
// all its plays fetch first (`first`), its bundle and the files its `ahead`
// names for every release; and for each play's address
// (`each`, MODE/PROGRAM) the files it fetches besides.
function aheadOf(modes, loading, listed, farewell, bundles) {
  const first = {};
  const each = {};
  for (const mode of modes) {
    const { out } = bundles.find((bundle) => bundle.mode === mode);
    const playOf = (release) =>
      [["module", out], ...mode.ahead(loading, release, farewell)].filter(
        (file, i, all) => all.findIndex((other) => other.join(" ") === file.join(" ")) === i,
      );
    const plays = listed.map(playOf);
    const shared = (file) => plays.every((play) => play.some((other) => other.join(" ") === file.join(" ")));
    first[mode.id] = plays[0].filter(shared);
    listed.forEach((release, i) => (each[`${mode.id}/${release.program}`] = plays[i].filter((file) => !shared(file))));
  }
  return { first, each };
}

// The page's modules in bundles: the page's own, which it starts with (the
// modules that index.html starts and all that they import, what every play
// imports when it starts, and what the modes share), and one for each mode
// (its module, with what only it imports, and the modules its plays import
// when they run from its folders, modes.mjs's `loads`). Each is a list of
// module paths from web/, with the bundle's path in the site (`out`): the
// page's is named after the last module that the page starts, a mode's after
// its module. The test hooks (`hooks`), where there are, come first in the
// page's own, their imports read as from web/.
function bundlesOf(web, started, hooks, modes) {
  const hooksPath = "hooks.mjs";
  const imports = (path) => importsOf(web, path, path === hooksPath ? hooks : join(web, path));
  const closure = (roots) => {
    const found = new Set();
    const visit = (path) => {
      if (found.has(path)) return;
      found.add(path);
      for (const name of imports(path).static) visit(name);
    };
    for (const path of roots) visit(path);
    return found;
  };
  const modeOf = (path) =>
    modes.find((mode) => path === `page/${mode.module}` || mode.loads.some((folder) => path.startsWith(folder)));
  const roots = [...(hooks === null ? [] : [hooksPath]), ...started];
  const page = closure(roots);
  const own = new Map(modes.map((mode) => [mode, new Set()]));
  for (let size = -1; size !== page.size + [...own.values()].reduce((n, set) => n + set.size, 0);) {
    size = page.size + [...own.values()].reduce((n, set) => n + set.size, 0);
    const dynamic = [page, ...own.values()].flatMap((set) => [...set].flatMap((path) => imports(path).dynamic));
    for (const path of dynamic) if (modeOf(path) === undefined) for (const name of closure([path])) page.add(name);
    for (const mode of modes) {
      const its = closure([`page/${mode.module}`, ...dynamic.filter((path) => modeOf(path) === mode)]);
      own.set(mode, new Set([...its].filter((path) => !page.has(path))));
    }
    for (const mode of modes)
      for (const path of own.get(mode))
        if (modes.some((other) => other !== mode && own.get(other).has(path)))
          for (const name of closure([path])) page.add(name);
  }
  return [
    { out: started.at(-1), modules: [...page], roots },
    ...modes.map((mode) => ({ out: `page/${mode.module}`, mode, modules: [...own.get(mode)], roots: [] })),
  ];
}

// Writes a bundle, minified, and its source map. The page's own runs its
// roots, in order, after it has handed the modes' bundles what they import
// of it: each such module's exports, by its path, in the page's one hand-over
// (`handOver`, a property of the window), as a module in the page's own
// HTML has no address to import from. A mode's bundle takes each of them
// from there, when it is run, and exports its own module. The source map
// names each module by its path in the sources, from where the site's root
// would be. Each bundle starts with V8's compile hint (`eagerly`): nearly
// all of it runs as soon as it comes, so the browser compiles all of it
// beside the download, off the page's thread, instead of each function on
// the page's thread when it is first called. `inPage`: the page's own
// bundle is in its HTML (it is given back, not written), so that its
// addresses go from the site's root, not from its folder.
const eagerly = "//# allFunctionsCalledOnLoad";
// The names that a module exports.
const exportsOf = (file) => {
  const { metafile } = esbuild.buildSync({
    entryPoints: [file],
    write: false,
    metafile: true,
    format: "esm",
    outdir: ".",
  });
  return Object.values(metafile.outputs).flatMap((output) => output.exports);
};
const handOver = "kitsoraPage";
async function write(site, web, hooks, bundles, bundle, inPage) {
  const holder = new Map(bundles.flatMap((each) => each.modules.map((path) => [path, each.out])));
  const imported = new Set(
    bundles
      .filter((other) => other !== bundle)
      .flatMap((other) =>
        other.modules.flatMap((path) => {
          const { static: before, dynamic } = importsOf(web, path, path === "hooks.mjs" ? hooks : join(web, path));
          return [...before, ...dynamic];
        }),
      )
      .filter((path) => holder.get(path) === bundle.out),
  );
  const from = inPage ? "" : posix.dirname(bundle.out);
  // The hand-over is a module of its own, run after the test hooks and
  // before the page's first module: a module's imports all run before it.
  const handing = [
    ...[...imported].map((path, i) => `import * as shared${i} from "./${path}";`),
    `window.${handOver} = Object.freeze({ ${[...imported]
      .map((path, i) => `${JSON.stringify(path)}: shared${i}`)
      .join(", ")} });`,
  ].join("\n");
  const entry =
    bundle.mode !== undefined
      ? [bundle.out, ...imported].map((path) => `export * from "./${path}";`).join("\n")
      : [
          ...bundle.roots.filter((path) => path === "hooks.mjs"),
          "kitsora:hand-over",
          ...bundle.roots.filter((path) => path !== "hooks.mjs"),
        ]
          .map((path) => (path.startsWith("kitsora:") ? `import "${path}";` : `import "./${path}";`))
          .join("\n");
  const url = (to) => {
    const path = posix.relative(from, to);
    return path.startsWith(".") ? path : `./${path}`;
  };
  const modules = {
    name: "kitsora-bundles",
    setup(build) {
      build.onResolve({ filter: /^kitsora:entry$/ }, () => ({ path: "entry", namespace: "kitsora" }));
      build.onResolve({ filter: /^kitsora:hand-over$/ }, () => ({ path: "hand-over", namespace: "kitsora" }));
      build.onLoad({ filter: /.*/, namespace: "kitsora" }, (args) => ({
        contents: args.path === "entry" ? entry : handing,
        resolveDir: web,
        loader: "js",
      }));
      build.onLoad({ filter: /.*/, namespace: "kitsora-page" }, (args) => ({
        contents: `export const { ${exportsOf(join(web, args.path)).join(", ")} } = window.${handOver}[${JSON.stringify(args.path)}];`,
        loader: "js",
      }));
      build.onResolve({ filter: /.*/ }, (args) => {
        if (args.namespace === "kitsora" && args.kind === "entry-point") return undefined;
        if (!/^\.\.?\//.test(args.path))
          return { errors: [{ text: `only imports of paths are bundled: ${args.path}` }] };
        const from =
          args.namespace === "kitsora" || args.importer === hooks
            ? ""
            : posix.dirname(relative(web, args.importer).split(sep).join("/"));
        const path = posix.join(from, args.path);
        if (path === "hooks.mjs" && hooks !== null) return { path: hooks };
        const out = holder.get(path);
        if (out === undefined || !existsSync(join(web, path)))
          return { errors: [{ text: `${path}, which ${args.importer} imports, is no module of the page` }] };
        if (out === bundle.out) return { path: join(web, path) };
        // What the page's own bundle holds, a mode's takes from its hand-over.
        if (bundle.mode !== undefined && out === bundles[0].out) return { path, namespace: "kitsora-page" };
        return { path: url(out), external: true };
      });
    },
  };
  const outfile = site.path(bundle.out);
  const result = await esbuild
    .build({
      entryPoints: ["kitsora:entry"],
      outfile,
      bundle: true,
      format: "esm",
      minify: true,
      sourcemap: true,
      charset: "utf8",
      banner: { js: eagerly },
      write: false,
      logLevel: "silent",
      plugins: [modules],
    })
    .catch((error) => fail(`bundling ${bundle.out}: ${error.message}`));
  const sources = resolve(web, "..");
  const up = "../".repeat(bundle.out.split("/").length - 1);
  let code = null;
  for (const file of result.outputFiles) {
    if (file.path.endsWith(".map")) {
      const map = JSON.parse(file.text);
      map.sources = map.sources.map((source) =>
        source.startsWith("kitsora:") || source.startsWith("kitsora-page:")
          ? source
          : up +
            relative(sources, resolve(dirname(outfile), source))
              .split(sep)
              .join("/"),
      );
      site.put("maps", bundle.out + ".map", JSON.stringify(map));
    } else if (inPage) {
      // Its source map stays beside where it would be; the page names it
      // from its own address.
      code = file.text.replace(
        /\/\/# sourceMappingURL=(\S+)\s*$/,
        (_, name) => `//# sourceMappingURL=${bundle.out.replace(/[^/]*$/, "")}${name}\n`,
      );
      if (/<\/script|<!--/i.test(code)) fail(`${bundle.out} holds what would end the page's <script> early`);
    } else site.put("page", bundle.out, file.contents);
  }
  return code;
}

// The list in the page itself, so that it shows as soon as the page has
// come: for each release its name, the picture of its first screen, a line
// on what the player gets and one on how it differs, and a link to play it
// in each mode. The pictures come as the list shows them, the first at once
// on any screen, so that a page opened at a play's address, which hides the
// list, fetches none of them.
const attribute = (text) => xml(text).replace(/"/g, "&quot;");
function listOf(listed, modes) {
  return listed
    .map((release, index) =>
      [
        `<li id="release-${release.id}">`,
        `<h3>${xml(release.name)}</h3>`,
        `<img src="${release.picture}" alt="${attribute(release.alt)}" width="640" height="400"` +
          `${index === 0 ? ' fetchpriority="high"' : ""} loading="lazy" decoding="async" />`,
        `<p class="gets">${xml(release.gets)}</p>`,
        `<p class="differs">${xml(release.differs)}</p>`,
        `<p class="ways">`,
        ...modes.map(
          (mode) =>
            `<a href="#${mode.id}/${release.program}" id="${mode.id}-${release.id}" class="play"` +
            ` aria-label="${attribute(`${mode.link}: ${release.name}`)}">${mode.link}</a>`,
        ),
        `</p></li>\n`,
      ].join(""),
    )
    .join("");
}
