// What the page shows first: the list with its introduction, or the player
// for the address of a play (#MODE/PROGRAM), whose mode then starts loading
// at once. The page's own first script (written in by the site's build,
// web/tools/page.mjs) has shown the same already, before any module came,
// and has named ahead what the play fetches first; here it is shown again,
// for a page without that script, and the play's loads start.
import { loadCatalogue, loads } from "./loading.mjs";
import { loadPrograms, modeOf, modes } from "./modes.mjs";

const $ = (id) => document.getElementById(id);

// The player with the way back, or the list with its introduction; and no
// longer the mark of a page opening a play (web/tools/page.mjs), which
// keeps the list out of sight while the page comes.
export function showPlayer(shown) {
  document.documentElement.classList.remove("opening-play");
  $("player").hidden = !shown;
  $("back").hidden = !shown;
  $("intro").hidden = shown;
  $("list").hidden = shown;
}

const address = new RegExp(`^#(${modes.map((mode) => mode.id).join("|")})/(.+)$`);
const [, id, program] = location.hash.match(address) ?? [];
showPlayer(id !== undefined);
const mode = modeOf(id);
// A page opened from disk runs only the modes that play there.
if (mode !== undefined && (mode.fromDisk || location.protocol !== "file:")) {
  // The mode's module, what its plays need, and the release's programs.
  mode.load().catch(() => {});
  mode.every(loads).catch(() => {});
  loadCatalogue().then(
    ({ releases, farewell }) => {
      const release = releases.find((r) => r.program === program);
      if (release !== undefined) loadPrograms(mode, loads, release, farewell);
    },
    () => {},
  );
}
