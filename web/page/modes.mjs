// The ways to play a release, by their addresses (#ID/PROGRAM), for the
// page, the site's build and the tests:
//   id, words, link  the address's first part, how the page names a play
//                    in the mode, and the words of its links in the list
//   box, screen      the ids of what shows its plays on the page, and of
//                    the screen in it that takes the keys (index.html)
//   module, load     its module in page/ (makeMode() makes its plays on
//                    that screen), and its import, written out, which the
//                    site's build bundles on its own (it checks that they
//                    agree)
//   loads            the site's folders that only its plays load from
//   fromDisk         whether it plays on a page opened from disk
//   every, program   what every play needs, and a play of a program (an
//                    entry of releases.json), given loading.mjs's loads
//   ahead            the files (loads.files) that a play of a program
//                    fetches first, the farewell's among them where the play
//                    needs it at once (given its entry, `farewell`), which
//                    the page's head fetches ahead on the play's address
// It imports nothing: first.mjs, which runs first, reads it at once.
export const modes = [
  {
    id: "text",
    words: "as text",
    link: "Play as text",
    box: "text-screen",
    screen: "terminal",
    module: "text.mjs",
    load: () => import("./text.mjs"),
    loads: ["text/"],
    fromDisk: true,
    // A play as text needs only its programs.
    every: () => Promise.resolve(),
    program: (loading, program) => loading.loadProgram(program.program),
    // The farewell's program comes once the page is idle (loadPrograms).
    ahead: (loading, program) => [loading.files.program(program.program)],
  },
  {
    id: "dos",
    words: "in MS-DOS",
    link: "Play in MS-DOS",
    box: "screen",
    screen: "screen",
    module: "dos.mjs",
    load: () => import("./dos.mjs"),
    loads: ["emulators/", "dos/", "workarounds/"],
    fromDisk: false,
    every: (loading) => (typeof WebAssembly === "object" ? loading.loadEmulators() : Promise.resolve()),
    program: (loading, program) => loading.loadDosProgram(program.dos),
    // DOSBox's disk holds both programs from the start.
    ahead: (loading, program, farewell) => [
      ...loading.files.emulator,
      loading.files.dosProgram(program.dos),
      loading.files.dosProgram(farewell.dos),
    ],
  },
];

// The mode of an address's first part, or undefined.
export const modeOf = (id) => modes.find((mode) => mode.id === id);

// The programs of a play: the game's, then the farewell's, so that the two
// do not share the link, and the farewell's once the page is idle: the game
// needs it only at its end, and taking it in (unpacking, compiling) meanwhile
// would hold up the game's first screen. A play that needs a program at
// once loads it at once all the same. A failure is told when the play needs
// what failed.
export function loadPrograms(mode, loading, release, farewell) {
  mode
    .program(loading, release)
    .finally(() => loading.whenIdle(() => mode.program(loading, farewell).catch(() => {}), 2000))
    .catch(() => {});
}
