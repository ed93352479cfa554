// What the page shows first: the list with its introduction, or the player
// for the address of a play (#text/PROGRAM, #dos/PROGRAM), whose mode then
// starts loading at once. This module imports nothing before it runs, so
// that it runs as soon as it has come, before the page's other modules.
const $ = (id) => document.getElementById(id);

// The player with the way back, or the list with its introduction.
export function showPlayer(shown) {
  $("player").hidden = !shown;
  $("back").hidden = !shown;
  $("intro").hidden = shown;
  $("list").hidden = shown;
}

// Each mode's module and the modules it imports that the page has not
// named already, which the site's build writes here.
const modeModules = {};

const [, mode, program] = location.hash.match(/^#(text|dos)\/(.+)$/) ?? [];
showPlayer(mode !== undefined);
if (mode !== undefined) {
  // A page served, not opened from disk, fetches the mode's modules all at
  // once, not one import after another.
  if (location.protocol !== "file:")
    for (const name of modeModules[mode] ?? []) {
      const link = document.createElement("link");
      link.rel = "modulepreload";
      link.href = name;
      document.head.append(link);
    }
  import("./loading.mjs").then((loading) => {
    loading.preloadMode(mode);
    // The release's own program as text, as soon as the list says there is
    // such a release.
    if (mode === "text" && document.querySelector(`a[href="#text/${CSS.escape(program)}"]`))
      loading.loadProgram(program).catch(() => {});
  });
}
