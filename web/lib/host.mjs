// What a program built for the web (console/web/) and its host say to each
// other, for every host: the page, web/tools/run.mjs and the site's build
// (web/tools/pictures.mjs).
//
// play() runs the program from its WebAssembly (the bytes, or the module
// compiled from them) with the one runtime of the programs, KitsoraProgram
// (program.mjs), and the host's side:
//   write(bytes)  takes what the program prints, a copy the host may keep;
//   read()        gives the next typed bytes, or a promise of them; no bytes
//                 are the end of the input.
// It settles once: with the program's exit status when it has ended, or
// with an error when it could not start.
//
// A read that fails (it throws, or its promise is rejected) is the end of
// the input, as a terminal that has gone away: the program ends as at the
// end of a file. A write that throws loses that text, and the program plays
// on without its screen.
import { KitsoraProgram } from "./program.mjs";

export const endOfInput = new Uint8Array(0);

export function play(wasmBinary, { write, read }) {
  return new Promise((resolve, reject) => {
    KitsoraProgram({
      wasmBinary,
      kitsoraWrite(bytes) {
        try {
          write(bytes);
        } catch {
          // The screen is gone; the game plays on.
        }
      },
      kitsoraRead: () => new Promise((typed) => typed(read())).catch(() => endOfInput),
      onExit: resolve,
    }).catch(reject);
  });
}
