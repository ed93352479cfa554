// Handles on the page for its browser test, added only to the test's own
// site (node web/tools/build.mjs --test-hooks tests/page_hooks.mjs ...),
// where it is bundled with the page's own modules, its imports read as from
// web/, and runs before them: the running DOS machine, what it wrote to the
// DOS console and when it last wrote and drew (and how many frames it has
// drawn, with a wait for the next one), the screen of the plays as text
// (page/text.mjs's Screen), what the programs wrote to it and how many have
// ended, and every announcement made.
import { events } from "./page/events.mjs";

const hooks = { ci: null, output: "", wroteAt: 0, drewAt: 0, screen: null, written: "", exits: 0, told: [] };
window.kitsora = hooks;

// The frames the DOS screen has drawn, counted, and a wait for the next:
// DOSBox sends a frame only when the picture changes, so a test that reads
// the screen and finds it not yet as expected waits for this before it
// reads it again.
hooks.frames = 0;
const drawing = [];
hooks.nextFrame = () => new Promise((drawn) => drawing.push(drawn));

// Every announcement the live region has held, as a screen reader reads it:
// without the no-break space that tells two alike apart.
new MutationObserver(() => {
  const text = document.getElementById("spoken").textContent.replace(/\u00a0$/, "");
  if (text !== "") hooks.told.push(text);
}).observe(document.getElementById("spoken"), { childList: true, characterData: true, subtree: true });

const on = (name, hear) => events.addEventListener(name, (event) => hear(event.detail));
on("text-screen", (screen) => (hooks.screen = screen));
on("text-start", () => (hooks.written = ""));
on("text-write", (text) => (hooks.written += text));
on("text-exit", () => hooks.exits++);
on("dos-start", (ci) => {
  hooks.ci = ci;
  hooks.output = "";
});
on("dos-write", (text) => {
  hooks.output += text;
  hooks.wroteAt = performance.now();
});
on("dos-frame", () => {
  hooks.drewAt = performance.now();
  hooks.frames++;
  for (const drawn of drawing.splice(0)) drawn();
});
on("dos-stop", () => (hooks.ci = null));
