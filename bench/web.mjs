// The page's first visit on a slow mobile link, and Lighthouse's audit of it.
//
// Each first visit runs in a fresh Chromium with an empty profile, on a
// phone's screen (Lighthouse's mobile one), at 1.6 Mbit/s down, 750 kbit/s
// up, 150 ms latency and the CPU 4 times slower, through the DevTools
// protocol. The page, its workers and its service worker are all throttled
// and all watched, so that the service worker's install counts among what
// the visit fetches. Three visits: the list (shown: its releases in view),
// Beta 1.4.2 as text (shown: its title screen's last line in the terminal)
// and in MS-DOS (shown: the first frame DOS draws after it wrote that line).
// Then Lighthouse's mobile preset on the list and on the text play.
//
// It prints each figure beside its goal, met or not met, and exits 0 all the
// same: it is a benchmark. The browser never reaches past 127.0.0.1.
//
// usage: node bench/web.mjs [--runs N] [SITE_DIR]
// SITE_DIR defaults to build-web/site (make web); each figure is the median
// of N runs (3). CHROME_PATH names the browser when chromium is not on PATH.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { findChromium } from "../tests/browser/chromium.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const web = join(root, "web");

let runs = 3;
let site = join(root, "build-web/site");
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--runs") {
    runs = Number(args[++i]);
    if (!Number.isInteger(runs) || runs < 1) fail("--runs takes a whole number of runs, 1 or more");
  } else if (args[i].startsWith("-"))
    fail(`unknown option ${args[i]}; usage: node bench/web.mjs [--runs N] [SITE_DIR]`);
  else site = resolve(args[i]);
}

function fail(why) {
  console.error(`bench-web: ${why}`);
  process.exit(2);
}

// ------------------------------------------------------------- the link

const link = { latency: 150, download: 1.6e6 / 8, upload: 750e3 / 8, cpu: 4 };
// Lighthouse's mobile screen, a Moto G Power.
const phone = { width: 412, height: 823, deviceScaleFactor: 1.75, mobile: true };

// The last line of Beta 1.4.2's title screen: the screen is whole when it shows.
const titleLine = "3. Exit Game";
const program = "kitsora-simulator";

const visits = [
  { name: "the list", path: "/", shown: "list", goal: 800 },
  { name: `#text/${program}`, path: `/#text/${program}`, shown: "text", goal: 1500 },
  { name: `#dos/${program}`, path: `/#dos/${program}`, shown: "dos", goal: 5000 },
];

// What belongs to the terminal, and what to DOS, by the site's folders.
const terminalFiles = /\/xterm\//;
const emulatorFiles = /\/emulators\//;
const dosFiles = /\/(emulators|dos)\//;

// ------------------------------------------------------------- the browser

const chromiumPath = findChromium("CHROME_PATH");
if (chromiumPath === null) fail("no chromium: none on PATH, or none at CHROME_PATH");

// Nothing of the browser's own reaches the network, and no name resolves
// but the local server's address.
const offlineFlags = [
  "--headless",
  ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-domain-reliability",
  "--disable-client-side-phishing-detection",
  "--disable-sync",
  "--disable-default-apps",
  "--disable-extensions",
  "--no-default-browser-check",
  "--no-first-run",
  "--no-pings",
  "--disable-breakpad",
  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
];

