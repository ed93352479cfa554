// The release list and the DOS player. The page plays each release as the
// bootdisk did: the game, then the farewell program, in DOSBox from the
// emulators package (served beside this file, nothing from elsewhere).
"use strict";

(function () {
  const dosboxConf = (program, farewell) =>
    [
      "[sdl]",
      "autolock=false",
      "usescancodes=true",
      "[dosbox]",
      "machine=svga_s3",
      "memsize=16",
      "[cpu]",
      "core=auto",
      "cycles=auto",
      "[mixer]",
      "nosound=true",
      "[speaker]",
      "pcspeaker=false",
      "[render]",
      "frameskip=0",
      "aspect=false",
      "scaler=none",
      "[dos]",
      "keyboardlayout=none",
      "[autoexec]",
      "@echo off",
      "mount c .",
      "c:",
      "cls",
      program,
      farewell,
      "",
    ].join("\r\n");

  // DOSBox key codes for the keys a player of a text game types, by the
  // browser's physical key code.
  const keyCodes = (function () {
    const map = {
      Enter: 257, NumpadEnter: 335, Backspace: 259, Space: 32, Tab: 258, Escape: 256,
      Minus: 45, Equal: 61, Period: 46, Comma: 44, Slash: 47, Semicolon: 59,
      Quote: 39, Backquote: 96, BracketLeft: 91, BracketRight: 93, Backslash: 92,
      ShiftLeft: 340, ShiftRight: 344, ControlLeft: 341, ControlRight: 345,
      AltLeft: 342, AltRight: 346, CapsLock: 280, NumLock: 282,
      ArrowLeft: 263, ArrowRight: 262, ArrowUp: 265, ArrowDown: 264,
      Home: 268, End: 269, PageUp: 266, PageDown: 267, Insert: 260, Delete: 261,
      NumpadDecimal: 330, NumpadDivide: 331, NumpadMultiply: 332,
      NumpadSubtract: 333, NumpadAdd: 334,
    };
    for (let i = 0; i < 10; i++) {
      map["Digit" + i] = 48 + i;
      map["Numpad" + i] = 320 + i;
    }
    for (let c = 65; c <= 90; c++) map["Key" + String.fromCharCode(c)] = c;
    return map;
  })();

  const list = document.getElementById("list");
  const releases = document.getElementById("releases");
  const player = document.getElementById("player");
  const playing = document.getElementById("playing");
  const screen = document.getElementById("screen");
  const status = document.getElementById("status");
  const back = document.getElementById("back");
  const context = screen.getContext("2d");

  emulators.pathPrefix = "emulators/";

  // The one running DOS machine, if any, so that leaving the page's player
  // always stops it; and a count of starts, so that a machine that finishes
  // starting after the player has moved on is stopped at once.
  let running = null;
  let starts = 0;

  const catalogue = fetch("releases.json").then((r) => r.json()).then(({ farewell, releases }) => ({ farewell: farewell.dos, releases: releases.map((r) => ({ ...r, program: r.dos })) }));

  function showList() {
    stop();
    player.hidden = true;
    back.hidden = true;
    list.hidden = false;
    document.title = "Kitsora Simulator: every release, in DOS";
  }

  function stop() {
    starts++;
    if (running === null) return;
    releaseAll();
    const ci = running;
    running = null;
    window.kitsora.ci = null;
    ci.exit().catch(() => {});
  }

  async function fetchProgram(name) {
    const response = await fetch("dos/" + name);
    if (!response.ok) throw new Error(name + ": " + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  async function play(release, farewell) {
    stop();
    const start = starts;
    list.hidden = true;
    player.hidden = false;
    back.hidden = false;
    playing.textContent = "Kitsora Simulator " + release.name;
    document.title = "Kitsora Simulator " + release.name;
    status.textContent = "Starting DOS\u2026";
    context.fillStyle = "#000";
    context.fillRect(0, 0, screen.width, screen.height);
    screen.focus();

    const [game, bye] = await Promise.all([fetchProgram(release.program), fetchProgram(farewell)]);
    const ci = await emulators.dosboxWorker([
      { dosboxConf: dosboxConf(release.program, farewell), jsdosConf: { version: emulators.version } },
      { path: release.program, contents: game },
      { path: farewell, contents: bye },
    ]);
    if (start !== starts) {
      ci.exit().catch(() => {});
      return;
    }
    running = ci;
    window.kitsora.ci = ci;
    // What the programs write to the DOS console, as text: the screen's words
    // for anyone who cannot read the picture, and for the page's test.
    window.kitsora.output = "";
    ci.events().onStdout((text) => {
      if (running === ci) window.kitsora.output += text;
    });
    let image = null;
    ci.events().onFrameSize((width, height) => {
      screen.width = width;
      screen.height = height;
      screen.style.aspectRatio = width + " / " + height;
      image = null;
    });
    ci.events().onFrame((rgb, rgba) => {
      if (rgba === null && rgb === null) return;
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
          out[j + 3] = 255;
        }
      }
      for (let j = 3; j < out.length; j += 4) out[j] = 255;
      context.putImageData(image, 0, 0);
    });
    ci.events().onExit(() => {
      if (running === ci) status.textContent = "DOS has stopped.";
    });
    status.textContent =
      "Running " + release.program + ", then " + farewell + ". Click the screen if it does not take your keys.";
    screen.focus();
  }

  // Keys held down in DOS, so that none stays down when the screen loses the
  // keyboard; Shift follows the browser's, so that a capital typed with a
  // Shift pressed before the screen had the keyboard still comes out capital.
  const held = new Set();
  const shifts = [keyCodes.ShiftLeft, keyCodes.ShiftRight];
  function sendKey(event, pressed) {
    const code = keyCodes[event.code];
    if (running === null || code === undefined) return;
    event.preventDefault();
    const shiftHeld = shifts.some((s) => held.has(s));
    if (pressed && !shifts.includes(code) && event.shiftKey !== shiftHeld) press(shifts[0], event.shiftKey);
    press(code, pressed);
  }
  function press(code, pressed) {
    if (pressed) held.add(code);
    else held.delete(code);
    running.sendKeyEvent(code, pressed);
  }
  function releaseAll() {
    if (running !== null) for (const code of [...held]) press(code, false);
    held.clear();
  }
  screen.addEventListener("keydown", (event) => sendKey(event, true));
  screen.addEventListener("keyup", (event) => sendKey(event, false));
  screen.addEventListener("blur", releaseAll);
  screen.addEventListener("click", () => screen.focus());

  async function route() {
    const { farewell, releases: all } = await catalogue;
    const id = location.hash.slice(1);
    const release = all.find((r) => r.id === id);
    if (release === undefined) {
      showList();
      return;
    }
    try {
      await play(release, farewell);
    } catch (error) {
      status.textContent = "Could not start " + release.name + ": " + error.message;
    }
  }

  async function fillList() {
    const { releases: all } = await catalogue;
    for (const release of all) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.textContent = release.name;
      button.id = "play-" + release.id;
      button.addEventListener("click", () => {
        location.hash = release.id;
      });
      const line = document.createElement("span");
      line.textContent = release.differs;
      item.append(button, line);
      releases.append(item);
    }
  }

  // Handles for the page's browser test: the running machine, what it wrote
  // to the console, and the list.
  window.kitsora = { ci: null, output: "", catalogue };

  window.addEventListener("hashchange", route);
  fillList().then(route);
})();
