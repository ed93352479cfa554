// The page: the list of releases and the player, and which of them the
// address asks for (#text/PROGRAM or #dos/PROGRAM, else the list). A release
// plays as text (text.mjs) or in MS-DOS (dos.mjs); either way the farewell
// program follows the game. Every file comes from this site.
//
// Each mode makes plays that offer the same few calls, and the page calls no
// others:
//   start()        runs the play: a promise of the words that tell it has
//                  ended, or of an error a player reads when it could not
//                  start
//   stop()         ends it: nothing of it runs on
//   key(name)      an on-screen key: a digit, "Backspace" or "Enter"
//   keyDown(event) a key pressed on the page outside the play's screen (the
//                  screen may not have the keyboard yet): the play takes it
//                  if it is one of its keys, and keeps it for its program
import { dosMode } from "./dos.mjs";
import { hideFailure, showFailure } from "./failure.mjs";
import { onScreenKeys } from "./keys.mjs";
import { fillList, listFilled } from "./list.mjs";
import { loadCatalogue, preloadEmulators, preloadTerminal } from "./loading.mjs";
import { say, speak } from "./status.mjs";
import { textMode } from "./text.mjs";
import { sizeTheScreen } from "./view.mjs";

const $ = (id) => document.getElementById(id);

class Page {
  constructor() {
    this.home = $("home");
    this.back = $("back");
    this.intro = $("intro");
    this.list = $("list");
    this.player = $("player");
    this.playing = $("playing");
    this.ended = $("ended");
    this.again = $("again");
    // The page's own title, shown again with the list.
    this.listTitle = document.title;
    this.modes = { text: textMode(), dos: dosMode() };
    // The one play that runs, if any. Leaving it (a new play, the list)
    // stops it.
    this.current = null;
    // The link of the release last played, which has the focus when the
    // list shows again.
    this.played = null;
    // Set when a newer build has taken over while a play ran.
    this.reloadOnList = false;

    for (const link of [this.home, this.back, $("to-list")]) this.linkTo(link, "");
    this.again.addEventListener("click", () => this.route());
    window.addEventListener("hashchange", () => this.route());
    onScreenKeys((name) => this.current?.key(name));
    sizeTheScreen();
    // Keys typed on the page outside the screen, while a play starts say,
    // go to the game all the same.
    document.addEventListener("keydown", (event) => {
      if (this.current === null || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
      if (event.target === document.body) this.current.keyDown(event);
    });
  }

  // A plain click on a link of the page goes there without loading the page
  // anew; a click for a new tab or window is left to the browser.
  linkTo(link, hash) {
    link.addEventListener("click", (event) => {
      if (event.ctrlKey || event.metaKey || event.shiftKey || event.button !== 0) return;
      event.preventDefault();
      history.pushState(null, "", hash === "" ? location.pathname + location.search : "#" + hash);
      this.route();
    });
  }

  async route() {
    hideFailure();
    let catalogue;
    try {
      catalogue = await loadCatalogue();
    } catch (error) {
      this.list.hidden = true;
      showFailure(error.message, () => this.route());
      return;
    }
    if (!listFilled()) fillList(catalogue, (link, hash) => this.linkTo(link, hash));
    const [mode, name] = location.hash.slice(1).split("/");
    const release = catalogue.releases.find((r) => r.program === name);
    if (release === undefined || !Object.hasOwn(this.modes, mode)) this.showList();
    else this.start(mode, release, catalogue.farewell);
  }

  stop() {
    const play = this.current;
    this.current = null;
    if (play !== null) play.stop();
    this.ended.hidden = true;
    speak("");
  }

  showList() {
    if (this.reloadOnList) {
      location.reload();
      return;
    }
    this.stop();
    this.showPlayer(false);
    document.title = this.listTitle;
    // Back from a play, the list is where the player left it: at the
    // release just played, its link in the player's hands.
    const played = this.played && document.getElementById(this.played);
    this.played = null;
    if (played) {
      played.focus({ preventScroll: true });
      played.closest("li").scrollIntoView({ block: "center" });
      played.scrollIntoView({ block: "nearest" });
    }
    // The emulator's files are fetched and compiled while the list is
    // shown, so that a click starts DOS at once.
    preloadEmulators();
  }

  // The player with the way back, or the list with its introduction.
  showPlayer(shown) {
    this.player.hidden = !shown;
    this.back.hidden = !shown;
    this.intro.hidden = shown;
    this.list.hidden = shown;
  }

  start(mode, release, farewell) {
    this.stop();
    this.showPlayer(true);
    hideFailure();
    const how = mode === "text" ? "as text" : "in MS-DOS";
    this.playing.textContent = `${this.home.textContent} ${release.name}, ${how}`;
    document.title = this.playing.textContent;
    for (const [name, { screen }] of Object.entries(this.modes)) screen.hidden = name !== mode;
    this.played = `${mode}-${release.id}`;
    const play = this.modes[mode].play(release, farewell);
    this.current = play;
    play.start().then(
      // When the play has come to its end: what ended, and the ways on.
      (words) => {
        if (this.current !== play) return;
        say(words);
        this.ended.hidden = false;
        this.again.focus();
      },
      (error) => {
        if (this.current !== play) return;
        this.stop();
        say(`${release.name} could not start.`);
        showFailure(error.message, () => this.start(mode, release, farewell));
      },
    );
  }

  // After one visit the page plays offline: the service worker keeps this
  // build. When a newer build takes over, the page reloads itself, so that
  // it never runs with files of two builds; a play that runs already has
  // all it needs and finishes first.
  keepOffline() {
    if (!("serviceWorker" in navigator)) return;
    let hadOne = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.register("sw.js").catch(() => {});
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      // The first worker of all takes over the files this page came with.
      if (!hadOne) {
        hadOne = true;
        return;
      }
      if (this.current === null) location.reload();
      else this.reloadOnList = true;
    });
  }
}

const page = new Page();
if (typeof WebAssembly !== "object") {
  showFailure(
    "This browser cannot run the game: it has no WebAssembly, which both ways of playing need. " +
      "A recent Firefox, Chrome, Edge or Safari can, with WebAssembly not switched off.",
    null,
  );
} else {
  preloadTerminal();
  page.route();
  page.keepOffline();
}
