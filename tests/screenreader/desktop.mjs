// A desktop of its own for a screen reader to hear the page on: an X server
// (Xvfb) on a free display, a session D-Bus, the accessibility bus
// (at-spi2-core), Speech Dispatcher whose one output module writes each
// utterance to a file in place of speaking it, Orca speaking through it, and
// Chromium on that display with its accessibility on. Everything of it lives
// in one temporary folder: nothing of the user's settings, buses, sound or
// display is read or touched. The keys are real X key events (xdotool), as a
// player's, so that Orca sees them, and each is sent once Orca has been quiet
// for a moment.
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, watch, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, delimiter, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromiumFlags, chromiumPath, patience, playwright } from "../browser/chromium.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));

const onPath = (name) =>
  (process.env.PATH ?? "").split(delimiter).some((dir) => dir !== "" && existsSync(join(dir, name)));

// Where the accessibility bus's launcher and Speech Dispatcher's generic
// output module are installed.
const busLauncher = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"].find((p) =>
  existsSync(p),
);
const genericModule = ["/usr/lib/speech-dispatcher-modules", "/usr/libexec/speech-dispatcher-modules"].find((dir) =>
  existsSync(join(dir, "sd_generic")),
);

// What the desktop needs that this machine lacks, each with its Debian
// package; empty when it has everything.
export function missing() {
  const lacking = [];
  for (const [tool, debian] of [
    ["orca", "orca"],
    ["Xvfb", "xvfb"],
    ["speech-dispatcher", "speech-dispatcher"],
    ["xdotool", "xdotool"],
    ["dbus-daemon", "dbus-daemon"],
    ["dbus-send", "dbus-bin"],
    ["flock", "util-linux"],
    ["pgrep", "procps"],
  ])
    if (!onPath(tool)) lacking.push(`${tool} (${debian})`);
  if (busLauncher === undefined) lacking.push("at-spi-bus-launcher (at-spi2-core)");
  if (genericModule === undefined) lacking.push("speech-dispatcher's sd_generic module (speech-dispatcher)");
  if (chromiumPath === null) lacking.push("chromium");
  if (playwright() === null) lacking.push("playwright-core in web/node_modules (npm ci in web/)");
  return lacking;
}

