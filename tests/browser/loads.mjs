// What each mode of the page loads (web/page/modes.mjs), as the starts of
// the paths of a built site: its bundle (page/MODULE, which the site's build
// writes), what that bundle imports besides the page's own bundle (the one
// that index.html starts), and the folders of what its plays load. For the
// first-visit scenarios and the page's benchmark, which check that the list
// loads none of it, and a play as text nothing that only MS-DOS mode loads.
import { readFileSync } from "node:fs";
import { join, posix } from "node:path";
import { modes } from "../../web/page/modes.mjs";

// The paths of the site that the bundle `path` imports before it runs.
function importsOf(siteDir, path) {
  const source = readFileSync(join(siteDir, path), "utf8");
  return [...source.matchAll(/import\s*(?:[\w{},*\s$]*?from\s*)?"(\.{1,2}\/[^"]+)"/g)].map((m) =>
    posix.join(posix.dirname(path), m[1]),
  );
}

// { id: [path start, …] } for each mode, each start with its leading "/".
export async function modeLoads(siteDir) {
  const html = readFileSync(join(siteDir, "index.html"), "utf8");
  const page = [...html.matchAll(/<script type="module" src="([^"]+)"><\/script>/g)].map((m) => m[1]);
  return Object.fromEntries(
    modes.map((mode) => {
      const bundle = `page/${mode.module}`;
      const besides = importsOf(siteDir, bundle).filter((path) => !page.includes(path));
      return [mode.id, [bundle, ...besides, ...mode.loads].map((path) => "/" + path)];
    }),
  );
}

// What mode `id` loads that no other mode does.
export const loadsAlone = (loads, id) =>
  loads[id].filter((path) => Object.entries(loads).every(([other, its]) => other === id || !its.includes(path)));

// The paths among `paths` that start with one of `starts`.
export const among = (paths, starts) => paths.filter((path) => starts.some((start) => path.startsWith(start)));
