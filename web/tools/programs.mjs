// The site's programs and what plays them: the DOS emulator (the emulators
// package, from web/node_modules), the DOS programs, and the web builds of
// the programs, their WebAssembly and their one loader.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { fail } from "./files.mjs";

export function run({ site, web, dosDir, textDir, everyProgram }) {
  // The emulator proper: its loader, the DOSBox worker script and its
  // WebAssembly. The WebAssembly, more than half of the site, and the worker
  // script are kept gzipped, a third and a quarter of their sizes: the page
  // unpacks them itself, so that any server, compressing or not, sends them
  // small.
  const emulators = join(web, "node_modules", "emulators", "dist");
  site.copy("emulator", join(emulators, "emulators.js"), "emulators/emulators.js");
  for (const file of ["wdosbox.js", "wdosbox.wasm"])
    site.put("emulator", `emulators/${file}.gz`, gzipSync(readFileSync(join(emulators, file)), { level: 9 }));
  for (const program of everyProgram) {
    site.copy("dos", join(dosDir, program.dos), `dos/${program.dos}`);
    site.copy("wasm", join(textDir, program.program + ".wasm"), `text/${program.program}.wasm`);
  }
  site.put("loader", "text/program.js", oneLoader(textDir, everyProgram));
}

// One loader for every web build. A program's loader differs from another's
// only by the name of its WebAssembly, which the page hands it itself, and
// by the exports it wraps: each wrapper looks its export up by name when it
// is first called. The site takes the loader with the most wrappers, which
// loads every program, a wrapper of an export a program lacks being never
// called.
const wrapper =
  /var (\w+)=Module\["\1"\]=function\(\)\{return\(\1=Module\["\1"\]=Module\["asm"\]\["\1"\]\)\.apply\(null,arguments\)\};?/g;

function oneLoader(textDir, everyProgram) {
  const loaders = everyProgram.map((p) => {
    const script = readFileSync(join(textDir, p.program + ".js"), "utf8").replaceAll(
      `"${p.program}.wasm"`,
      '"program.wasm"',
    );
    return {
      program: p.program,
      script,
      wraps: [...script.matchAll(wrapper)].map((m) => m[1]),
      rest: script.replace(wrapper, ""),
    };
  });
  const loader = loaders.reduce((most, each) => (each.wraps.length > most.wraps.length ? each : most));
  const odd = loaders.filter(
    (each) => each.rest !== loader.rest || each.wraps.some((name) => !loader.wraps.includes(name)),
  );
  if (odd.length > 0)
    fail(
      `the web builds' loaders differ by more than their exports: ${odd.map((each) => each.program).join(" ")} ` +
        `and ${loader.program} (build them anew: make webprograms)`,
    );
  return loader.script;
}