// A browser driven through the DevTools protocol on a pipe (file
// descriptors 3 and 4, messages ended by a NUL), every target's session
// flattened onto it.
class Browser {
  static launch() {
    const profile = mkdtempSync(join(tmpdir(), "kitsora-bench-"));
    const child = spawn(
      chromiumPath,
      [
        ...offlineFlags,
        "--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication,CertificateTransparencyComponentUpdater",
        `--user-data-dir=${profile}`,
        "--remote-debugging-pipe",
        "about:blank",
      ],
      { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] },
    );
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    this.log = "";
    child.stdio[2].setEncoding("utf8").on("data", (text) => (this.log = (this.log + text).slice(-4000)));
    let buffer = "";
    child.stdio[4].setEncoding("utf8").on("data", (text) => {
      buffer += text;
      for (let end; (end = buffer.indexOf("\0")) >= 0; buffer = buffer.slice(end + 1))
        this.dispatch(JSON.parse(buffer.slice(0, end)));
    });
    this.exited = new Promise((done) => child.on("exit", done));
    this.exited.then(() => {
      for (const { reject, method } of this.pending.values())
        reject(new Error(`${method}: the browser has exited\n${this.log}`));
      this.pending.clear();
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  on(listener) {
    this.listeners.push(listener);
  }

  dispatch(message) {
    if (message.id === undefined) {
      for (const listener of this.listeners) listener(message);
      return;
    }
    const waiting = this.pending.get(message.id);
    if (waiting === undefined) return;
    this.pending.delete(message.id);
    if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
    else waiting.resolve(message.result);
  }

  async close() {
    this.send("Browser.close").catch(() => {});
    const killer = setTimeout(() => this.child.kill("SIGKILL"), 5000);
    await this.exited;
    clearTimeout(killer);
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// ------------------------------------------------------------- one visit

// Runs in the page before its own scripts, and notes when the visit's
// screen is shown (ms from the navigation's start) and when the service
// worker is ready, in window.firstVisit.
function watcher(shown, titleLine) {
  const seen = { shown: null, offline: null };
  Object.defineProperty(window, "firstVisit", { value: seen });
  navigator.serviceWorker?.ready.then(() => (seen.offline = performance.now()));
  const inView = (element) => {
    if (element === null || !element.checkVisibility({ visibilityProperty: true, opacityProperty: true })) return false;
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && box.top < innerHeight && box.bottom > 0;
  };
  const looks = {
    list: () => inView(document.querySelector("#releases li")),
    text: () => {
      const screen = document.querySelector(".xterm-rows") ?? document.querySelector("#text-screen");
      return inView(screen) && screen.textContent.includes(titleLine);
    },
  };
  if (shown !== "dos") {
    const look = () => {
      if (looks[shown]()) seen.shown = performance.now();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
    return;
  }
  // DOS: what the DOS programs write comes from the emulator's worker; the
  // title is shown by the first frame drawn, not black, after it was written.
  let written = "";
  let wrote = false;
  const Native = window.Worker;
  window.Worker = class extends Native {
    constructor(...args) {
      super(...args);
      this.addEventListener("message", (event) => {
        const text = event.data?.props?.message;
        if (wrote || typeof text !== "string" || !/stdout/.test(event.data?.name)) return;
        written += text;
        wrote = written.includes(titleLine);
      });
    }
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    if (seen.shown !== null || !wrote) return;
    for (let i = 0; i < image.data.length; i += 4 * 97)
      if (image.data[i] + image.data[i + 1] + image.data[i + 2] > 96) {
        seen.shown = performance.now();
        return;
      }
  };
}

async function visit(origin, { path, shown }) {
  const browser = Browser.launch();
  const requests = new Map();
  const sessions = new Map();
  let lastActivity = Date.now();
  let inFlight = 0;
  let page = null;
  const key = (sessionId, requestId) => `${sessionId} ${requestId}`;
  // The page and its service worker are each watched and throttled before
  // they run: the commands go out in order, the last one lets the target
  // run, and only then are their answers awaited (a service worker answers
  // only once it runs). Dedicated workers are left alone: the protocol
  // throttles neither their link nor their thread, and the emulator's
  // worker, held at its start, never starts DOS.
  const throttle = (sessionId, session) => {
    const send = (method, params = {}) => browser.send(method, params, sessionId);
    const conditions = {
      offline: false,
      latency: link.latency,
      downloadThroughput: link.download,
      uploadThroughput: link.upload,
    };
    const sent = [
      send("Network.enable"),
      send("Network.emulateNetworkConditions", conditions).catch(() => (session.network = false)),
      send("Emulation.setCPUThrottlingRate", { rate: link.cpu }).catch(() => (session.cpu = false)),
    ];
    if (session.type === "page")
      sent.push(
        send("Page.enable"),
        send("Emulation.setDeviceMetricsOverride", phone),
        send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 }),
        send("Page.addScriptToEvaluateOnNewDocument", {
          source: `(${watcher})(${JSON.stringify(shown)}, ${JSON.stringify(titleLine)})`,
        }),
      );
    sent.push(send("Runtime.runIfWaitingForDebugger"));
    return Promise.all(sent);
  };
  browser.on(({ method, params, sessionId }) => {
    if (method === "Target.attachedToTarget") {
      const { targetInfo } = params;
      const session = { type: targetInfo.type, cpu: true, network: true };
      sessions.set(params.sessionId, session);
      session.ready = throttle(params.sessionId, session);
      return;
    }
    if (!sessions.has(sessionId) || !method.startsWith("Network.")) return;
    const id = key(sessionId, params.requestId);
    if (method === "Network.requestWillBeSent") {
      const url = params.request.url;
      if (!requests.has(id) && /^https?:/.test(url)) inFlight++;
      requests.set(id, {
        url: url.replace(/#.*/, ""),
        by: sessions.get(sessionId).type,
        sent: params.timestamp,
        wall: params.wallTime,
        network: true,
        chunks: [],
        done: null,
        bytes: 0,
      });
      lastActivity = Date.now();
      return;
    }
    const request = requests.get(id);
    if (request === undefined) return;
    if (method === "Network.requestServedFromCache") request.network = false;
    else if (method === "Network.responseReceived") {
      const r = params.response;
      if (r.fromServiceWorker || r.fromDiskCache || r.fromPrefetchCache || r.fromEarlyHints) request.network = false;
    } else if (method === "Network.dataReceived") request.chunks.push([params.timestamp, params.encodedDataLength]);
    else if (method === "Network.loadingFinished" || method === "Network.loadingFailed") {
      if (request.done === null && /^https?:/.test(request.url)) inFlight--;
      request.done = params.timestamp;
      request.bytes = params.encodedDataLength ?? request.chunks.reduce((sum, [, bytes]) => sum + bytes, 0);
      lastActivity = Date.now();
    }
  });
  try {
    const serviceWorkers = {
      autoAttach: true,
      waitForDebuggerOnStart: true,
      flatten: true,
      filter: [{ type: "service_worker" }],
    };
    await browser.send("Target.setAutoAttach", serviceWorkers);
    const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
    page = (await browser.send("Target.attachToTarget", { targetId, flatten: true })).sessionId;
    await sessions.get(page).ready;
    const evaluate = async (expression) =>
      (await browser.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true }, page)).result
        .value;
    await browser.send("Page.navigate", { url: origin + path }, page);

    const started = Date.now();
    let seen = null;
    for (;;) {
      await sleep(250);
      seen =
        (await evaluate("window.firstVisit && { ...window.firstVisit, origin: performance.timeOrigin }").catch(
          () => null,
        )) ?? seen;
      if (seen?.shown != null) break;
      if (Date.now() - started > 120000) {
        console.error(`  ${path} was not shown in 120 s`);
        break;
      }
    }
    // Settled: nothing in flight, nothing new for 5 s, and the service
    // worker active (or 30 s of quiet without one).
    while (Date.now() - started < 300000) {
      await sleep(250);
      const quiet = inFlight === 0 ? Date.now() - lastActivity : 0;
      seen = { ...seen, ...(await evaluate("({ ...window.firstVisit })").catch(() => ({}))) };
      if (quiet >= 5000 && (seen.offline !== null || quiet >= 30000)) break;
    }

    // The page's times are from its navigation's start; the protocol's are
    // of a monotonic clock, which the first request ties to the wall clock.
    const first = [...requests.values()].find((r) => r.wall !== undefined);
    const shownAt = seen.shown == null ? Infinity : (seen.origin + seen.shown) / 1000 - (first.wall - first.sent);
    // A request that took no bytes off the wire was not fetched: the
    // browser's cache handed it what another request for the same file was
    // fetching (the favicon's, say, beside the page's icon link).
    const fetched = [...requests.values()].filter((r) => r.network && r.bytes > 0 && /^https?:/.test(r.url));
    const byThen = (r) =>
      r.done !== null && r.done <= shownAt
        ? r.bytes
        : r.chunks.filter(([at]) => at <= shownAt).reduce((sum, [, bytes]) => sum + bytes, 0);
    const times = new Map();
    for (const r of fetched) times.set(r.url, (times.get(r.url) ?? 0) + 1);
    const short = (url) => url.slice(origin.length);
    const twice = [...times]
      .filter(([, n]) => n > 1)
      .map(([url, n]) => ({
        file: short(url),
        times: n,
        bytes: sum(fetched.filter((r) => r.url === url).map((r) => r.bytes)),
      }));
    const byPage = fetched.filter((r) => r.by !== "service_worker").map((r) => r.url);
    return {
      shown: seen.shown ?? Infinity,
      offline: seen.offline,
      byThen: sum(fetched.map(byThen)),
      inAll: sum(fetched.map((r) => r.bytes)),
      bySW: sum(fetched.filter((r) => r.by === "service_worker").map((r) => r.bytes)),
      twice,
      terminal: byPage.filter((url) => terminalFiles.test(url)).map(short),
      emulator: byPage.filter((url) => emulatorFiles.test(url)).map(short),
      dos: byPage.filter((url) => dosFiles.test(url)).map(short),
      targets: [...sessions.values()].map(
        (s) => `${s.type} (${[s.network && "link", s.cpu && "CPU"].filter(Boolean).join(" and ") || "neither"})`,
      ),
    };
  } finally {
    await browser.close();
  }
}

// ------------------------------------------------------------- Lighthouse

async function lighthouseScores(origin, path) {
  const lighthouseDir = join(web, "node_modules/lighthouse");
  if (!existsSync(join(lighthouseDir, "package.json")))
    throw new Error("no lighthouse in web/node_modules (run npm ci in web/)");
  const { default: lighthouse } = await import(pathToFileURL(join(lighthouseDir, "core/index.js")));
  const launcher = await import(
    pathToFileURL(createRequire(join(lighthouseDir, "package.json")).resolve("chrome-launcher"))
  );
  const chrome = await launcher.launch({ chromePath: chromiumPath, chromeFlags: offlineFlags, logLevel: "silent" });
  try {
    const { lhr } = await lighthouse(origin + path, { port: chrome.port, logLevel: "error", output: "json" });
    if (lhr.runtimeError) throw new Error(`Lighthouse on ${path}: ${lhr.runtimeError.message}`);
    const score = (name) => Math.round(lhr.categories[name].score * 100);
    const metric = (name) => lhr.audits[name].numericValue;
    return {
      performance: score("performance"),
      accessibility: score("accessibility"),
      "best-practices": score("best-practices"),
      seo: score("seo"),
      fcp: metric("first-contentful-paint"),
      lcp: metric("largest-contentful-paint"),
      tbt: metric("total-blocking-time"),
      cls: metric("cumulative-layout-shift"),
      host: lhr.environment.benchmarkIndex,
    };
  } finally {
    await chrome.kill();
  }
}

// ------------------------------------------------------------- figures

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const sum = (values) => values.reduce((total, value) => total + value, 0);
const median = (values) => {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((x, y) => x - y);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const seconds = (ms) => (ms === null || !Number.isFinite(ms) ? "never" : `${(ms / 1000).toFixed(2)} s`);
const size = (bytes) => (bytes >= 999500 ? `${(bytes / 1e6).toFixed(2)} MB` : `${Math.round(bytes / 1000)} kB`);
const range = (values, show) => {
  const low = Math.min(...values);
  const high = Math.max(...values);
  return values.length > 1 && low !== high ? ` (${show(low)} to ${show(high)})` : "";
};

function table(header, rows) {
  const widths = header.map((title, i) => Math.max(title.length, ...rows.map((row) => String(row[i]).length)));
  const line = (cells) =>
    cells.map((cell, i) => (i === 0 ? String(cell).padEnd(widths[i]) : String(cell).padStart(widths[i]))).join("  ");
  console.log(line(header));
  console.log(widths.map((width) => "-".repeat(width)).join("  "));
  for (const row of rows) console.log(line(row));
}

const goals = [];
function goal(what, met, detail = "") {
  goals.push([met ? "met    " : "NOT MET", what + (detail ? `: ${detail}` : "")]);
}

// ------------------------------------------------------------- the run

if (!existsSync(join(site, "index.html"))) fail(`no site in ${site}: run make web first`);

const port = await new Promise((done, failed) => {
  const probe = createServer().once("error", failed);
  probe.listen(0, "127.0.0.1", () => {
    const { port } = probe.address();
    probe.close(() => done(port));
  });
});
const origin = `http://127.0.0.1:${port}`;
const server = spawn("python3", ["-m", "http.server", "-d", site, "--bind", "127.0.0.1", String(port)], {
  stdio: "ignore",
});
process.on("exit", () => server.kill());
for (let tries = 0; ; tries++) {
  try {
    await fetch(origin + "/");
    break;
  } catch {
    if (tries > 100) fail(`python3 -m http.server did not answer on ${origin}`);
    await sleep(100);
  }
}

console.log(`Kitsora Simulator's page, served by python3 -m http.server from ${site}`);
console.log(`${chromiumPath}, ${runs} run${runs > 1 ? "s" : ""} each, medians${runs > 1 ? " (and ranges)" : ""}`);
console.log();
console.log(
  `First visits, empty cache, ${(link.download * 8e-6).toFixed(1)} Mbit/s down, ${link.upload * 8e-3} kbit/s up, ` +
    `${link.latency} ms latency, CPU x${link.cpu}, on a ${phone.width} x ${phone.height} phone screen:`,
);
const results = [];
for (const target of visits) {
  const each = [];
  for (let run = 0; run < runs; run++) {
    process.stderr.write(`  first visit to ${target.name}, run ${run + 1} of ${runs}\u2026\n`);
    each.push(await visit(origin, target));
  }
  results.push({ target, each });
}
console.log();
table(
  [
    "first visit to",
    "shown",
    "goal",
    "fetched by then",
    "fetched in all",
    "of which the service worker",
    "offline at",
    "fetched twice",
  ],
  results.map(({ target, each }) => {
    const shown = each.map((r) => r.shown);
    const offline = each.map((r) => r.offline);
    return [
      target.name,
      seconds(median(shown)) + range(shown, seconds),
      `<= ${seconds(target.goal)}`,
      size(median(each.map((r) => r.byThen))),
      size(median(each.map((r) => r.inAll))),
      size(median(each.map((r) => r.bySW))),
      offline.includes(null) ? "never" : seconds(median(offline)),
      Math.max(...each.map((r) => r.twice.length)),
    ];
  }),
);
console.log();
const throttled = [...new Set(results.flatMap(({ each }) => each.flatMap((r) => r.targets)))];
console.log(`Throttled: ${throttled.join(", ")}.`);
for (const { target, each } of results) {
  const twice = new Map();
  for (const r of each)
    for (const t of r.twice) if (!twice.has(t.file) || twice.get(t.file).times < t.times) twice.set(t.file, t);
  if (twice.size > 0)
    console.log(
      `Fetched more than once on the first visit to ${target.name}: ` +
        [...twice.values()].map((t) => `${t.file} ${t.times} times (${size(t.bytes)})`).join(", "),
    );
}

for (const { target, each } of results) {
  const shown = median(each.map((r) => r.shown));
  goal(`${target.name} shown in at most ${seconds(target.goal)}`, shown <= target.goal, seconds(shown));
}
for (const { target, each } of results) {
  const twice = new Set(each.flatMap((r) => r.twice.map((t) => t.file)));
  goal(
    `each file fetched once on the first visit to ${target.name}`,
    twice.size === 0,
    twice.size ? `${twice.size} fetched more than once` : "",
  );
}
const files = (each, kind) => [...new Set(each.flatMap((r) => r[kind]))];
const list = results[0].each;
const loaded = [...files(list, "terminal"), ...files(list, "emulator")];
goal(
  "the list loads neither the terminal nor the emulator",
  loaded.length === 0,
  loaded.length ? `it loads ${loaded.join(", ")}` : "",
);
const dos = files(results[1].each, "dos");
goal("a text play loads nothing of DOS", dos.length === 0, dos.length ? `it loads ${dos.join(", ")}` : "");

console.log();
console.log("Lighthouse 12.2.3, mobile preset (simulated slow 4G, CPU x4):");
const categories = ["performance", "accessibility", "best-practices", "seo"];
const audits = [];
for (const path of ["/", `/#text/${program}`]) {
  const each = [];
  for (let run = 0; run < runs; run++) {
    process.stderr.write(`  Lighthouse on ${path}, run ${run + 1} of ${runs}\u2026\n`);
    each.push(
      await lighthouseScores(origin, path).catch((error) => {
        console.error(`  Lighthouse on ${path} failed: ${error.message}`);
        return null;
      }),
    );
  }
  audits.push({ path, each: each.filter((r) => r !== null) });
}
console.log();
const score = (values) => String(median(values)) + range(values, String);
const names = {
  performance: "performance",
  accessibility: "accessibility",
  "best-practices": "best practices",
  seo: "SEO",
};
table(
  ["page", ...categories.map((name) => names[name]), "FCP", "LCP", "TBT", "CLS"],
  audits.map(({ path, each }) =>
    each.length === 0
      ? [path, "failed", "", "", "", "", "", "", ""]
      : [
          path,
          ...categories.map((name) => score(each.map((r) => r[name]))),
          seconds(median(each.map((r) => r.fcp))),
          seconds(median(each.map((r) => r.lcp))),
          `${Math.round(median(each.map((r) => r.tbt)))} ms`,
          median(each.map((r) => r.cls)).toFixed(3),
        ],
  ),
);
const hosts = audits.flatMap(({ each }) => each.map((r) => r.host));
if (hosts.length > 0)
  console.log(
    `This machine's speed by Lighthouse's measure (benchmarkIndex, higher is faster): ${Math.round(median(hosts))}` +
      range(hosts.map(Math.round), String) +
      "; on a busy machine it drops, and the performance scores with it.",
  );
for (const { path, each } of audits) {
  const performance = median(each.map((r) => r.performance));
  goal(`Lighthouse performance at least 95 on ${path}`, performance >= 95, String(performance));
  for (const name of categories.slice(1)) {
    const value = median(each.map((r) => r[name]));
    goal(`Lighthouse ${names[name]} 100 on ${path}`, value === 100, String(value));
  }
}

console.log();
console.log("Goals:");
for (const [met, what] of goals) console.log(`  ${met}  ${what}`);
const missed = goals.filter(([met]) => met !== "met    ").length;
console.log(`${goals.length - missed} of ${goals.length} goals met.`);
process.exit(0);
