// What the page shows first: the list with its introduction, or the player
// for the address of a play (#MODE/PROGRAM), whose mode then starts loading
// at once. It imports only two modules that import nothing, named in the
// page's head, so that it runs before the page's other modules.
import { modeModules } from "../built.mjs";
import { loadPrograms, modeOf, modes } from "./modes.mjs";

const $ = (id) => document.getElementById(id);

// The player with the way back, or the list with its introduction.
export function showPlayer(shown) {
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
  // The mode's module, and the modules it and every play import that the
  // page has not named (modeModules), fetched at once where served.
  mode.load().catch(() => {});
  if (location.protocol !== "file:")
    for (const name of modeModules[mode.id] ?? []) {
      const link = document.createElement("link");
      link.rel = "modulepreload";
      link.href = name;
      document.head.append(link);
    }
  // What its plays need, and the release's programs.
  import("./loading.mjs").then((loading) => {
    mode.every(loading).catch(() => {});
    loading.loadCatalogue().then(
      ({ releases, farewell }) => {
        const release = releases.find((r) => r.program === program);
        if (release !== undefined) loadPrograms(mode, loading, release, farewell);
      },
      () => {},
    );
  });
}
