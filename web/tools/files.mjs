// What the site's build stages share: the one walk of a folder's files, the
// site being written (each file with the part of the site it weighs in,
// and where a build may change it, with a digest in its name), a
// template's slots filled, text made safe in XML, and the build's end when
// something is wrong.
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";

// Stops the build, saying why.
export function fail(why) {
  console.error(why);
  process.exit(1);
}

// Every file under `dir`, by its path from there ("/"-separated), sorted.
export function walk(dir) {
  const under = (from) =>
    readdirSync(join(dir, from)).flatMap((name) => {
      const path = from === "" ? name : `${from}/${name}`;
      return statSync(join(dir, path)).isDirectory() ? under(path) : [path];
    });
  return under("").sort();
}

// A template's text with each of its slots filled: `slots` is a list of
// [slot, filling], the filling put wherever the text holds the slot. A slot
// that the text does not hold stops the build, naming the template.
export function fill(name, text, slots) {
  for (const [slot, filling] of slots) {
    if (!text.includes(slot)) fail(`${name} holds no ${JSON.stringify(slot)} for the build to fill`);
    text = text.replaceAll(slot, () => filling);
  }
  return text;
}

export const xml = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

// The site being written into `root`: each file is put there under the part
// of the site it belongs to (sizes.mjs names them), by which the sizes are
// reported.
export class Site {
  constructor(root) {
    this.root = root;
    this.parts = new Map();
  }

  path(name) {
    return join(this.root, name);
  }

  put(part, name, contents) {
    mkdirSync(dirname(this.path(name)), { recursive: true });
    writeFileSync(this.path(name), contents);
    this.parts.set(name, part);
  }

  // Puts a file under its name with a digest of its bytes, NAME-HASH.EXT
  // (HASH the first 8 hex digits of their SHA-256), and gives that name: a
  // file that a page loads by its address (a picture, a style) and that a
  // build may change, as the page's bundles are named (bundles.mjs), so that
  // two builds never have different bytes at one address.
  putDigested(part, name, contents) {
    const hash = createHash("sha256").update(contents).digest("hex").slice(0, 8);
    const named = name.replace(/(\.[^./]+)?$/, (ext) => `-${hash}${ext}`);
    this.put(part, named, contents);
    return named;
  }

  copy(part, from, name) {
    mkdirSync(dirname(this.path(name)), { recursive: true });
    copyFileSync(from, this.path(name));
    this.parts.set(name, part);
  }

  // Every file of the folder `from`, as it is, into the folder `name`.
  copyFolder(part, from, name) {
    for (const file of walk(from)) this.copy(part, join(from, file), `${name}/${file}`);
  }

  read(name) {
    return readFileSync(this.path(name));
  }

  // The files put so far in `part`.
  filesOf(part) {
    return [...this.parts].filter(([, of]) => of === part).map(([name]) => name);
  }
}
