// The page: the list of releases and the player, and which of them the
// address asks for (#MODE/PROGRAM, a mode of modes.mjs, else the list). A
// release plays in either mode (play.mjs); either way the farewell program
// follows the game. Every file comes from this site.
import { dosFromDisk, fromDisk } from "./disk.mjs";
import { showPlayer } from "./first.mjs";
import { onScreenKeys, touch } from "./keys.mjs";
import { loadCatalogue, whenIdle } from "./loading.mjs";
import { modeOf, modes } from "./modes.mjs";
import { Play, loadMode, preload } from "./play.mjs";
import { afterSaid, hush, say } from "./status.mjs";
import { sizeTheScreen } from "./view.mjs";

const $ = (id) => document.getElementById(id);

// The failure box: what went wrong, in the words a player reads, and a
// "Try again" button where trying again may help.
const failure = $("failure");
const failureText = $("failure-text");
const retry = $("retry");

// again: what "Try again" does, or null where it cannot help.
function showFailure(message, again) {
  failureText.textContent = message;
  retry.hidden = again === null;
  retry.onclick = () => {
    failure.hidden = true;
    again();
  };
  failure.hidden = false;
  if (again !== null) retry.focus();
}

function hideFailure() {
  failure.hidden = true;
}

// The list of releases, which the site's build writes into the page (for
// each release its name, a picture of its first screen, a line on what the
// player gets and one on how it differs, and a link to play it in each
// mode): its links, made to go to their plays.
//
// linkTo(link, hash) makes a link of the page go to its place; near(mode,
// program) hears that the player may soon play a program in a mode: the
// pointer is over its link, or the focus on it.
function linkList(linkTo, near) {
  for (const link of document.querySelectorAll("#releases a.play")) {
    const hash = link.hash.slice(1);
    const [mode, program] = hash.split("/");
    linkTo(link, hash);
    for (const event of ["pointerenter", "focus", "touchstart"])
      link.addEventListener(event, () => near(mode, program), { passive: true });
  }
}

