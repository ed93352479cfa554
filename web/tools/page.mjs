// The page: its modules bundled and minified by esbuild's code splitting
// (bundles.mjs), each bundle named with a digest of its bytes and with its
// source map, the page's own in the page itself; its style, minified, in the
// page itself, and for the licences' page as a file named with its digest;
// what it reads of each release, in the page too; and its HTML, index.html
// with the list of releases written in and the page's first script, which
// shows the list or the player at once and, on a play's address, fetches
// ahead what the play fetches first.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { bundle } from "./bundles.mjs";
import { fail, fill, xml } from "./files.mjs";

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
  // the test hooks, if any, before them: the page's own bundle (bundles.mjs),
  // in the page itself, except in the web zip's, which runs it as a classic
  // script; and a bundle of each mode's module.
  const template = readFileSync(join(web, "index.html"), "utf8");
  const tags = [...template.matchAll(moduleTag)];
  if (tags.length === 0) fail("index.html starts no module");
  const starts = tags.map(([, src]) => src);
  const { page, bundles } = await bundle({ site, web, hooks, starts, inPage: !webZip });
  const pageCode = page.code;
  for (const mode of modes)
    if (!bundles.has(`page/${mode.module}`))
      fail(`page/modes.mjs: the mode ${mode.id}'s module ${mode.module} is no module that the page imports`);

  // Its style, minified: in the page, and each file for the licences' page
  // (`styleFiles`, each file's name in the site by its name in index.html).
  const styles = [...template.matchAll(styleTag)];
  const styleFiles = new Map();
  const style = styles
    .map(([, href]) => {
      const { code } = esbuild.transformSync(readFileSync(join(web, href), "utf8"), {
        loader: "css",
        minify: true,
        charset: "utf8",
      });
      styleFiles.set(href, site.putDigested("page", href, code));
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
  const { loads } = await import(pathToFileURL(join(web, "page", "loading.mjs")));
  const ahead = webZip ? { first: {}, each: {} } : aheadOf(modes, loads, listed, catalogue.farewell, page, bundles);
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
  // at the end of its body, and imports the chunks that it shares with the
  // modes' bundles: a play's address fetches those chunks, its mode's bundle
  // and its programs in the one round trip after the page; the list fetches
  // the chunks once its body has come, and nothing of a mode.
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
  Object.assign(build, { template, starts: [page.out], modes, styleFiles });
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
// all its plays fetch first (`first`): the chunks that the page's own bundle
// imports, the mode's bundle and the chunks it imports besides, and the
// files its `ahead` names for every release; and for each play's address
// (`each`, MODE/PROGRAM) the files it fetches besides.
function aheadOf(modes, loading, listed, farewell, page, bundles) {
  const first = {};
  const each = {};
  for (const mode of modes) {
    const { out, before } = bundles.get(`page/${mode.module}`);
    const modules = [...new Set([...page.before, out, ...before])].map((path) => ["module", path]);
    const playOf = (release) =>
      [...modules, ...mode.ahead(loading, release, farewell)].filter(
        (file, i, all) => all.findIndex((other) => other.join(" ") === file.join(" ")) === i,
      );
    const plays = listed.map(playOf);
    const shared = (file) => plays.every((play) => play.some((other) => other.join(" ") === file.join(" ")));
    first[mode.id] = plays[0].filter(shared);
    listed.forEach((release, i) => (each[`${mode.id}/${release.program}`] = plays[i].filter((file) => !shared(file))));
  }
  return { first, each };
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
