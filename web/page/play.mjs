// A play of a release, in either mode, and what it needs, loaded where the
// player shows that it may come (a pointer over its link, the focus on it;
// first.mjs on a play's address): its mode, what the mode says its plays
// need (modes.mjs), and what a play keeps of itself.
//
// A Play is the shell of a play, which the page (app.mjs) holds from the
// click on, before the mode has come, and of which it calls only:
//   start(mode)    runs it in `mode` (makeMode()): a promise of the words
//                  that tell it has ended, or of an error a player reads
//   shown          kept once its first screen waits for the player
//   stop()         ends it: nothing of it runs on
//   key(name)      an on-screen key (keys.mjs)
//   keyDown(event) a key pressed outside the play's screen
// Keys typed before the mode has come wait for it. The mode's side of the
// play (text.mjs, dos.mjs) takes the same calls, and tells its shell what
// its programs write and do.
import { Announcer } from "../lib/announcer.mjs";
import { Transcript, transcriptName } from "../lib/transcript.mjs";
import { playKey } from "./keys.mjs";
import { LoadError, loads, onceEach } from "./loading.mjs";
import { loadPrograms, modeOf } from "./modes.mjs";
import { announce, hush, playInView } from "./status.mjs";

// The screen in words, for a screen reader to read line by line at its
// leisure (index.html's #words, right after the screens): the screen of the
// play in view as it was last told (lib/announcer.mjs). The screens
// themselves hold none of it: an editable field that the words were written
// into as the player pressed Enter would be read out by the screen reader
// as well as announced.
const words = document.getElementById("words");
function readsAs(text) {
  if (words.textContent !== text) words.textContent = text;
}

// A mode's module, loaded once, and the mode it makes.
export const loadMode = onceEach((id) => {
  const mode = modeOf(id);
  return mode.load().then(
    (module) => module.makeMode(),
    () => {
      throw new LoadError("the player", `page/${mode.module}`);
    },
  );
});

// What every play in a mode needs.
function preloadMode(mode) {
  loadMode(mode.id).catch(() => {});
  mode.every(loads).catch(() => {});
}

// What a play needs; nothing loads for a mode the player has not come near.
export function preload(mode, release, farewell) {
  preloadMode(mode);
  loadPrograms(mode, loads, release, farewell);
}

export class Play {
  constructor(release, farewell) {
    this.release = release;
    this.farewell = farewell;
    // What a play keeps of itself: what a screen reader is told, and the
    // play as text to download, which the controls of status.mjs read. They
    // come with the page: imported only when a play ran, each would be a
    // bundle of its own (web/tools/bundles.mjs), one more file for the
    // first play to fetch.
    this.announcer = new Announcer({ title: document.getElementById("home").textContent });
    this.transcript = new Transcript();
    this.transcriptName = transcriptName(release.program);
    this.shown = new Promise((shown) => (this.showing = shown));
    // The mode's side, once the mode has come; the keys typed until then.
    this.side = null;
    this.early = [];
  }

  start(mode) {
    hush();
    readsAs("");
    playInView(this);
    this.side = mode.play(this);
    const started = this.side.start();
    for (const [call, what] of this.early) this.side[call](what);
    this.early = [];
    return started;
  }

  stop() {
    this.side?.stop();
  }

  // A digit or Backspace tapped is read out, as a screen reader echoes one
  // typed; Enter is heard by the screen that follows it.
  key(name) {
    if (name !== "Enter") announce([name]);
    if (this.side !== null) this.side.key(name);
    else this.early.push(["key", name]);
  }

  keyDown(event) {
    if (this.side !== null) {
      this.side.keyDown(event);
      return;
    }
    if (playKey(event) === null) return;
    event.preventDefault();
    this.early.push(["keyDown", { key: event.key, code: event.code, preventDefault() {} }]);
  }

  // What the side tells: a program wrote (bytes or text), waits for the
  // player, has ended.
  wrote(output) {
    this.transcript.write(output);
    announce(this.announcer.write(output));
  }

  // Either way the screen reads, for a screen reader, as the words it has
  // been told in.
  waits() {
    announce(this.announcer.waiting());
    readsAs(this.announcer.screen());
    this.showing();
  }

  ended() {
    announce(this.announcer.ended());
    readsAs(this.announcer.screen());
  }
}
