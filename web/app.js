// The release list and the two players. "As text" runs a release's web build
// in a terminal (xterm.js) in the page: real characters, which screen readers,
// find, copy and zoom reach. "In MS-DOS" runs the release's .COM program in
// DOSBox (the emulators package), as the bootdisk did. Either way the farewell
// program follows the game. Every file comes from this site.

const $ = (id) => document.getElementById(id);
const home = $("home");
const back = $("back");
const intro = $("intro");
const list = $("list");
const releasesList = $("releases");
const player = $("player");
const playing = $("playing");
const textScreen = $("text-screen");
const turn = $("turn");
const terminalBox = $("terminal");
const canvas = $("screen");
const status = $("status");
const ended = $("ended");
const again = $("again");
const toList = $("to-list");
const keysToggle = $("keys-toggle");
const keys = $("keys");
const spoken = $("spoken");
const failure = $("failure");
const failureText = $("failure-text");
const retry = $("retry");

// The page's own title, shown again with the list.
const listTitle = document.title;

// Handles for the page's browser test: the running DOS machine, what it
// wrote to the DOS console and when it last wrote and drew, the terminal,
// what the programs wrote to it and how many have ended.
const hooks = { ci: null, output: "", wroteAt: 0, drewAt: 0, terminal: null, written: "", exits: 0 };
window.kitsora = hooks;

// ---------------------------------------------------------------- loading

// A download that failed, with the words a player reads about it.
class LoadError extends Error {
  constructor(what, url) {
    super(`Could not load ${what} (${url}). Check the connection, then try again.`);
  }
}

// A load that is shared while it runs or has worked, and tried anew after it
// failed.
function once(load) {
  let promise = null;
  return () =>
    (promise ??= load().catch((error) => {
      promise = null;
      throw error;
    }));
}

function loadScript(url, what) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = url;
    script.onload = () => resolve(script);
    script.onerror = () => {
      script.remove();
      reject(new LoadError(what, url));
    };
    document.head.append(script);
  });
}

async function fetchBytes(url, what) {
  let response;
  try {
    response = await fetch(url);
  } catch {
    throw new LoadError(what, url);
  }
  if (!response.ok) throw new LoadError(what, url);
  return new Uint8Array(await response.arrayBuffer());
}

const loadCatalogue = once(async () => {
  try {
    const response = await fetch("releases.json");
    if (!response.ok) throw new Error();
    return await response.json();
  } catch {
    throw new LoadError("the list of releases", "releases.json");
  }
});

const loadXterm = once(() =>
  import("./xterm/xterm.mjs").catch(() => {
    throw new LoadError("the terminal", "xterm/xterm.mjs");
  }),
);

// The emulator: its loader, and DOSBox's WebAssembly compiled here. The
// loader would fetch DOSBox's script and run it through eval, which the
// page's security policy forbids, only to compile that same WebAssembly for
// the worker in which DOSBox runs; it takes a compiled one from its cache
// (window.compiled, emulators 8.4) instead. The site keeps that WebAssembly
// gzipped.
const loadEmulators = once(async () => {
  if (window.emulators === undefined) await loadScript("emulators/emulators.js", "the MS-DOS emulator");
  window.emulators.pathPrefix = "emulators/";
  if (window.compiled.WDOSBOX === undefined) {
    const url = "emulators/wdosbox.wasm.gz";
    if (typeof DecompressionStream !== "function")
      throw new Error("This browser is too old to run MS-DOS here; a recent Firefox, Chrome, Edge or Safari can.");
    const compiled = fetchBytes(url, "the MS-DOS emulator")
      .then((packed) => new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes))
      .then((wasmModule) => ({ wasmModule }));
    window.compiled.WDOSBOX = compiled;
    try {
      await compiled;
    } catch (error) {
      delete window.compiled.WDOSBOX;
      throw error instanceof LoadError ? error : new LoadError("the MS-DOS emulator", url);
    }
  }
  return window.emulators;
});