// Orca's settings: speech through Speech Dispatcher, and nothing spoken of
// the keys themselves, so that what is heard is what the page and Orca say.
const orcaSettings = {
  general: {
    enableSpeech: true,
    speechServerFactory: "speechdispatcherfactory",
    speechServerInfo: null,
    enableKeyEcho: false,
    enableEchoByCharacter: false,
    enableEchoByWord: false,
    enableEchoBySentence: false,
    enableBraille: false,
    enableSound: false,
    enableTutorialMessages: false,
    activeProfile: ["Default", "default"],
    startingProfile: ["Default", "default"],
  },
  profiles: { default: { profile: ["Default", "default"], pronunciations: {}, keybindings: {} } },
  pronunciations: {},
  keybindings: {},
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until `ready()` is true, asking it again every 100 ms, for what
// tells nobody when it has come (a bus that answers); throws WHAT when it
// is not true within `patience`.
async function until(ready, what) {
  const end = Date.now() + patience;
  while (!(await ready())) {
    if (Date.now() > end) throw new Error(what);
    await sleep(100);
  }
}

// Waits until FILE exists, woken by each change in its folder; false when it
// does not within `timeout` ms.
function created(file, timeout = patience) {
  return new Promise((resolve) => {
    const watcher = watch(dirname(file));
    const done = (made) => {
      clearTimeout(timer);
      watcher.close();
      resolve(made);
    };
    const timer = setTimeout(() => done(false), timeout);
    watcher.on("change", (_, name) => name === basename(file) && existsSync(file) && done(true));
    if (existsSync(file)) done(true);
  });
}

// What Orca has spoken: the lines of the utterances file.
class Speech {
  constructor(file) {
    this.file = file;
    this.count = 0;
    this.changed = Date.now();
    // Those waiting for the file to change (see spoken()).
    this.waiting = new Set();
    this.watcher = null;
  }

  // Watches the file's folder (the file comes with Orca's first words), so
  // that a wait for speech wakes as each utterance is written.
  watch() {
    this.watcher = watch(dirname(this.file));
    this.watcher.on("change", (_, name) => {
      if (name !== basename(this.file)) return;
      for (const wake of this.waiting) wake();
      this.waiting.clear();
    });
  }

  unwatch() {
    this.watcher?.close();
    for (const wake of this.waiting) wake();
    this.waiting.clear();
  }

  // A promise kept at the next change of the file.
  spoken() {
    return new Promise((wake) => this.waiting.add(wake));
  }

  // The utterances, one a line. The generic output module of Speech
  // Dispatcher (0.11.4) now and then writes after an utterance " . " and a
  // piece of an earlier, longer one that its buffer still held: the same
  // utterance's words again, or another's with bits of its markup
  // (`235"/at her`), once the list has been read out in long utterances. No
  // utterance of the page or of Orca has " . " of its own, so what Orca
  // spoke is each line up to there.
  lines() {
    const text = existsSync(this.file) ? readFileSync(this.file, "utf8") : "";
    const lines = text
      .split("\n")
      .slice(0, -1)
      .map((line) => line.split(" . ")[0]);
    if (lines.length !== this.count) {
      this.count = lines.length;
      this.changed = Date.now();
    }
    return lines;
  }

  // A place in what has been spoken, to read what follows it.
  mark() {
    return this.lines().length;
  }

  since(mark) {
    return this.lines().slice(mark);
  }

  // Waits until nothing new has been spoken for `quiet` ms, counted from
  // now at the earliest, and `told()` (what the page has handed the screen
  // reader so far) has not changed in that time either; what the page told
  // last is waited for until Orca speaks after it, or for `unspoken` ms at
  // most, for Orca leaves some of it unsaid (a status line, say): a bound
  // that a machine busy with other builds does not reach before Orca
  // speaks. Fails with what was spoken since `mark` when speech goes on for
  // longer than `timeout` ms.
  async quiet({ quiet = 1000, unspoken = 30000, timeout = patience, mark = 0, told = async () => 0 } = {}) {
    const start = Date.now();
    this.lines();
    let was = await told();
    let toldAt = 0;
    for (;;) {
      await sleep(100);
      this.lines();
      const now = await told();
      if (now !== was) {
        was = now;
        toldAt = Date.now();
      }
      const still = Date.now() - Math.max(start, toldAt, this.changed);
      const heard = this.changed >= toldAt || Date.now() - toldAt >= unspoken;
      if (still >= quiet && heard) return;
      if (Date.now() - start > timeout)
        throw new Error(
          `Orca did not fall quiet within ${timeout / 1000} s; spoken so far:\n` + this.since(mark).join("\n"),
        );
    }
  }

  // Waits until what has been spoken since `mark` (its lines) passes
  // `test`, looking again at each utterance written; false when it does not
  // within `timeout` ms.
  async heard(test, { mark = 0, timeout = patience } = {}) {
    let late = false;
    const timer = setTimeout(() => {
      late = true;
      for (const wake of this.waiting) wake();
    }, timeout);
    try {
      for (;;) {
        const next = this.spoken();
        if (test(this.since(mark))) return true;
        if (late) return false;
        await next;
      }
    } finally {
      clearTimeout(timer);
    }
  }
}

// Starts one process of the desktop in a process group of its own, its
// output kept in `dir`; `fds` more pipes after stdin, stdout and stderr.
function start(dir, env, name, command, args, { fds = 0 } = {}) {
  const log = join(dir, name + ".out");
  const child = spawn(command, args, {
    env,
    detached: true,
    stdio: ["ignore", "pipe", "pipe", ...Array(fds).fill("pipe")],
  });
  const out = [];
  for (const stream of [child.stdout, child.stderr])
    stream.on("data", (data) => {
      out.push(data);
      writeFileSync(log, Buffer.concat(out));
    });
  child.exited = new Promise((resolve) => child.on("exit", resolve));
  child.what = name;
  child.output = () => Buffer.concat(out).toString();
  return child;
}

// The first line a stream gives.
const firstLine = (stream, what) =>
  new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error(`${what} did not start`)), patience);
    stream.on("data", (data) => {
      text += data;
      if (text.includes("\n")) {
        clearTimeout(timer);
        resolve(text.slice(0, text.indexOf("\n")).trim());
      }
    });
  });

