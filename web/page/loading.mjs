// Every download of the page: the list of releases, the emulator and the
// programs. Each is loaded once, shared while it runs or once it has worked,
// and tried anew after it failed, with the words a player reads about the
// failure. What loads when is play.mjs's.
import { dosboxProvided, provideDosbox, provideWorker } from "../workarounds/emulators-8.4.2.mjs";

// A download that failed, with the words a player reads about it.
export class LoadError extends Error {
  constructor(what, url) {
    super(`Could not load ${what} (${url}). Check the connection, then try again.`);
  }
}

// A load that is shared while it runs or has worked, and tried anew after it
// failed.
export function once(load) {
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

export const loadCatalogue = once(async () => {
  try {
    const response = await fetch("releases.json");
    if (!response.ok) throw new Error();
    return await response.json();
  } catch {
    throw new LoadError("the list of releases", "releases.json");
  }
});

// The emulator: its loader, and DOSBox for the worker in which it runs. The
// site keeps DOSBox's WebAssembly and its worker's script gzipped; both are
// fetched beside the loader and unpacked as they come, the WebAssembly
// compiled meanwhile.
const dosboxUrl = "emulators/wdosbox.wasm.gz";
const workerUrl = "emulators/wdosbox.js.gz";
const unpacked = (response, type) =>
  new Response(response.body.pipeThrough(new DecompressionStream("gzip")), { headers: { "content-type": type } });
const compileDosbox = once(() =>
  fetchResponse(dosboxUrl, "the MS-DOS emulator").then((packed) =>
    WebAssembly.compileStreaming(unpacked(packed, "application/wasm")),
  ),
);
const unpackWorker = once(() =>
  fetchResponse(workerUrl, "the MS-DOS emulator").then((packed) => unpacked(packed, "text/javascript").blob()),
);

export const loadEmulators = once(async () => {
  if (typeof DecompressionStream !== "function")
    throw new Error("This browser is too old to run MS-DOS here; a recent Firefox, Chrome, Edge or Safari can.");
  const compiled = window.emulators !== undefined && dosboxProvided() ? null : compileDosbox();
  compiled?.catch(() => {});
  const worker = unpackWorker();
  worker.catch(() => {});
  if (window.emulators === undefined) await loadScript("emulators/emulators.js", "the MS-DOS emulator");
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

// The one loader of every web build, a script that leaves the factory of a
// program's module in window.KitsoraProgram (taken at once, and the script
// removed); the factory makes each program from its WebAssembly.
export const loadFactory = once(() =>
  loadScript("text/program.js", "the game's loader").then((script) => {
    const made = window.KitsoraProgram;
    script.remove();
    return made;
  }),
);

// A program's web build: the factory and the bytes of its WebAssembly.
export const loadProgram = onceEach((name) =>
  Promise.all([loadFactory(), fetchBytes(`text/${name}.wasm`, `the program ${name}`)]).then(([make, wasmBinary]) => ({
    make,
    wasmBinary,
  })),
);

export const loadDosProgram = onceEach((name) => fetchBytes(`dos/${name}`, `the MS-DOS program ${name}`));