// As once(), a load for each name.
function onceEach(load) {
  const loads = new Map();
  return (name) => {
    if (!loads.has(name)) loads.set(name, once(() => load(name)));
    return loads.get(name)();
  };
}

// A program's web build: the factory its script leaves in window.KitsoraProgram
// (taken at once, before another program's script can replace it) and the
// bytes of its WebAssembly.
const loadProgram = onceEach((name) => {
  const what = `the program ${name}`;
  const factory = loadScript(`text/${name}.js`, what).then((script) => {
    const made = window.KitsoraProgram;
    script.remove();
    return made;
  });
  const wasm = fetchBytes(`text/${name}.wasm`, what);
  return Promise.all([factory, wasm]).then(([make, wasmBinary]) => ({ make, wasmBinary }));
});

const loadDosProgram = onceEach((name) => fetchBytes(`dos/${name}`, `the MS-DOS program ${name}`));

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

// ---------------------------------------------------------------- the page's places

// The one play that runs, if any. Leaving it (a new play, the list) ends it,
// and every callback of an ended play finds it is no longer `current`.
let current = null;

function stop() {
  const play = current;
  current = null;
  if (play !== null) play.stop();
  ended.hidden = true;
  spoken.textContent = "";
}

// Set when a newer build has taken over while a play ran.
let reloadOnList = false;

function showList() {
  if (reloadOnList) {
    location.reload();
    return;
  }
  stop();
  showPlayer(false);
  document.title = listTitle;
  prepareDos();
}

// The player with the way back, or the list with its introduction.
function showPlayer(shown) {
  player.hidden = !shown;
  back.hidden = !shown;
  intro.hidden = shown;
  list.hidden = shown;
}

function go(hash) {
  history.pushState(null, "", hash === "" ? location.pathname + location.search : "#" + hash);
  route();
}

// A plain click on a link of the page goes there without loading the page
// anew; a click for a new tab or window is left to the browser.
function goesTo(link, hash) {
  link.addEventListener("click", (event) => {
    if (event.ctrlKey || event.metaKey || event.shiftKey || event.button !== 0) return;
    event.preventDefault();
    go(hash);
  });
}

async function route() {
  failure.hidden = true;
  let catalogue;
  try {
    catalogue = await loadCatalogue();
  } catch (error) {
    list.hidden = true;
    showFailure(error.message, route);
    return;
  }
  if (releasesList.childElementCount === 0) fillList(catalogue);
  const [mode, name] = location.hash.slice(1).split("/");
  const release = catalogue.releases.find((r) => r.program === name);
  if (release === undefined || (mode !== "text" && mode !== "dos")) {
    showList();
    return;
  }
  start(mode, release, catalogue.farewell);
}

function start(mode, release, farewell) {
  stop();
  showPlayer(true);
  failure.hidden = true;
  const how = mode === "text" ? "as text" : "in MS-DOS";
  playing.textContent = `${home.textContent} ${release.name}, ${how}`;
  document.title = playing.textContent;
  textScreen.hidden = mode !== "text";
  canvas.hidden = mode !== "dos";
  turn.textContent =
    mode === "text"
      ? "Turn your phone sideways to see the whole screen, or scroll it sideways."
      : "Turn your phone sideways for a larger screen.";
  const play = mode === "text" ? new TextPlay(release, farewell) : new DosPlay(release, farewell);
  current = play;
  play.start().catch((error) => {
    if (current !== play) return;
    stop();
    status.textContent = `${release.name} could not start.`;
    showFailure(error.message, () => start(mode, release, farewell));
  });
}

// When a play has come to its end: what ended, and the ways on.
function finished(play, words) {
  if (current !== play) return;
  status.textContent = words;
  ended.hidden = false;
  again.focus();
}

