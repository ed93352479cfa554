// What lets the page install as an app and play offline: its icons and the
// app's manifest, and the service worker (sw.js) with the list of every file
// of this build that it keeps.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { Script } from "node:vm";
import { fail, walk } from "./files.mjs";
import { iconFile } from "./page.mjs";

export function run(build) {
  const { site, web, template } = build;
  // The page's icon, from the game's icons.
  site.copy("page", iconFile(web), "icon.svg");
  for (const size of [192, 512])
    site.copy("page", join(web, "..", "icons", `kitsora-simulator-${size}.png`), `icon-${size}.png`);
  // The app's name and description are the page's own.
  const name = template.match(/id="home">([^<]+)</)[1];
  const description = template.match(/<meta\s+name="description"\s+content="([^"]+)"/)[1];
  site.put(
    "page",
    "manifest.webmanifest",
    JSON.stringify(
      {
        name,
        short_name: name.split(" ")[0],
        description,
        start_url: "./",
        scope: "./",
        display: "standalone",
        background_color: "#111111",
        theme_color: "#222222",
        icons: [
          { src: "icon-192.png", sizes: "192x192", type: "image/png" },
          { src: "icon-512.png", sizes: "512x512", type: "image/png" },
          { src: "icon.svg", sizes: "any", type: "image/svg+xml" },
        ],
      },
      null,
      1,
    ) + "\n",
  );

  // The service worker keeps every file of this build in a cache named
  // after the build's contents, and serves each page from the cache of the
  // build it was opened in: a new build is a new cache, filled whole before
  // it is used, and the old one is dropped once no page of it is open. Not
  // the licences, nor the web zip's README and what only a page opened from
  // disk runs.
  const served = walk(site.root).filter((file) => !/LICENSE$|^licences\.html$|^README\.TXT$|^disk\/|\.map$/.test(file));
  // Each file with a digest of its bytes, by which the worker knows this
  // build's copy of it; the page is served at ./ too.
  const digest = (file) => createHash("sha256").update(site.read(file)).digest("hex").slice(0, 16);
  const files = Object.fromEntries([["./", digest("index.html")], ...served.map((file) => [file, digest(file)])]);
  const version = "kitsora-" + createHash("sha256").update(JSON.stringify(files)).digest("hex").slice(0, 16);
  // The list is in the worker's own script, ahead of web/sw.js: a browser
  // looks for a newer worker by that script's bytes alone.
  const worker =
    "// This build's cache and its files, each with its digest (web/tools/offline.mjs).\n" +
    `const version = ${JSON.stringify(version)};\n` +
    `const files = ${JSON.stringify(files)};\n\n` +
    readFileSync(join(web, "sw.js"), "utf8");
  try {
    new Script(worker, { filename: "sw.js" });
  } catch (error) {
    fail(`sw.js, with this build's files ahead of it, is no script: ${error.message}`);
  }
  site.put("page", "sw.js", worker);
  build.version = version;
}
