// One first visit of the page for its benchmark (web.mjs), in a fresh
// Chromium with an empty cache (tests/browser/chromium.mjs launches it), on a
// phone's screen, its link and its CPU throttled through the DevTools
// protocol (playwright-core's CDP session of the page), and Lighthouse's
// audit of a page.
import { existsSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { chromiumFlags, chromiumPath, launch, web } from "../tests/browser/chromium.mjs";

// The slow mobile link, and the CPU 4 times slower.
export const link = { latency: 150, download: 1.6e6 / 8, upload: 750e3 / 8, cpu: 4 };
// Lighthouse's mobile screen, a Moto G Power.
export const phone = { width: 412, height: 823, deviceScaleFactor: 1.75 };

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const sum = (values) => values.reduce((total, value) => total + value, 0);

// Runs in the page before its own scripts, and notes when the visit's
// screen is shown (ms from the navigation's start) and when the service
// worker is ready, in window.firstVisit. It tells the bench that the screen
// is shown through a binding of the DevTools protocol (`binding`), so that
// the bench need not ask the page meanwhile: each question runs on the
// page's thread, which the page's own start needs.
function watcher({ shown, titleLine, binding }) {
  const seen = { shown: null, offline: null };
  Object.defineProperty(window, "firstVisit", { value: seen });
  navigator.serviceWorker?.ready.then(() => (seen.offline = performance.now()));
  // In view, and drawn: not hidden, nor transparent, nor skipped by its
  // content-visibility. Asking lays the page out, so the looks below ask
  // it last, once all else they look for is there: the page is not laid
  // out for them in every frame.
  const inView = (element) => {
    const drawn = { visibilityProperty: true, opacityProperty: true, contentVisibilityAuto: true };
    if (element === null || !element.checkVisibility(drawn)) return false;
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && box.top < innerHeight && box.bottom > 0;
  };
  const saw = () => {
    seen.shown = performance.now();
    window[binding]?.("");
  };
  // The list: its first release's name, looked for at each frame's start.
  if (shown === "list") {
    const look = () => {
      if (inView(document.querySelector("#releases li h3"))) saw();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
    return;
  }
  // The text screen: the rows it draws, not its words for a screen reader.
  // It draws them in a frame's animation callbacks, and a look there would
  // run before its own, a frame late; so each change of the page is looked
  // at as it is made, and a message posted then is handled once that frame
  // has been painted.
  if (shown === "text") {
    const changes = new MutationObserver(() => {
      const rows = document.querySelector("#terminal .rows");
      if (rows === null || !rows.textContent.includes(titleLine) || !inView(document.querySelector("#text-screen")))
        return;
      changes.disconnect();
      const painted = new MessageChannel();
      painted.port1.onmessage = saw;
      painted.port2.postMessage(null);
    });
    changes.observe(document, { subtree: true, childList: true, characterData: true });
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
        saw();
        return;
      }
  };
}

// The addresses that a request's initiator names (the DevTools protocol's
// Network.Initiator): the page whose parser met it, or the scripts on the
// stack that asked for it, and those of the stacks that led to that one.
function initiators(initiator) {
  const urls = [];
  if (initiator.type === "parser" && initiator.url) urls.push(initiator.url);
  for (let stack = initiator.stack; stack; stack = stack.parent)
    for (const frame of stack.callFrames) if (frame.url) urls.push(frame.url);
  return urls.map((url) => url.replace(/#.*/, ""));
}

// The page's requests, as the DevTools protocol tells them: each with when
// it was sent, what asked for it, the chunks it took off the wire and when
// it was done.
function watchRequests(cdp) {
  const watched = { requests: new Map(), inFlight: 0, lastActivity: Date.now() };
  const { requests } = watched;
  const web = (url) => /^https?:/.test(url);
  cdp.on("Network.requestWillBeSent", ({ requestId, request, timestamp, wallTime, initiator }) => {
    if (!requests.has(requestId) && web(request.url)) watched.inFlight++;
    const url = request.url.replace(/#.*/, "");
    const by = initiators(initiator);
    requests.set(requestId, {
      url,
      sent: timestamp,
      wall: wallTime,
      by,
      network: true,
      chunks: [],
      done: null,
      bytes: 0,
    });
    watched.lastActivity = Date.now();
  });
  cdp.on("Network.requestServedFromCache", ({ requestId }) => {
    if (requests.has(requestId)) requests.get(requestId).network = false;
  });
  cdp.on("Network.responseReceived", ({ requestId, response: r }) => {
    if (requests.has(requestId) && (r.fromServiceWorker || r.fromDiskCache || r.fromPrefetchCache || r.fromEarlyHints))
      requests.get(requestId).network = false;
  });
  // A page's own chunks come told as 0 bytes off the wire (its body comes by
  // another way to the page), each with the bytes it brought: for a file
  // sent as it is, those.
  cdp.on("Network.dataReceived", ({ requestId, timestamp, encodedDataLength, dataLength }) =>
    requests.get(requestId)?.chunks.push([timestamp, encodedDataLength || dataLength]),
  );
  const done = ({ requestId, timestamp, encodedDataLength }) => {
    const request = requests.get(requestId);
    if (request === undefined) return;
    if (request.done === null && web(request.url)) watched.inFlight--;
    request.done = timestamp;
    request.bytes = encodedDataLength ?? sum(request.chunks.map(([, bytes]) => bytes));
    watched.lastActivity = Date.now();
  };
  cdp.on("Network.loadingFinished", done);
  cdp.on("Network.loadingFailed", done);
  return watched;
}

// A first visit to origin + `path`, until it has settled: when its screen
// (`shown`: "list", "text" or "dos") showed, and what came from `server`
// (chromium.mjs's serveSite) by then and in all. The service worker's copy
// for offline play, which starts once a play shows, is not throttled; what
// it fetched is told by the server's record, asked for by the worker's
// script.
// A page that keeps nothing for offline play says so with `worker: false`:
// it has settled once nothing has come for 5 s.
export async function visit(server, origin, { path, shown }, titleLine, { worker = true } = {}) {
  const browser = await launch();
  try {
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height },
      deviceScaleFactor: phone.deviceScaleFactor,
      isMobile: true,
      hasTouch: true,
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    const conditions = { latency: link.latency, downloadThroughput: link.download, uploadThroughput: link.upload };
    await cdp.send("Network.emulateNetworkConditions", { offline: false, ...conditions });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: link.cpu });
    const watched = watchRequests(cdp);
    const binding = "kitsoraShown";
    let told = false;
    cdp.on("Runtime.bindingCalled", ({ name }) => (told ||= name === binding));
    await cdp.send("Runtime.enable");
    await cdp.send("Runtime.addBinding", { name: binding });
    await page.addInitScript(watcher, { shown, titleLine, binding });
    const from = server.served.length;
    await page.goto(origin + path.slice(1), { waitUntil: "commit" });

    const started = Date.now();
    const look = (expression) => page.evaluate(expression).catch(() => null);
    let seen = null;
    for (;;) {
      await sleep(250);
      if (!told && Date.now() - started <= 120000) continue;
      seen = (await look(() => window.firstVisit && { ...window.firstVisit, origin: performance.timeOrigin })) ?? seen;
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
      const quiet = watched.inFlight === 0 ? Date.now() - watched.lastActivity : 0;
      seen = { ...seen, ...(await look(() => ({ ...window.firstVisit }))) };
      if (quiet >= 5000 && (seen.offline !== null || !worker || quiet >= 30000)) break;
    }

    // The page's times are from its navigation's start; the protocol's are
    // of a monotonic clock, which the first request ties to the wall clock.
    const requests = [...watched.requests.values()];
    const first = requests.find((r) => r.wall !== undefined);
    const shownWall = seen?.shown == null ? Infinity : seen.origin + seen.shown;
    const shownAt = shownWall / 1000 - (first.wall - first.sent);
    // A request that took no bytes off the wire was not fetched: the
    // browser's cache handed it what another request for the same file was
    // fetching.
    const fetched = requests.filter((r) => r.network && r.bytes > 0 && /^https?:/.test(r.url));
    const byThen = (r) =>
      r.done !== null && r.done <= shownAt ? r.bytes : sum(r.chunks.filter(([at]) => at <= shownAt).map(([, b]) => b));
    // The round trips on the visit's critical path: the page is the first,
    // what it names the next, what those ask for the one after, and so on;
    // a request whose initiator names no file fetched before it (a preload,
    // a module that a preload names) is the page's. The path is the longest
    // chain of what had come, in part at least, by the time the screen
    // showed.
    const documentRequest = requests.find((r) => /^https?:/.test(r.url));
    const firstOf = new Map();
    for (const r of requests) if (!firstOf.has(r.url)) firstOf.set(r.url, r);
    const rounds = new Map([[documentRequest, 1]]);
    const roundOf = (r) => {
      if (!rounds.has(r)) {
        rounds.set(r, 2);
        const causes = r.by
          .map((url) => firstOf.get(url))
          .filter((c) => c !== undefined && c !== r && c.sent <= r.sent);
        rounds.set(r, 1 + Math.max(1, ...causes.map(roundOf)));
      }
      return rounds.get(r);
    };
    const critical = Math.max(1, ...fetched.filter((r) => byThen(r) > 0).map(roundOf));
    const sent = server.served.slice(from);
    const byWorker = sent.filter((file) => file.referer === origin + "sw.js");
    const times = new Map();
    for (const { path } of sent) times.set(path, (times.get(path) ?? 0) + 1);
    return {
      shown: seen?.shown ?? Infinity,
      offline: seen?.offline ?? null,
      byThen: sum(fetched.map(byThen)) + sum(byWorker.filter((file) => file.at <= shownWall).map((file) => file.bytes)),
      rounds: critical,
      inAll: sum(fetched.map((r) => r.bytes)) + sum(byWorker.map((file) => file.bytes)),
      bySW: sum(byWorker.map((file) => file.bytes)),
      twice: [...times]
        .filter(([, n]) => n > 1)
        .map(([path, n]) => ({
          file: path.slice(1),
          times: n,
          bytes: sum(sent.filter((f) => f.path === path).map((f) => f.bytes)),
        })),
      // What the page itself fetched, by the site's paths: in all, and what
      // had come, in part at least, by the time the screen showed.
      byPage: [...new Set(sent.filter((file) => !byWorker.includes(file)).map((file) => file.path))],
      shownWith: [...new Set(fetched.filter((r) => byThen(r) > 0).map((r) => new URL(r.url).pathname))],
    };
  } finally {
    await browser.close();
  }
}

// Lighthouse's mobile preset on origin + `path`: its four scores, its
// metrics, and this machine's speed by its measure.
export async function lighthouseScores(origin, path) {
  const lighthouseDir = join(web, "node_modules/lighthouse");
  if (!existsSync(join(lighthouseDir, "package.json")))
    throw new Error("no lighthouse in web/node_modules (run npm ci in web/)");
  const { default: lighthouse } = await import(pathToFileURL(join(lighthouseDir, "core/index.js")));
  const launcher = await import(
    pathToFileURL(createRequire(join(lighthouseDir, "package.json")).resolve("chrome-launcher"))
  );
  const chrome = await launcher.launch({ chromePath: chromiumPath, chromeFlags: chromiumFlags, logLevel: "silent" });
  try {
    const { lhr } = await lighthouse(origin + path.slice(1), { port: chrome.port, logLevel: "error", output: "json" });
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
