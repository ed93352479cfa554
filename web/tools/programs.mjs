// The site's programs and what plays them: the DOS emulator (the emulators
// package, from web/node_modules), the DOS programs, and the web builds of
// the programs, their WebAssembly, which the page runs itself
// (lib/program.mjs), kept gzipped as the emulator's is: less than half of
// its size.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import * as runtime from "../lib/program.mjs";
import { fail } from "./files.mjs";

export function run({ site, web, dosDir, textDir, everyProgram }) {
  // The emulator proper: its loader, the DOSBox worker script and its
  // WebAssembly. All three are kept gzipped, the WebAssembly, more than half
  // of the site, to a third of its size, the scripts to a quarter: the page
  // unpacks them itself, so that any server, compressing or not, sends them
  // small. The page runs the loader as a script of its own, which the page's
  // security policy names by its digest (page.mjs).
  const emulators = join(web, "node_modules", "emulators", "dist");
  for (const file of ["emulators.js", "wdosbox.js", "wdosbox.wasm"])
    site.put("emulator", `emulators/${file}.gz`, gzipSync(readFileSync(join(emulators, file)), { level: 9 }));
  // Each web build asks of its host only what the page's runtime gives, and
  // gives it what it calls: a build that differs (another Emscripten, other
  // flags) stops the site's build, naming it, where the page would fail.
  const odd = [];
  for (const program of everyProgram) {
    site.copy("dos", join(dosDir, program.dos), `dos/${program.dos}`);
    const wasm = join(textDir, program.program + ".wasm");
    const bytes = readFileSync(wasm);
    site.put("wasm", `text/${program.program}.wasm.gz`, gzipSync(bytes, { level: 9 }));
    const module = new WebAssembly.Module(bytes);
    const asks = WebAssembly.Module.imports(module).map(({ module, name }) => `${module}.${name}`);
    const gives = WebAssembly.Module.exports(module).map(({ name }) => name);
    if (
      asks.some((name) => !runtime.imports.map((own) => `env.${own}`).includes(name)) ||
      runtime.exports.some((name) => !gives.includes(name))
    )
      odd.push(`${program.program} (asks for ${asks.join(" ")}; gives ${gives.join(" ")})`);
  }
  if (odd.length > 0)
    fail(`web builds that the page's runtime (web/lib/program.mjs) cannot run:\n  ${odd.join("\n  ")}`);
}
