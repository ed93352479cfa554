// The emulators package, 8.4.2, would load DOSBox for its worker by fetching
// wdosbox.js and running it through eval, which the page's security policy
// forbids, only to compile wdosbox.wasm. Before it loads a module it looks
// in its cache, window.compiled (made by emulators.js), under the module's
// name, WDOSBOX, for a promise of { wasmModule }: the page puts its own
// compiled WebAssembly there.
//
// It then fetches the worker's script from pathPrefix + wdosboxJs and starts
// the worker from a blob of what came: the page, which keeps that script
// gzipped, names there a blob URL of the script it unpacked.

export const dosboxProvided = () => window.compiled.WDOSBOX !== undefined;

// Hands the emulator a promise of DOSBox's compiled module; a module that
// failed leaves the cache empty again, so that a later try starts anew.
export async function provideDosbox(wasmModule) {
  const entry = wasmModule.then((compiled) => ({ wasmModule: compiled }));
  window.compiled.WDOSBOX = entry;
  try {
    await entry;
  } catch (error) {
    delete window.compiled.WDOSBOX;
    throw error;
  }
}

// Hands the emulator the script of DOSBox's worker, unpacked, as a blob; its
// URL stays for every later play.
export function provideWorker(script) {
  if (window.emulators.wdosboxJs.startsWith("blob:")) return;
  window.emulators.pathPrefix = "";
  window.emulators.wdosboxJs = URL.createObjectURL(script);
}