export class Desktop {
  constructor() {
    this.dir = mkdtempSync(join(tmpdir(), "kitsora-orca-"));
    this.processes = [];
    this.browser = null;
    this.speech = new Speech(join(this.dir, "spoken.txt"));
    this.orcaDebug = join(this.dir, "orca-debug.txt");
  }

  // Starts the X server, the buses, Speech Dispatcher and Orca, and waits
  // until Orca speaks.
  async start() {
    const dir = this.dir;
    const home = join(dir, "home");
    const runtime = join(dir, "runtime");
    for (const folder of [home, runtime, join(dir, "config"), join(dir, "data", "orca"), join(dir, "speech", "log")])
      mkdirSync(folder, { recursive: true, mode: 0o700 });
    const env = {};
    for (const name of ["PATH", "LANG", "LC_ALL", "TZ"]) if (process.env[name]) env[name] = process.env[name];
    Object.assign(env, {
      HOME: home,
      XDG_RUNTIME_DIR: runtime,
      XDG_CONFIG_HOME: join(dir, "config"),
      XDG_DATA_HOME: join(dir, "data"),
      XDG_CACHE_HOME: join(home, ".cache"),
      // GSettings kept in memory, so none of the user's (dconf) is read.
      GSETTINGS_BACKEND: "memory",
      // Chromium hands its pages to the accessibility bus.
      ACCESSIBILITY_ENABLED: "1",
    });
    this.env = env;

    // The X server, on the first free display it finds.
    const x = start(dir, env, "xvfb", "Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], {
      fds: 1,
    });
    this.processes.push(x);
    env.DISPLAY = ":" + (await firstLine(x.stdio[3], "Xvfb"));

    const bus = start(dir, env, "dbus", "dbus-daemon", [
      "--session",
      "--nofork",
      "--address=unix:path=" + join(runtime, "bus"),
      "--print-address=1",
    ]);
    this.processes.push(bus);
    env.DBUS_SESSION_BUS_ADDRESS = await firstLine(bus.stdout, "dbus-daemon");

    this.processes.push(start(dir, env, "at-spi", busLauncher, ["--launch-immediately"]));
    await until(
      () =>
        spawnSync(
          "dbus-send",
          ["--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
          { env },
        ).status === 0,
      "the accessibility bus did not start",
    );

    // Speech Dispatcher, on a socket of its own; libao's null driver is
    // the sound it needs to start, and none is played.
    writeFileSync(join(home, ".libao"), "default_driver=null\nquiet\n");
    const speech = join(dir, "speech");
    mkdirSync(join(speech, "modules"), { recursive: true });
    const fill = (name, to) =>
      writeFileSync(
        to,
        readFileSync(join(here, name), "utf8")
          .replaceAll("@LOG_DIR@", join(speech, "log"))
          .replaceAll("@SPOKEN@", this.speech.file),
      );
    fill("speechd.conf", join(speech, "speechd.conf"));
    fill("spoken.conf", join(speech, "modules", "spoken.conf"));
    const socket = join(runtime, "speechd.sock");
    this.processes.push(
      start(dir, env, "speech-dispatcher", "speech-dispatcher", [
        "--run-single",
        "--timeout",
        "0",
        "--config-dir",
        speech,
        "--module-dir",
        genericModule,
        "--communication-method",
        "unix_socket",
        "--socket-path",
        socket,
        "--pid-file",
        join(speech, "pid"),
        "--log-dir",
        join(speech, "log"),
      ]),
    );
    if (!(await created(socket))) throw new Error("speech-dispatcher did not start");
    env.SPEECHD_ADDRESS = "unix_socket:" + socket;

    writeFileSync(join(dir, "data", "orca", "user-settings.conf"), JSON.stringify(orcaSettings, null, 2));
    this.speech.watch();
    // Orca runs once per user on the whole machine (it looks for another
    // orca of the same user, pgrep -u, and exits): the test of another clone
    // on this machine waits, on a lock of the user's (flock) that its Orca
    // holds while it runs, and then until that Orca is gone from the
    // processes, where it lingers a moment after it has let go of the lock.
    const lock = join(tmpdir(), `kitsora-orca-${process.getuid()}.lock`);
    const alone = 'while pgrep -u "$(id -u)" -x orca >/dev/null; do sleep 0.1; done; exec orca "$@"';
    this.processes.push(
      start(dir, env, "orca", "flock", [lock, "sh", "-c", alone, "sh", "--debug-file", this.orcaDebug]),
    );
    if (!(await this.speech.heard((lines) => lines.length > 0)))
      throw new Error("Orca said nothing once started\n" + this.processes.at(-1).output());
  }

