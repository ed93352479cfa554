// Handles on the page for its browser test, added only to the test's own
// site (node web/tools/build.mjs --test-hooks tests/page_hooks.mjs ...), where it
// sits beside index.html and runs before the page's modules: the running DOS
// machine, what it wrote to the DOS console and when it last wrote and drew,
// the screen of the plays as text (page/text.mjs's Screen), what the programs
// wrote to it and how many have ended.
import { events } from "./page/events.mjs";

const hooks = { ci: null, output: "", wroteAt: 0, drewAt: 0, screen: null, written: "", exits: 0 };
window.kitsora = hooks;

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
on("dos-frame", () => (hooks.drewAt = performance.now()));
on("dos-stop", () => (hooks.ci = null));
