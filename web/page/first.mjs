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

const [, mode] = location.hash.match(/^#(text|dos)\/./) ?? [];
showPlayer(mode !== undefined);
if (mode !== undefined) import("./loading.mjs").then((loading) => loading.preloadMode(mode));
