// A release played in MS-DOS: its .COM program runs in DOSBox (the emulators
// package), as the bootdisk did, and the farewell program follows it.
import { DosConsole } from "../lib/consoletext.mjs";
import { tell } from "./events.mjs";
import { touch } from "./keys.mjs";
import { LoadError, loadDosProgram, loadEmulators } from "./loading.mjs";
import { say, sayTurn } from "./status.mjs";
import { roomFor } from "./view.mjs";

// The bell that DOS types after each program is heard by no one (the
// emulator has no sound) and seen by no one: it tells the page that the
// program has ended.
const bell = "\x07";
// The emulator hands on what DOS writes line by line: the bell's file ends
// its line.
const bellFile = bell + "\r\n";
// prettier-ignore
const dosboxConf = (game, farewell) =>
  [
    "[sdl]", "autolock=false", "usescancodes=true",
    "[dosbox]", "machine=svga_s3", "memsize=16",
    "[cpu]", "core=auto", "cycles=auto",
    "[mixer]", "nosound=true",
    "[speaker]", "pcspeaker=false",
    "[render]", "frameskip=0", "aspect=false", "scaler=none",
    "[dos]", "keyboardlayout=none",
    "[autoexec]", "@echo off", "mount c .", "c:", "cls",
    game, "type BELL.TXT", farewell, "type BELL.TXT", "",
  ].join("\r\n");

// DOSBox key codes for the keys a player of a text game types, by the
// browser's physical key code. The number pad gives digits and Enter
// whatever the state of NumLock, in the browser or in DOS. Tab is left to
// the browser, to move the focus.
// prettier-ignore
const keyCodes = (function () {
  const map = {
    Enter: 257, NumpadEnter: 257, Backspace: 259, Space: 32, Escape: 256,
    Minus: 45, Equal: 61, Period: 46, Comma: 44, Slash: 47, Semicolon: 59,
    Quote: 39, Backquote: 96, BracketLeft: 91, BracketRight: 93, Backslash: 92,
    ShiftLeft: 340, ShiftRight: 344, ControlLeft: 341, ControlRight: 345,
    AltLeft: 342, AltRight: 346, CapsLock: 280,
    ArrowLeft: 263, ArrowRight: 262, ArrowUp: 265, ArrowDown: 264,
    Home: 268, End: 269, PageUp: 266, PageDown: 267, Insert: 260, Delete: 261,
    NumpadDecimal: 46, NumpadDivide: 47, NumpadMultiply: 332, NumpadSubtract: 45, NumpadAdd: 334,
  };
  for (let i = 0; i < 10; i++) {
    map["Digit" + i] = 48 + i;
    map["Numpad" + i] = 48 + i;
  }
  for (let c = 65; c <= 90; c++) map["Key" + String.fromCharCode(c)] = c;
  return map;
})();
const shifts = [keyCodes.ShiftLeft, keyCodes.ShiftRight];
// The keys that are held while another is typed; DOS sees them go down and
// up as the player's do.
const modifiers = [...shifts, keyCodes.ControlLeft, keyCodes.ControlRight, keyCodes.AltLeft, keyCodes.AltRight];

// The DOS screen, a canvas for every play. To a screen reader it is an empty
// editable textbox (index.html), as the text screen is, so that the keys
// typed reach the game with no switch of the screen reader's mode (Orca
// keeps browse mode on what Chromium makes of role="application", an
// embedded object, and takes a digit there for a jump to a heading); it
// reads the screen in words beside it (play.mjs). Nothing edits the canvas:
// an edit the browser would make is turned away, and what one that cannot
// be turned away leaves is taken out again.
class DosScreen {
  constructor() {
    this.canvas = document.getElementById("screen");
    this.context = this.canvas.getContext("2d");
    // The play that has the screen, if any.
    this.play = null;
    const canvas = this.canvas;
    canvas.addEventListener("beforeinput", (event) => event.preventDefault());
    canvas.addEventListener("input", () => canvas.replaceChildren());
    canvas.addEventListener("keydown", (event) => this.play?.keyEvent(event, true));
    canvas.addEventListener("keyup", (event) => this.play?.keyEvent(event, false));
    canvas.addEventListener("blur", () => this.play?.releaseAll());
    canvas.addEventListener("click", () => canvas.focus());
    // Sized before the browser paints, whenever its room changes.
    const watch = new ResizeObserver(() => this.fit());
    watch.observe(canvas.parentElement);
    watch.observe(document.getElementById("player"));
  }

