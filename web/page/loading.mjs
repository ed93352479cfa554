// Every download of the page: the list of releases, the emulator and the
// programs. Each is loaded once, shared while it runs or once it has worked,
// and tried anew after it failed, with the words a player reads about the
// failure.
import { dosboxProvided, provideDosbox } from "../workarounds/emulators-8.4.2.mjs";

// A download that failed, with the words a player reads about it.
export class LoadError extends Error {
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

// As once(), a load for each name.
function onceEach(load) {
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

export const loadCatalogue = once(async () => {
  try {
    const response = await fetch("releases.json");
    if (!response.ok) throw new Error();
    return await response.json();
  } catch {
    throw new LoadError("the list of releases", "releases.json");
  }
});

// The emulator: its loader, and DOSBox's WebAssembly compiled here, for the
// worker in which DOSBox runs. The site keeps that WebAssembly gzipped.
export const loadEmulators = once(async () => {
  if (window.emulators === undefined) await loadScript("emulators/emulators.js", "the MS-DOS emulator");
  window.emulators.pathPrefix = "emulators/";
  if (!dosboxProvided()) {
    const url = "emulators/wdosbox.wasm.gz";
    if (typeof DecompressionStream !== "function")
      throw new Error("This browser is too old to run MS-DOS here; a recent Firefox, Chrome, Edge or Safari can.");
    const compiled = fetchBytes(url, "the MS-DOS emulator")
      .then((packed) =>
        new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer(),
      )
      .then((bytes) => WebAssembly.compile(bytes));
    try {
      await provideDosbox(compiled);
    } catch (error) {
      throw error instanceof LoadError ? error : new LoadError("the MS-DOS emulator", url);
    }
  }
  return window.emulators;
});

// A program's web build: the factory its script leaves in window.KitsoraProgram
// (taken at once, before another program's script can replace it) and the
// bytes of its WebAssembly.
export const loadProgram = onceEach((name) => {
  const what = `the program ${name}`;
  const factory = loadScript(`text/${name}.js`, what).then((script) => {
    const made = window.KitsoraProgram;
    script.remove();
    return made;
  });
  const wasm = fetchBytes(`text/${name}.wasm`, what);
  return Promise.all([factory, wasm]).then(([make, wasmBinary]) => ({ make, wasmBinary }));
});

export const loadDosProgram = onceEach((name) => fetchBytes(`dos/${name}`, `the MS-DOS program ${name}`));

// Loads made ahead of a play, so that a click only starts it; a failure is
// told when a play needs what failed.
export function preloadEmulators() {
  if (typeof WebAssembly === "object") loadEmulators().catch(() => {});
}
