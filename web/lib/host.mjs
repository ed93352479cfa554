// What a program built for the web (console/web/) and its host say to each
// other, for every host: the page, web/tools/run.mjs and the site's build
// (web/tools/pictures.mjs).
//
// The program is a factory, KitsoraProgram, called with the bytes of its
// WebAssembly and the host's side:
//   write(bytes)  takes what the program prints, a copy the host may keep;
//   read()        gives the next typed bytes, or a promise of them; no bytes
//                 are the end of the input.
// play() runs it and settles once: with the program's exit status when it
// has ended, or with an error when it could not start.
//
// A read that fails (it throws, or its promise is rejected) is the end of
// the input, as a terminal that has gone away: the program ends as at the
// end of a file. A write that throws loses that text, and the program plays
// on without its screen.

export const endOfInput = new Uint8Array(0);

export function play(make, { wasmBinary, locateFile }, { write, read }) {
  return new Promise((resolve, reject) => {
    make({
      wasmBinary,
      locateFile,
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