  // The DOS screen as large as its room on the stage allows, at a whole
  // number of device pixels per DOS pixel where that keeps it about as large
  // as DOS's own (on a computer) or leaves little of the room unused, else
  // at the largest scale that fits (on a phone, its width upright and its
  // height sideways); drawn square-pixelled either way, unless it is
  // smaller than DOS's own pixels.
  fit() {
    const canvas = this.canvas;
    if (canvas.hidden) return;
    const { across, down } = roomFor(canvas);
    const ratio = window.devicePixelRatio || 1;
    const fill = Math.min(across / canvas.width, down / canvas.height);
    const whole = Math.floor(fill * ratio) / ratio;
    const scale = whole > 0 && (whole >= 0.9 || whole >= 0.9 * fill) ? whole : fill;
    const width = `${Math.floor(canvas.width * scale * 100) / 100}px`;
    if (canvas.style.width !== width) canvas.style.width = width;
    canvas.classList.toggle("crisp", fill * ratio >= 1);
  }

  take(play) {
    this.play = play;
    this.context.fillStyle = "#000";
    this.context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.fit();
  }

  // The screen takes the keyboard once DOS runs, unless the player has
  // taken the focus elsewhere by then (a play started from the page's own
  // controls has given it the screen at once, app.mjs). Not at once on a
  // page just loaded: a screen reader that is still reading it takes a
  // focus given then for the page's own and keeps its browse mode, in which
  // a digit is a jump to a heading. Keys typed until then reach the play all
  // the same.
  focus() {
    const now = document.activeElement;
    if (now === null || now === document.body || !now.checkVisibility({ visibilityProperty: true }))
      this.canvas.focus();
  }

  leave(play) {
    if (this.play !== play) return;
    this.play = null;
  }

  size(width, height) {
    this.canvas.width = width;
    this.canvas.height = height;
    this.canvas.style.aspectRatio = `${width} / ${height}`;
    this.fit();
  }
}

// A play's side in MS-DOS: its shell (play.mjs) holds what both modes share.
class DosPlay {
  constructor(shell, screen) {
    this.shell = shell;
    this.release = shell.release;
    this.farewell = shell.farewell;
    this.screen = screen;
    this.stopped = false;
    this.ci = null;
    this.held = new Set();
    this.queued = [];
    this.bells = 0;
    // What DOS writes, as the programs' text.
    this.console = new DosConsole();
    this.ending = new Promise((end) => (this.end = end));
  }

  async start() {
    if (typeof WebAssembly !== "object") throw new Error("no WebAssembly");
    sayTurn("Turn sideways for a larger screen.");
    say("Starting MS-DOS\u2026");
    this.screen.take(this);
    const game = this.release.dos;
    const bye = this.farewell.dos;
    const [emulators, gameBytes, byeBytes] = await Promise.all([
      loadEmulators(),
      loadDosProgram(game),
      loadDosProgram(bye),
    ]);
    if (this.stopped) return null;
    let ci;
    try {
      ci = await emulators.dosboxWorker([
        { dosboxConf: dosboxConf(game, bye), jsdosConf: { version: emulators.version } },
        // Copies: the emulator hands the bytes over to its worker.
        { path: game, contents: gameBytes.slice() },
        { path: bye, contents: byeBytes.slice() },
        { path: "BELL.TXT", contents: new TextEncoder().encode(bellFile) },
      ]);
    } catch {
      throw new LoadError("the MS-DOS emulator", "emulators/wdosbox.js.gz");
    }
    if (this.stopped) {
      ci.exit().catch(() => {});
      return null;
    }
    this.ci = ci;
    this.screen.focus();
    tell("dos-start", ci);
    this.listen(ci);
    // The programs go by the release's name, not by their files' names,
    // which a voice reads as "kitsora dot com".
    say(
      touch
        ? `Running ${this.release.name}, then the farewell: tap a number, then Enter.`
        : `Running ${this.release.name}, then the farewell. Tab leaves the game.`,
    );
    return this.ending;
  }

