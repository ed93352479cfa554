// The emulators package, 8.4.2, would load DOSBox for its worker by fetching
// wdosbox.js and running it through eval, which the page's security policy
// forbids, only to compile wdosbox.wasm. Before it loads a module it looks
// in its cache, window.compiled (made by emulators.js), under the module's
// name, WDOSBOX, for a promise of { wasmModule }: the page puts its own
// compiled WebAssembly there.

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
