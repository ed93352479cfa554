// What each mode of the page loads (web/page/modes.mjs), as the starts of
// the paths of a built site: its module, the modules it imports that the
// page does not (the site's built.mjs), and the folders of what its plays
// load. For the first-visit scenarios and the page's benchmark, which check
// that the list loads none of it, and a play as text nothing that only
// MS-DOS mode loads.
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { modes } from "../../web/page/modes.mjs";

// { id: [path start, …] } for each mode, each start with its leading "/".
export async function modeLoads(siteDir) {
  const { modeModules } = await import(pathToFileURL(join(siteDir, "built.mjs")));
  return Object.fromEntries(
    modes.map((mode) => [
      mode.id,
      [`page/${mode.module}`, ...modeModules[mode.id], ...mode.loads].map((path) => "/" + path),
    ]),
  );
}

// What mode `id` loads that no other mode does.
export const loadsAlone = (loads, id) =>
  loads[id].filter((path) => Object.entries(loads).every(([other, its]) => other === id || !its.includes(path)));

// The paths among `paths` that start with one of `starts`.
export const among = (paths, starts) => paths.filter((path) => starts.some((start) => path.startsWith(start)));
