// The page: its modules, its style and its scripts' folders, copied whole
// (lib/, page/ and workarounds/), what the build finds of its modules
// (built.mjs, which page/first.mjs imports), and its HTML, index.html with
// the list of releases written in, and with its modules named ahead.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { fail, fill, xml } from "./files.mjs";
import { importedBy, importsOf, modulesOf } from "./graph.mjs";

// A module that the page starts: a line of index.html.
const moduleTag = /^ *<script type="module"(?: async)? src="([^"]+)"><\/script>\n/gm;
// What the page fetches ahead: a line of index.html.
const preloadTag = /^ *<link rel="preload" [^>]*>\n/gm;
// The page's icon comes inside the page, as a data: address: a link to a
// file is fetched by the browser twice at once, as a favicon and as the
// page's icon, and now and then both reach the server. The file stays for
// the app's manifest and for offline play (offline.mjs).
const iconLink = '<link rel="icon" href="icon.svg" type="image/svg+xml" />';
export const iconFile = (web) => join(web, "..", "icons", "kitsora-simulator.svg");

export async function run(build) {
  const { site, web, hooks, webZip, listed } = build;
  for (const dir of ["lib", "page", "workarounds"]) site.copyFolder("page", join(web, dir), dir);
  if (hooks !== null) site.copy("page", hooks, "hooks.mjs");

  // The modes (page/modes.mjs), each of which imports its own module.
  const { modes } = await import(pathToFileURL(join(web, "page", "modes.mjs")));
  for (const mode of modes)
    if (String(mode.load) !== `() => import("./${mode.module}")`)
      fail(`page/modes.mjs: the mode ${mode.id} loads ${mode.load}, not its module ${mode.module}`);

  // The modules that index.html starts, in the order it names them.
  const template = readFileSync(join(web, "index.html"), "utf8");
  const tags = [...template.matchAll(moduleTag)];
  if (tags.length === 0) fail("index.html starts no module");
  // The test hooks, if any, run before them.
  const roots = [...(hooks === null ? [] : ["hooks.mjs"]), ...tags.map(([, src]) => src)];
  // They and every module that they import are named in the page's head
  // (modulepreload), so that the browser fetches them all at once, not one
  // import after another, in the order they are met: what one of them
  // imports when it runs (import()) and the page names anyway comes right
  // after what it imports before, so that what the first of them needs, and
  // then asks for, comes first. What only an import() asks for waits: each
  // mode's module and what it imports besides, and what every play imports
  // so, which first.mjs fetches at once on a play's address.
  const started = modulesOf(site.root, roots, modulesOf(site.root, roots));
  const modules = modes.map((mode) => `page/${mode.module}`);
  const everyPlay = [...started]
    .flatMap((path) => importsOf(site.root, path).dynamic)
    .filter((path) => !started.has(path) && !modules.includes(path));
  const modeModules = Object.fromEntries(
    modes.map((mode) => [
      mode.id,
      [...modulesOf(site.root, [`page/${mode.module}`, ...everyPlay])].filter((path) => !started.has(path)),
    ]),
  );
  site.put(
    "page",
    "built.mjs",
    "// Written by the site's build (web/tools/page.mjs): each mode's module, and the modules it\n" +
      "// and every play import that the page's head does not name.\n" +
      `export const modeModules = ${JSON.stringify(modeModules)};\n`,
  );

  // The page with its list of releases, and its modules. The web zip's page
  // starts them by a script (start.js, see fromdisk.mjs), which runs them as
  // one classic script when the page is opened from disk; a page on disk
  // fetches nothing ahead (preload, modulepreload) and runs no module of its
  // own, so it names none, and a module that another of them imports runs
  // as a part of it.
  const starts = roots.filter((src) => !importedBy(site.root, started, src));
  const moduleSlots = webZip
    ? tags.map(([tag], i) => [tag, i < tags.length - 1 ? "" : startTag(tag, starts)])
    : tags.slice(0, hooks === null ? 0 : 1).map(([tag]) => [tag, indent(tag) + scriptTag("hooks.mjs") + tag]);
  const ahead = webZip
    ? [...template.matchAll(preloadTag)].map(([tag]) => [tag, ""])
    : [
        [
          "  </head>",
          [...started].map((name) => `    <link rel="modulepreload" href="${name}" />\n`).join("") + "  </head>",
        ],
      ];
  const iconData = "data:image/svg+xml," + encodeURIComponent(readFileSync(iconFile(web), "utf8").trim());
  site.put(
    "page",
    "index.html",
    fill("index.html", template, [
      ...ahead,
      [iconLink, iconLink.replace("icon.svg", iconData)],
      ['<ol id="releases"></ol>', `<ol id="releases">\n${listOf(listed, modes)}</ol>`],
      ...moduleSlots,
    ]),
  );
  Object.assign(build, { template, starts, modes });
}

const indent = (tag) => tag.match(/^ */)[0];
const scriptTag = (src) => `<script type="module" src="${src}"></script>\n`;
const startTag = (tag, starts) => indent(tag) + `<script src="start.js" data-modules="${starts.join(" ")}"></script>\n`;

// The list in the page itself, so that it shows as soon as the page has
// come: for each release its name, the picture of its first screen, a line
// on what the player gets and one on how it differs, and a link to play it
// in each mode. The first picture is in view on any screen and comes at
// once; the others come as the list is scrolled to them, so that a page
// opened at a play's address, which hides the list, fetches none of them.
const attribute = (text) => xml(text).replace(/"/g, "&quot;");
function listOf(listed, modes) {
  return listed
    .map((release, index) =>
      [
        `<li id="release-${release.id}">`,
        `<h3>${xml(release.name)}</h3>`,
        `<img src="${release.picture}" alt="${attribute(release.alt)}" width="640" height="400"` +
          `${index === 0 ? ' fetchpriority="high"' : ' loading="lazy"'} decoding="async" />`,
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