function fillList(catalogue) {
  for (const release of catalogue.releases) {
    const item = document.createElement("li");
    item.id = "release-" + release.id;
    const heading = document.createElement("h3");
    heading.textContent = release.name;
    item.append(heading);
    if (release.picture) {
      const picture = document.createElement("img");
      picture.src = release.picture;
      picture.alt = release.alt;
      picture.width = 640;
      picture.height = 400;
      item.append(picture);
    }
    const gets = document.createElement("p");
    gets.className = "gets";
    gets.textContent = release.gets;
    const differs = document.createElement("p");
    differs.className = "differs";
    differs.textContent = release.differs;
    const ways = document.createElement("p");
    ways.className = "ways";
    for (const [mode, words] of [["text", "Play as text"], ["dos", "Play in MS-DOS"]]) {
      const link = document.createElement("a");
      link.href = `#${mode}/${release.program}`;
      link.id = `${mode}-${release.id}`;
      link.className = "play";
      link.textContent = words;
      link.setAttribute("aria-label", `${words}: ${release.name}`);
      goesTo(link, `${mode}/${release.program}`);
      ways.append(link);
    }
    item.append(gets, differs, ways);
    releasesList.append(item);
  }
}

// ---------------------------------------------------------------- the on-screen keys

const keyNames = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Backspace", "Enter"];
for (const name of keyNames) {
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = name;
  button.className = name.length > 1 ? "key wide" : "key";
  // A mouse click leaves the keyboard where it was (in the game); a tap or a
  // keyboard press on the button works as well.
  button.addEventListener("mousedown", (event) => event.preventDefault());
  button.addEventListener("click", () => current?.key(name));
  keys.append(button);
}
function showKeys(shown) {
  keys.hidden = !shown;
  keysToggle.setAttribute("aria-pressed", String(shown));
}
keysToggle.addEventListener("click", () => showKeys(keys.hidden));
const touch = navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches;
showKeys(touch);

// ---------------------------------------------------------------- as text

// What a screen reader is told after each Enter: what the program printed
// since, as plain text.
const plain = (text) => text.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, "").replace(/\x1b./g, "");

// One terminal for every play: 80 x 25, as the game was written for. Its
// letters are as large as fit the page's width, and never smaller than a
// size that reads on a phone; below that the screen scrolls sideways.
let terminal = null;
const fontFamily = '"DejaVu Sans Mono", "Cascadia Mono", Menlo, Consolas, "Liberation Mono", monospace';
const smallestFont = 14;
const largestFont = 20;

function fitTerminal() {
  if (terminal === null || textScreen.hidden) return;
  const measure = document.createElement("canvas").getContext("2d");
  measure.font = `100px ${fontFamily}`;
  const widthPer100 = measure.measureText("M").width;
  const room = textScreen.clientWidth - 4;
  let size = Math.floor((room / (80 * widthPer100)) * 100 * 2) / 2;
  size = Math.max(smallestFont, Math.min(largestFont, size));
  if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
}
window.addEventListener("resize", fitTerminal);

function makeTerminal(Terminal) {
  terminal = new Terminal({
    cols: 80,
    rows: 25,
    convertEol: true,
    cursorBlink: false,
    fontFamily,
    fontSize: 16,
    scrollback: 0,
    theme: { background: "#000000", foreground: "#d0d0d0", cursor: "#d0d0d0" },
  });
  // Tab and Shift+Tab are no keys of the game: they move the focus on.
  terminal.attachCustomKeyEventHandler((event) => event.key !== "Tab");
  // xterm.js sizes its rows by style elements it writes at run time, which
  // the page's security policy would refuse; their rules go into
  // stylesheets made by script instead, which it allows.
  const styles = [];
  const appendChild = Element.prototype.appendChild;
  Element.prototype.appendChild = function (node) {
    if (node instanceof HTMLStyleElement) {
      styles.push(node);
      return node;
    }
    return appendChild.call(this, node);
  };
  try {
    terminal.open(terminalBox);
  } finally {
    Element.prototype.appendChild = appendChild;
  }
  for (const element of styles) adoptStyle(element);
  terminal.textarea.setAttribute("aria-label", "Game screen: type a number and press Enter");
  terminal.onData((data) => {
    if (current instanceof TextPlay) current.typed(data);
  });
  hooks.terminal = terminal;
}

