// The web zip's folder (--web-zip) plays as text opened from disk, as the
// web's disk/ adds: its page starts by start.js, which there runs
// disk/page.js, the page's modules as one classic script after fromdisk.js,
// and each file the page fetches is a script in disk/ that fromdisk.js
// runs. With it README.TXT, on how to serve the folder.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { basename, join } from "node:path";
import { fill } from "./files.mjs";

export function run({ site, web, webZip, starts, everyProgram }) {
  if (!webZip) return;
  const disk = join(web, "disk");
  site.copy("disk", join(disk, "start.js"), "start.js");
  // The folder's name, wherever README.TXT says FOLDER.
  const readme = readFileSync(join(disk, "README.TXT"), "utf8");
  site.put("disk", "README.TXT", fill("README.TXT", readme, [["FOLDER", basename(site.root)]]));
  const hold = (name) =>
    site.put(
      "disk",
      `disk/${name}.js`,
      `kitsoraFile(${JSON.stringify(name)}, "${site.read(name).toString("base64")}");\n`,
    );
  for (const program of everyProgram) hold(`text/${program.program}.wasm.gz`);
  const { buildSync } = createRequire(import.meta.url)("esbuild");
  buildSync({
    stdin: {
      contents: starts.map((src) => `import "./${src}";`).join("\n"),
      resolveDir: site.root,
      sourcefile: "start.js",
    },
    absWorkingDir: site.root,
    bundle: true,
    format: "iife",
    charset: "utf8",
    banner: { js: readFileSync(join(disk, "fromdisk.js"), "utf8") },
    outfile: site.path("disk/page.js"),
    logLevel: "error",
  });
  site.parts.set("disk/page.js", "disk");
}