class Page {
  constructor() {
    this.home = $("home");
    this.back = $("back");
    this.list = $("list");
    this.playing = $("playing");
    this.ended = $("ended");
    this.again = $("again");
    // The page's own title, shown again with the list.
    this.listTitle = document.title;
    // The one play that runs, if any. Leaving it (a new play, the list)
    // stops it.
    this.current = null;
    // The link of the release last played, which has the focus when the
    // list shows again.
    this.played = null;
    // Set when a newer build has taken over while a play ran: the page
    // reloads into it once it is back on the list.
    this.reloadOnList = false;
    // Set while the copy for offline play is made, and once it is.
    this.copying = false;

    for (const link of [this.home, this.back, $("to-list")]) this.linkTo(link, "");
    linkList(
      (link, hash) => this.linkTo(link, hash),
      (id, program) =>
        // A page opened from disk runs only the modes that play there.
        (!modeOf(id).fromDisk && fromDisk) ||
        loadCatalogue().then(
          ({ releases, farewell }) =>
            preload(
              modeOf(id),
              releases.find((r) => r.program === program),
              farewell,
            ),
          () => {},
        ),
    );
    this.again.addEventListener("click", () => this.route());
    window.addEventListener("hashchange", () => this.route());
    onScreenKeys((name) => this.current?.key(name));
    sizeTheScreen();
    // Keys typed on the page outside the screen, or on the screen before
    // its mode has come to take them, while a play starts say, go to the
    // game all the same.
    const screens = modes.map((mode) => $(mode.screen));
    document.addEventListener("keydown", (event) => {
      if (this.current === null || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
      if (event.target === document.body || screens.includes(event.target)) this.current.keyDown(event);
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
    const [id, name] = location.hash.slice(1).split("/");
    const mode = modeOf(id);
    const release = catalogue.releases.find((r) => r.program === name);
    if (release === undefined || mode === undefined) this.showList();
    else this.start(mode, release, catalogue.farewell);
  }

  stop() {
    const play = this.current;
    this.current = null;
    if (play !== null) play.stop();
    this.ended.hidden = true;
    hush();
  }

  showList() {
    if (this.reloadOnList) {
      location.reload();
      return;
    }
    this.stop();
    showPlayer(false);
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
  }

  async start(mode, release, farewell) {
    this.stop();
    showPlayer(true);
    hideFailure();
    this.playing.textContent = `${this.home.textContent} ${release.name}, ${mode.words}`;
    document.title = this.playing.textContent;
    // A page opened from disk runs only the modes that play there.
    const plays = mode.fromDisk || !fromDisk;
    for (const each of modes) $(each.box).hidden = !plays || each !== mode;
    this.handOverFocus(plays ? $(mode.screen) : null);
    if (!plays) {
      say("MS-DOS mode cannot run on a page opened from disk.");
      showFailure(dosFromDisk(), null);
      return;
    }
    // What the play needs starts loading at once, its mode's module with
    // the rest. Keys typed until the mode is there wait for it in the play.
    preload(mode, release, farewell);
    const play = new Play(release, farewell);
    this.current = play;
    let made;
    try {
      made = await loadMode(mode.id);
    } catch (error) {
      if (this.current !== play) return;
      this.stop();
      $(mode.box).hidden = true;
      say(`${release.name} could not start.`);
      showFailure(error.message, () => this.start(mode, release, farewell));
      return;
    }
    if (this.current !== play) return;
    this.played = `${mode.id}-${release.id}`;
    play.shown.then(() => this.copyForOffline());
    const started = play.start(made);
    started.then(
      // When the play has come to its end: what ended, and the ways on,
      // "Play again" taking the focus from the screen once the last screen
      // and the end have been read out, so that a screen reader speaks them
      // first.
      (words) => {
        if (this.current !== play) return;
        say(words);
        this.ended.hidden = false;
        const screen = $(mode.screen);
        afterSaid(() => {
          const at = document.activeElement;
          if (this.current === play && (at === screen || at === null || at === document.body)) this.again.focus();
        });
      },
      (error) => {
        if (this.current !== play) return;
        this.stop();
        say(`${release.name} could not start.`);
        showFailure(error.message, () => this.start(mode, release, farewell));
      },
    );
  }

  // The control that started a play (a link of the list, "Play again") is
  // hidden with what it was on, but keeps the focus until the browser next
  // lays the page out: keys typed meanwhile would go to it, not to the game,
  // and an Enter would follow it again and start the play afresh. So the
  // play's `screen` takes the focus at once, keys typed before its mode has
  // come waiting in the play. Not by way of the page: a screen reader told
  // of the focus on the page itself, the control gone, starts reading the
  // page again from its top (Orca speaks the heading link above, and keeps
  // the mode in which a digit is a jump to a heading). On a touch screen,
  // where the keys on the page are the way to type, or without a screen to
  // play on, the focus only leaves the control, and the page's own keydown
  // hands keys typed on it to the play.
  handOverFocus(screen) {
    const left = document.activeElement;
    if (left === null || left === document.body || left.checkVisibility()) return;
    if (screen === null || touch) left.blur();
    else screen.focus({ preventScroll: true });
  }

  // After one visit the page plays offline: the service worker (sw.js)
  // keeps this build. A newer build's worker takes over at once, but serves
  // this page the files of the build it came with, so a play that runs goes
  // on as it began, loading what it loads later (the other mode's module,
  // say) from this build; the page reloads itself into the newer build
  // once it is on the list, at once if it is there already. A page the
  // worker keeps looks for a newer build at once.
  keepOffline() {
    if (!("serviceWorker" in navigator) || fromDisk) return;
    let hadOne = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      // The first worker of all takes over the files this page came with.
      if (!hadOne) {
        hadOne = true;
        return;
      }
      if (this.current === null) location.reload();
      else this.reloadOnList = true;
    });
    // A page of an older build that the browser brings back from its
    // history (the back button) may have lost its build's files meanwhile:
    // the worker drops them once no page it knows of is open.
    window.addEventListener("pageshow", (event) => event.persisted && this.reloadOnList && location.reload());
    if (hadOne) navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  // The first copy for offline play is made once a play shows its first
  // screen, and the page is idle: it never holds up what a play loads, and
  // takes from the browser's cache what the play has loaded. A link that
  // asks to save data gets none. The page says when it is made.
  copyForOffline() {
    if (this.copying || fromDisk || !("serviceWorker" in navigator) || navigator.serviceWorker.controller !== null)
      return;
    if (navigator.connection?.saveData) return;
    this.copying = true;
    whenIdle(() =>
      navigator.serviceWorker
        .register("sw.js")
        .then(
          (registration) =>
            new Promise((copied, failed) => {
              const worker = registration.installing ?? registration.waiting ?? registration.active;
              const check = () => {
                if (worker.state === "activated") copied();
                else if (worker.state === "redundant") failed();
              };
              worker.addEventListener("statechange", check);
              check();
            }),
        )
        .then(
          () => {
            const note = $("offline");
            note.hidden = false;
            note.addEventListener("click", () => (note.hidden = true), { once: true });
            setTimeout(() => (note.hidden = true), 10000);
          },
          // The next play tries again.
          () => (this.copying = false),
        ),
    );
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
  page.route();
  page.keepOffline();
}