function adoptStyle(element) {
  const sheet = new CSSStyleSheet();
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
  const copy = () => sheet.replaceSync(element.textContent);
  new MutationObserver(copy).observe(element, { subtree: true, childList: true, characterData: true });
  copy();
}

class TextPlay {
  constructor(release, farewell) {
    this.release = release;
    this.farewell = farewell;
    this.line = "";
    this.lines = [];
    this.waiting = null;
    this.said = "";
    this.decoder = new TextDecoder();
    // Typing is taken from the start, kept while the terminal loads, and
    // stops when the farewell has ended.
    this.typing = true;
    this.early = "";
  }

  async start() {
    status.textContent = `Starting ${this.release.name}\u2026`;
    if (terminal === null) makeTerminal((await loadXterm()).Terminal);
    if (current !== this) return;
    terminal.reset();
    hooks.written = "";
    fitTerminal();
    // On a touch screen the keys below are the way to type: the terminal's
    // keyboard opens only when the player taps the screen. Keys typed
    // elsewhere on the page still reach the game.
    if (!touch) terminal.focus();
    const early = this.early;
    this.early = null;
    this.typed(early);
    const [game, bye] = await Promise.all([loadProgram(this.release.program), loadProgram(this.farewell.program)]);
    if (current !== this) return;
    status.textContent = touch
      ? `Playing ${this.release.name}: tap a number, then Enter.`
      : `Playing ${this.release.name}: type a number and press Enter. Tab leaves the game.`;
    await this.run(game);
    if (current !== this) return;
    status.textContent = `${this.release.name} has ended; the farewell is running.`;
    await this.run(bye);
    this.typing = false;
    finished(this, `${this.release.name} and the farewell have ended.`);
  }

  // Plays one program to its end.
  run({ make, wasmBinary }) {
    return new Promise((resolve, reject) => {
      let done = false;
      make({
        wasmBinary,
        locateFile: (name) => "text/" + name,
        kitsoraWrite: (bytes) => {
          if (current !== this) return;
          terminal.write(bytes);
          const text = this.decoder.decode(bytes, { stream: true });
          this.said += text;
          hooks.written += text;
        },
        kitsoraRead: () =>
          new Promise((deliver) => {
            // A play that was left gets the end of its input, so that its
            // program ends, as at the end of a file, and its memory goes.
            if (current !== this) {
              deliver(new Uint8Array(0));
              return;
            }
            spoken.textContent = plain(this.said).trim();
            if (this.lines.length > 0) deliver(this.lines.shift());
            else this.waiting = deliver;
          }),
        onExit: () => {
          if (done) return;
          done = true;
          hooks.exits++;
          this.waiting = null;
          resolve();
        },
      }).catch(() => reject(new Error("This browser could not start the game's program.")));
    });
  }

  // What the player types, as a terminal's line discipline takes it: shown
  // as it is typed, Backspace takes back a character, Enter sends the line.
  typed(data) {
    if (!this.typing || data.startsWith("\x1b")) return;
    if (this.early !== null) {
      this.early += data;
      return;
    }
    for (let i = 0; i < data.length; i++) {
      const char = data[i];
      if (char === "\r" || char === "\n") {
        if (char === "\n" && data[i - 1] === "\r") continue;
        terminal.write("\r\n");
        this.send(this.line + "\n");
        this.line = "";
      } else if (char === "\x7f" || char === "\b") {
        if (this.line !== "") {
          this.line = [...this.line].slice(0, -1).join("");
          terminal.write("\b \b");
        }
      } else if (char === "\x04") {
        if (this.line === "") this.send("");
      } else if (char >= " ") {
        this.line += char;
        terminal.write(char);
      }
    }
  }

  send(text) {
    this.said = "";
    const bytes = new TextEncoder().encode(text);
    if (this.waiting !== null) {
      const deliver = this.waiting;
      this.waiting = null;
      deliver(bytes);
    } else {
      this.lines.push(bytes);
    }
  }