  listen(ci) {
    const screen = this.screen;
    ci.events().onStdout((text) => {
      if (this.stopped) return;
      tell("dos-write", text);
      for (const piece of this.console.split(text)) {
        if (piece === DosConsole.end) this.shell.ended();
        else this.shell.wrote(piece);
      }
      // DOS does not tell when a program waits for the player: it is taken
      // to wait once it has been quiet for a moment.
      clearTimeout(this.quiet);
      this.quiet = setTimeout(() => {
        if (this.stopped) return;
        this.shell.waits();
      }, 300);
      for (const char of text) if (char === bell) this.rang();
      if (this.queued.length > 0) this.replay();
    });
    let image = null;
    ci.events().onFrameSize((width, height) => {
      screen.size(width, height);
      image = null;
    });
    ci.events().onFrame((rgb, rgba) => {
      if (this.stopped || (rgba === null && rgb === null)) return;
      const width = ci.width();
      const height = ci.height();
      if (image === null || image.width !== width || image.height !== height)
        image = screen.context.createImageData(width, height);
      const out = image.data;
      if (rgba !== null) {
        out.set(rgba);
      } else {
        for (let i = 0, j = 0; j < out.length; i += 3, j += 4) {
          out[j] = rgb[i];
          out[j + 1] = rgb[i + 1];
          out[j + 2] = rgb[i + 2];
        }
      }
      for (let j = 3; j < out.length; j += 4) out[j] = 255;
      screen.context.putImageData(image, 0, 0);
      tell("dos-frame");
    });
    ci.events().onExit(() => {
      if (!this.stopped && this.bells < 2) say("MS-DOS has stopped.");
    });
  }

  // The game's end rings once, the farewell's once more; DOS stays at its
  // prompt, as the bootdisk did.
  rang() {
    this.bells++;
    if (this.bells === 1) say(`${this.release.name} has ended; the farewell is running.`);
    else this.end(`${this.release.name} and the farewell have ended.`);
  }

  // Keys pressed before DOS is ready wait for its first words.
  typeOrKeep(code) {
    if (code === keyCodes.Enter) this.shell.announcer.entered();
    if (this.ci === null) this.queued.push(code);
    else this.type(code);
  }

  replay() {
    if (this.ci === null) return;
    const codes = this.queued;
    this.queued = [];
    for (const code of codes) this.type(code);
  }

  // A key on the DOS screen, down or up.
  keyEvent(event, pressed) {
    const code = keyCodes[event.code];
    if (code === undefined) return;
    event.preventDefault();
    if (this.ci === null) {
      if (pressed) this.typeOrKeep(code);
      return;
    }
    if (pressed && code === keyCodes.Enter) this.shell.announcer.entered();
    // Shift follows the browser's, so that a capital typed with a Shift
    // pressed before the screen had the keyboard still comes out capital.
    const shiftHeld = shifts.some((s) => this.held.has(s));
    if (pressed && !shifts.includes(code) && event.shiftKey !== shiftHeld) this.press(shifts[0], event.shiftKey);
    if (modifiers.includes(code)) this.press(code, pressed);
    // Any other key is typed whole as it goes down, and again with each of
    // the browser's repeats while it is held. Passed on as held, a key whose
    // release reaches DOS late, on a busy phone say, would be repeated by
    // DOS itself: one Enter would skip a line of dialogue.
    else if (pressed) this.type(code);
  }

  // Down and up at once: DOS takes both, and times that only go forward.
  type(code) {
    this.ci.sendKeyEvent(code, true);
    this.ci.sendKeyEvent(code, false);
  }

  press(code, pressed) {
    if (pressed) this.held.add(code);
    else this.held.delete(code);
    this.ci.sendKeyEvent(code, pressed);
  }

  releaseAll() {
    if (this.ci !== null) for (const code of [...this.held]) this.press(code, false);
    this.held.clear();
  }

  // An on-screen key: a digit, or a key of the same name here.
  key(name) {
    this.typeOrKeep(keyCodes[name] ?? keyCodes["Digit" + name]);
  }

  // A key typed on the page, by where it is on the keyboard.
  keyDown(event) {
    const code = keyCodes[event.code];
    if (code === undefined) return;
    event.preventDefault();
    this.typeOrKeep(code);
  }

  stop() {
    this.stopped = true;
    clearTimeout(this.quiet);
    this.releaseAll();
    tell("dos-stop");
    if (this.ci !== null) this.ci.exit().catch(() => {});
    this.ci = null;
    this.screen.leave(this);
  }
}

// The plays in MS-DOS, all on one screen.
export function makeMode() {
  const screen = new DosScreen();
  return { play: (shell) => new DosPlay(shell, screen) };
}