  // Chromium on the desktop's display, headful, with its accessibility on,
  // in a profile of its own (playwright's Browser).
  async openBrowser() {
    const { chromium } = playwright();
    this.browser = await chromium.launch({
      executablePath: chromiumPath,
      headless: false,
      args: [
        ...chromiumFlags.filter((flag) => flag !== "--headless"),
        "--force-renderer-accessibility",
        "--window-position=0,0",
        "--window-size=1280,1000",
      ],
      env: this.env,
    });
    return this.browser;
  }

  // Runs xdotool on the desktop's display.
  xdotool(...args) {
    const run = spawnSync("xdotool", args, { env: this.env, encoding: "utf8" });
    if (run.status !== 0) throw new Error(`xdotool ${args.join(" ")} failed: ${run.stderr}`);
    return run.stdout.trim();
  }

  // Gives the browser's window the X keyboard focus, when it has lost it.
  focusBrowser() {
    const focused = this.xdotool("getwindowfocus", "getwindowname");
    if (focused.endsWith("Chromium")) return;
    const windows = this.xdotool("search", "--onlyvisible", "--name", "Chromium$").split("\n");
    this.xdotool("windowfocus", "--sync", windows[0]);
  }

  // Where Orca's debug output stands now, to read what follows.
  debugMark() {
    return existsSync(this.orcaDebug) ? statSync(this.orcaDebug).size : 0;
  }

  // The lines of Orca's debug output since `mark` about what it spoke, the
  // live regions it heard of or left unspoken, where it took the focus to
  // be and whether it passed the keys on (focus mode) or took them itself.
  debugSince(mark) {
    if (!existsSync(this.orcaDebug)) return [];
    const text = readFileSync(this.orcaDebug).subarray(mark).toString();
    return text
      .split("\n")
      .filter((line) =>
        /SPEECH OUTPUT:|LIVE REGIONS:|WEB: (Event is believed|Ignoring because live|Flushing live|Live region|Event to be handled as live|(Not )?[Uu]sing focus mode|Deferring to other scripts)|ORCA: Changing locusOfFocus/.test(
          line,
        ),
      )
      .map((line) => line.slice(0, 300));
  }

  // Closes the browser and ends every process of the desktop, last started
  // first, each by its process group; keeps the folder when `keep`.
  async stop({ keep = false } = {}) {
    this.speech.unwatch();
    await this.browser?.close().catch(() => {});
    for (const child of this.processes.reverse()) {
      if (child.exitCode !== null || child.signalCode !== null) continue;
      try {
        process.kill(-child.pid, "SIGTERM");
      } catch {}
      const ended = await Promise.race([child.exited.then(() => true), sleep(3000).then(() => false)]);
      if (!ended)
        try {
          process.kill(-child.pid, "SIGKILL");
        } catch {}
    }
    if (!keep) rmSync(this.dir, { recursive: true, force: true });
  }
}
