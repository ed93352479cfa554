// What runs a program built for the web (console/web/, Emscripten 3.1.6 with
// Asyncify) from its WebAssembly, for every host (the page, and node's
// web/tools/run.mjs and the site's build): the few calls its WebAssembly
// makes and the waits of its reads. The build writes the module alone,
// with no loader of Emscripten's (cmake/toolchains/web.cmake): this is the one
// runtime of the programs.
//
// KitsoraProgram(module) takes what host.mjs hands a program (wasmBinary,
// kitsoraWrite, kitsoraRead, onExit) and runs the program's main; it gives
// a promise that is kept once main runs, and broken when the program could
// not start. Its WebAssembly (wasmBinary) may come as the bytes, or as the
// module already compiled from them (WebAssembly.Module), as the page
// compiles it while it downloads.
//
// What the program's WebAssembly asks of its host (console/web/port.cpp):
//   kitsorawrite(data, size)  write `size` bytes at `data`
//   kitsoraread(b, room)      wait for the next typed bytes, and move up to
//                             `room` of them to `b`: how many
//   kitsorakept(b, room)      move up to `room` bytes kept from the last
//                             read to `b`: how many
//   kitsoraquit(status)       end with `status`, never to go on
// A wait is Asyncify's: the import starts the unwinding of the program's
// stack into a buffer of its own (malloc), main returns, and once the wait
// is over the rewinding calls main anew down to the import, which then
// returns what the wait gave. The module's memory is of a fixed size, and
// its constructors run from _initialize.
export const imports = ["kitsorawrite", "kitsoraquit", "kitsoraread", "kitsorakept"];
export const exports = [
  "memory",
  "_initialize",
  "main",
  "malloc",
  "free",
  "asyncify_start_unwind",
  "asyncify_stop_unwind",
  "asyncify_start_rewind",
  "asyncify_stop_rewind",
];

// The room for the unwound stack, Emscripten's (ASYNCIFY_STACK_SIZE), after
// the buffer's head: where the unwound stack is, and where its room ends.
const stackRoom = 4096;
const head = 8;

export function KitsoraProgram(module) {
  let wasm = null;
  const bytes = () => new Uint8Array(wasm.memory.buffer);

  // The bytes of a read that did not fit the program's buffer.
  let kept = new Uint8Array(0);
  const take = (buffer, room) => {
    const taken = kept.subarray(0, room);
    bytes().set(taken, buffer);
    kept = kept.subarray(taken.length);
    return taken.length;
  };

  let ended = false;
  const end = (status) => {
    if (ended) return;
    ended = true;
    module.onExit?.(status);
  };

  // Asyncify's state: running, unwinding into `data` or rewinding from it;
  // what the wait gave, for the import to return; and main's end, heard
  // once main returns without unwinding.
  let unwinding = false;
  let rewinding = false;
  let data = 0;
  let given = 0;
  let ends = null;
  const runMain = () => {
    try {
      return wasm.main(0, 0);
    } finally {
      if (unwinding) {
        unwinding = false;
        wasm.asyncify_stop_unwind();
      }
    }
  };
  const wait = (waited) => {
    if (rewinding) {
      rewinding = false;
      wasm.asyncify_stop_rewind();
      wasm.free(data);
      data = 0;
      return given;
    }
    waited().then((value) => {
      given = value || 0;
      rewinding = true;
      wasm.asyncify_start_rewind(data);
      let result;
      let failed = false;
      try {
        result = runMain();
      } catch (error) {
        result = error;
        failed = true;
      }
      if (data === 0 && ends !== null) {
        const { resolve, reject } = ends;
        ends = null;
        (failed ? reject : resolve)(result);
      } else if (failed) throw result;
    });
    unwinding = true;
    data = wasm.malloc(head + stackRoom);
    const words = new Int32Array(wasm.memory.buffer, data, 2);
    words[0] = data + head;
    words[1] = data + head + stackRoom;
    wasm.asyncify_start_unwind(data);
    return 0;
  };

  const env = {
    kitsorawrite: (at, size) => module.kitsoraWrite(bytes().slice(at, at + size)),
    kitsoraquit: (status) =>
      wait(() => {
        end(status);
        return new Promise(() => {});
      }),
    kitsoraread: (buffer, room) =>
      wait(async () => {
        kept = await module.kitsoraRead();
        return take(buffer, room);
      }),
    kitsorakept: take,
  };
  // From bytes, instantiate() gives the module and its instance; from a
  // module, the instance alone.
  return WebAssembly.instantiate(module.wasmBinary, { env }).then((made) => {
    wasm = (made instanceof WebAssembly.Instance ? made : made.instance).exports;
    wasm._initialize();
    new Promise((resolve, reject) => {
      const status = runMain();
      if (data === 0) resolve(status);
      else ends = { resolve, reject };
    }).then(end);
    return module;
  });
}