  key(name) {
    this.typed(name === "Enter" ? "\r" : name === "Backspace" ? "\x7f" : name);
  }

  stop() {
    this.typing = false;
    if (this.waiting !== null) this.waiting(new Uint8Array(0));
    this.waiting = null;
    if (terminal !== null) terminal.blur();
  }
}

// Keys typed while a play starts, before its screen has the keyboard, go to
// the game all the same.
document.addEventListener("keydown", (event) => {
  if (current === null || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
  if (event.target !== document.body) return;
  if (current instanceof TextPlay) {
    if (event.key !== "Enter" && event.key !== "Backspace" && event.key.length !== 1) return;
    event.preventDefault();
    current.key(event.key);
  } else {
    current.early(event);
  }
});

// ---------------------------------------------------------------- in MS-DOS

// The bell that DOS types after each program is heard by no one (the
// emulator has no sound) and seen by no one: it tells the page that the
// program has ended.
const bell = "\x07";
// The emulator hands on what DOS writes line by line: the bell's file ends
// its line.
const bellFile = bell + "\r\n";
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
const context = canvas.getContext("2d");

// The emulator's files are fetched and compiled while the list is shown, so
// that a click starts DOS at once.
function prepareDos() {
  if (typeof WebAssembly !== "object") return;
  loadEmulators().catch(() => {});
}

// The DOS screen at a whole number of device pixels per DOS pixel, where
// that fits the page; smaller screens get what fits.
function fitCanvas() {
  if (canvas.hidden) return;
  const ratio = window.devicePixelRatio || 1;
  const room = Math.min(player.clientWidth, 1280);
  const tall = window.innerHeight - 120;
  const scale = Math.floor(Math.min((room * ratio) / canvas.width, (tall * ratio) / canvas.height));
  // A whole scale is taken where its letters read (at least 9 CSS px tall:
  // a DOS letter is about 10 of a cell's 16 rows), or where it leaves
  // little room unused; else the screen fills the width.
  const width = (canvas.width * scale) / ratio;
  const fill = Math.min(room, (tall * canvas.width) / canvas.height);
  const crisp = scale >= 1 && (width >= (canvas.width * 0.9) || width >= 0.9 * fill);
  canvas.style.width = crisp ? `${width}px` : "100%";
  canvas.classList.toggle("crisp", crisp);
}
window.addEventListener("resize", fitCanvas);

class DosPlay {
  constructor(release, farewell) {
    this.release = release;
    this.farewell = farewell;
    this.ci = null;
    this.held = new Set();
    this.queued = [];
    this.bells = 0;
    this.said = "";
  }

  async start() {
    if (typeof WebAssembly !== "object") throw new Error("no WebAssembly");
    status.textContent = "Starting MS-DOS\u2026";
    context.fillStyle = "#000";
    context.fillRect(0, 0, canvas.width, canvas.height);
    fitCanvas();
    canvas.focus();
    const game = this.release.dos;
    const bye = this.farewell.dos;
    const [emulators, gameBytes, byeBytes] = await Promise.all([
      loadEmulators(),
      loadDosProgram(game),
      loadDosProgram(bye),
    ]);
    if (current !== this) return;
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
      throw new LoadError("the MS-DOS emulator", "emulators/wdosbox.js");
    }
    if (current !== this) {
      ci.exit().catch(() => {});
      return;
    }
    this.ci = ci;
    hooks.ci = ci;
    hooks.output = "";
    ci.events().onStdout((text) => {
      if (current !== this) return;
      hooks.output += text;
      hooks.wroteAt = performance.now();
      this.said += text;
      // DOS does not tell when a program waits for the player: what it
      // wrote is read out once it has been quiet for a moment.
      clearTimeout(this.quiet);
      this.quiet = setTimeout(() => {
        if (current === this) spoken.textContent = plain(this.said.replace(/[\r\x07]/g, "")).trim();
      }, 300);
      for (const char of text) if (char === bell) this.rang();
      if (this.queued.length > 0) this.replay();
    });
    let image = null;
    ci.events().onFrameSize((width, height) => {
      canvas.width = width;
      canvas.height = height;
      canvas.style.aspectRatio = `${width} / ${height}`;
      image = null;
      fitCanvas();
    });
    ci.events().onFrame((rgb, rgba) => {
      if (current !== this || (rgba === null && rgb === null)) return;
      const width = ci.width();
      const height = ci.height();
      if (image === null || image.width !== width || image.height !== height)
        image = context.createImageData(width, height);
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
      context.putImageData(image, 0, 0);
      hooks.drewAt = performance.now();
    });
    ci.events().onExit(() => {
      if (current === this && this.bells < 2) status.textContent = "MS-DOS has stopped.";
    });
    status.textContent = touch
      ? `Running ${game}, then ${bye}: tap a number, then Enter.`
      : `Running ${game}, then ${bye}. Tab leaves the game.`;
  }

  // The game's end rings once, the farewell's once more; DOS stays at its
  // prompt, as the bootdisk did.
  rang() {
    this.bells++;
    if (this.bells === 1) status.textContent = `${this.release.dos} has ended; ${this.farewell.dos} is running.`;
    else finished(this, `${this.release.dos} and ${this.farewell.dos} have ended.`);
  }

  // Keys pressed before DOS was ready wait for its first words.
  early(event) {
    const code = keyCodes[event.code];
    if (code === undefined) return;
    event.preventDefault();
    this.queued.push(code);
  }

  replay() {
    if (this.ci === null) return;
    const codes = this.queued;
    this.queued = [];
    for (const code of codes) this.type(code);
  }

  keyEvent(event, pressed) {
    const code = keyCodes[event.code];
    if (code === undefined) return;
    event.preventDefault();
    if (pressed && code === keyCodes.Enter) this.said = "";
    if (this.ci === null) {
      if (pressed) this.queued.push(code);
      return;
    }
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

  key(name) {
    const code = name === "Enter" ? keyCodes.Enter : name === "Backspace" ? keyCodes.Backspace : 48 + Number(name);
    if (code === keyCodes.Enter) this.said = "";
    if (this.ci === null) this.queued.push(code);
    else this.type(code);
  }

  stop() {
    clearTimeout(this.quiet);
    this.releaseAll();
    hooks.ci = null;
    if (this.ci !== null) this.ci.exit().catch(() => {});
    this.ci = null;
  }
}

canvas.addEventListener("keydown", (event) => {
  if (current instanceof DosPlay) current.keyEvent(event, true);
});
canvas.addEventListener("keyup", (event) => {
  if (current instanceof DosPlay) current.keyEvent(event, false);
});
canvas.addEventListener("blur", () => {
  if (current instanceof DosPlay) current.releaseAll();
});
canvas.addEventListener("click", () => canvas.focus());

// ---------------------------------------------------------------- start

for (const link of [home, back, toList]) goesTo(link, "");
again.addEventListener("click", () => route());
window.addEventListener("hashchange", route);

if (typeof WebAssembly !== "object") {
  showFailure(
    "This browser cannot run the game: it has no WebAssembly, which both ways of playing need. " +
      "A recent Firefox, Chrome, Edge or Safari can, with WebAssembly not switched off.",
    null,
  );
} else {
  loadXterm().catch(() => {});
  route();
  keepOffline();
}

// After one visit the page plays offline: the service worker keeps this
// build. When a newer build takes over, the page reloads itself, so that it
// never runs with files of two builds; a play that runs already has all it
// needs and finishes first.
function keepOffline() {
  if (!("serviceWorker" in navigator)) return;
  let hadOne = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.register("sw.js").catch(() => {});
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    // The first worker of all takes over the files this page came with.
    if (!hadOne) {
      hadOne = true;
      return;
    }
    if (current === null) location.reload();
    else reloadOnList = true;
  });
}
