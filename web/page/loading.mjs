// Every download of the page, the emulator and the programs, and the list
// of releases that the page holds. Each is loaded once, shared while it runs
// or once it has worked, and tried anew after it failed, with the words a
// player reads about the failure. What loads when is play.mjs's. Nothing of
// it loads before it is asked for: the emulator's workaround comes with the
// emulator.

// The files that the loads fetch, each as [how, path], how as the page's
// head names it to fetch it ahead (a preload's `as`): a web build's
// WebAssembly, gzipped, a DOS program's bytes and the emulator's files, its
// loader (a script, run unpacked) among them: all fetches. The modes
// (modes.mjs) say which a play fetches first, and the site's build
// (web/tools/page.mjs) names them in the page's head.
const dosboxUrl = "emulators/wdosbox.wasm.gz";
const workerUrl = "emulators/wdosbox.js.gz";
const emulatorsUrl = "emulators/emulators.js.gz";
const files = {
  program: (name) => ["fetch", `text/${name}.wasm.gz`],
  emulator: [
    ["fetch", dosboxUrl],
    ["fetch", emulatorsUrl],
    ["fetch", workerUrl],
  ],
  dosProgram: (name) => ["fetch", `dos/${name}`],
};

// A download that failed, with the words a player reads about it.
export class LoadError extends Error {
  constructor(what, url) {
    super(`Could not load ${what} (${url}). Check the connection, then try again.`);
  }
}

// Runs `then` once the page is idle, at the latest after `timeout` ms where
// one is given; where the browser has no idle callbacks, after half a second.
export function whenIdle(then, timeout) {
  if (typeof requestIdleCallback !== "function") setTimeout(then, 500);
  else requestIdleCallback(then, timeout === undefined ? {} : { timeout });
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

// As once(), a load for each name.
export function onceEach(load) {
  const loads = new Map();
  return (name) => {
    if (!loads.has(name))
      loads.set(
        name,
        once(() => load(name)),
      );
    return loads.get(name)();
  };
}

// Runs a script that the site keeps gzipped, unpacked, as a script of the
// page (the page's security policy names it by its digest).
async function runPacked(url, what) {
  const packed = await fetchResponse(url, what);
  let text;
  try {
    text = await unpacked(packed, "text/javascript").text();
  } catch {
    throw new LoadError(what, url);
  }
  const script = document.createElement("script");
  script.textContent = text;
  document.head.append(script);
}

async function fetchResponse(url, what) {
  let response;
  try {
    response = await fetch(url);
  } catch {
    throw new LoadError(what, url);
  }
  if (!response.ok) throw new LoadError(what, url);
  return response;
}

async function fetchBytes(url, what) {
  const response = await fetchResponse(url, what);
  try {
    return new Uint8Array(await response.arrayBuffer());
  } catch {
    throw new LoadError(what, url);
  }
}

// The site keeps the programs and the emulator gzipped, so that any server,
// compressing or not, sends them small; the page unpacks them as they come.
const unpacked = (response, type) =>
  new Response(response.body.pipeThrough(new DecompressionStream("gzip")), { headers: { "content-type": type } });
const tooOld = (what) => `This browser is too old to run ${what} here; a recent Firefox, Chrome, Edge or Safari can.`;

// What the page knows of the releases (each one's id, name and programs, and
// the farewell's programs): the site's build writes it into the page, so
// that a play's address starts its loads as the page's bundle runs, with no
// download to wait for.
export const loadCatalogue = once(async () => {
  try {
    return JSON.parse(document.getElementById("catalogue").textContent);
  } catch {
    throw new Error("This page's list of releases is damaged: reload the page.");
  }
});

// The emulator: its loader, and DOSBox for the worker in which it runs. The
// site keeps DOSBox's WebAssembly and its worker's script gzipped; both are
// fetched beside the loader and unpacked as they come, the WebAssembly
// compiled meanwhile; the workaround of the emulator's package comes beside
// them.
const compileDosbox = once(() =>
  fetchResponse(dosboxUrl, "the MS-DOS emulator").then((packed) =>
    WebAssembly.compileStreaming(unpacked(packed, "application/wasm")),
  ),
);
const unpackWorker = once(() =>
  fetchResponse(workerUrl, "the MS-DOS emulator").then((packed) => unpacked(packed, "text/javascript").blob()),
);
const loadWorkaround = once(() =>
  import("../workarounds/emulators-8.4.2.mjs").catch(() => {
    throw new LoadError("the MS-DOS emulator", "workarounds/emulators-8.4.2.mjs");
  }),
);

export const loadEmulators = once(async () => {
  if (typeof DecompressionStream !== "function") throw new Error(tooOld("MS-DOS"));
  const workaround = loadWorkaround();
  workaround.catch(() => {});
  const compiled = window.emulators !== undefined && (await workaround).dosboxProvided() ? null : compileDosbox();
  compiled?.catch(() => {});
  const worker = unpackWorker();
  worker.catch(() => {});
  if (window.emulators === undefined) await runPacked(emulatorsUrl, "the MS-DOS emulator");
  if (window.emulators === undefined) throw new LoadError("the MS-DOS emulator", emulatorsUrl);
  const { dosboxProvided, provideDosbox, provideWorker } = await workaround;
  if (!dosboxProvided()) {
    try {
      await provideDosbox(compiled ?? compileDosbox());
    } catch (error) {
      throw error instanceof LoadError ? error : new LoadError("the MS-DOS emulator", dosboxUrl);
    }
  }
  try {
    provideWorker(await worker);
  } catch (error) {
    throw error instanceof LoadError ? error : new LoadError("the MS-DOS emulator", workerUrl);
  }
  return window.emulators;
});

// A program's web build: its WebAssembly, compiled as it comes and is
// unpacked (the browser compiles it off the page's thread).
export const loadProgram = onceEach((name) =>
  typeof DecompressionStream === "function" ? compileProgram(name) : Promise.reject(new Error(tooOld("the game"))),
);

async function compileProgram(name) {
  const [, url] = files.program(name);
  const what = `the program ${name}`;
  const packed = await fetchResponse(url, what);
  try {
    return await WebAssembly.compileStreaming(unpacked(packed, "application/wasm"));
  } catch (error) {
    // Bytes that came whole but do not compile are no fault of the link.
    if (error instanceof WebAssembly.CompileError) throw new Error("This browser could not start the game's program.");
    throw new LoadError(what, url);
  }
}

export const loadDosProgram = onceEach((name) => fetchBytes(files.dosProgram(name)[1], `the MS-DOS program ${name}`));

// What the modes' plays load, as modes.mjs's every, program and ahead take
// it: these loads, in one object. Not this module's namespace (import * as),
// which esbuild makes with a helper that code splitting puts in a chunk of
// its own, one more file for every play to fetch.
export const loads = { files, whenIdle, loadProgram, loadEmulators, loadDosProgram };
