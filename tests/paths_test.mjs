// Every path of the repository that a document or a comment names is there.
// A file that git keeps (or is to keep: new, and not ignored) is read
// whole, as text (a file with a NUL byte is no text), and names a path
// where
//   - a word holds a slash and begins with a folder at the top of the
//     repository (`web/lib/host.mjs`, tests/packaging/, "console/dos"), the
//     characters around it that no path ends in (quotes, brackets, a full
//     stop or a comma after it) left aside; a word that goes on from a
//     letter, a slash or a dot before it (a web address, ~/.cache/..., the
//     folders of a build, build-web/bin) is none, and so is one that a
//     parenthesis follows, a call (/the game/.test(line));
//   - a Markdown document links to it ([text](../tests/README.md#anchor)),
//     from its own folder; a link with a scheme (https:, mailto:) or only an
//     anchor is none.
// Such a path is there when git keeps it as a file, or as a folder of its
// files, from the top of the repository or from the folder of the file
// that names it (a port's file that console/CMakeLists.txt names from
// console/). A word in capitals in it that no file's name has (NAME, ARCH,
// MACHINE: releases/NAME/main.cpp, where README and PLAY.BAT are names), a
// variable (${name}, $name, %s) and a glob (*, **, {a,b}) stand for any
// name, and the path is there when some file or folder is so named. A path
// in a folder that .gitignore names (web/node_modules/) is made by a build
// and is none of the repository's.
//
// usage: node paths_test.mjs SOURCE_DIR
// Exits 77 (skipped) without git, or outside a git clone (the source
// tarball), for git alone says which files the repository holds.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join, normalize, resolve } from "node:path";
import { test } from "node:test";

const [sourceDir] = process.argv.slice(2).map((p) => resolve(p));
const git = (args, input) =>
  execFileSync("git", ["-C", sourceDir, ...args], {
    encoding: "utf8",
    input,
    stdio: ["pipe", "pipe", "ignore"],
    maxBuffer: 1 << 26,
  });
let files;
try {
  // Those that git keeps and the checkout has, and those it is to keep, new
  // and not yet added: a file taken away and not yet committed is gone.
  files = git(["ls-files", "-z", "--cached", "--others", "--exclude-standard"])
    .split("\0")
    .filter((file) => file !== "" && existsSync(join(sourceDir, file)));
} catch {
  console.log("skipped: no git, or no git clone, to list the repository's files");
  process.exit(77);
}

// Every file and every folder that git keeps.
const kept = new Set(files);
for (const file of files) {
  for (let at = file.indexOf("/"); at >= 0; at = file.indexOf("/", at + 1)) kept.add(file.slice(0, at));
}
const tops = new Set(files.filter((file) => file.includes("/")).map((file) => file.split("/")[0]));
const everything = [...kept];
const capitals = /(?<![A-Za-z])[A-Z][A-Z0-9_]*(?![a-z])/g;
const inNames = new Set(files.flatMap((file) => file.split("/").flatMap((name) => name.match(capitals) ?? [])));

// A path with its stand-ins for any name, as a regular expression; null
// where it has none.
const standIn = new RegExp(
  `\\$\\{[^}]*\\}|\\$\\(?[A-Za-z_]\\w*\\)?|%[sd]|\\*\\*?|\\{[^}/]*\\}|${capitals.source}`,
  "g",
);
function pattern(path) {
  let source = "";
  let last = 0;
  let any = false;
  for (const match of path.matchAll(standIn)) {
    if (inNames.has(match[0])) continue;
    source += escape(path.slice(last, match.index)) + "[^/]*";
    last = match.index + match[0].length;
    any = true;
  }
  return any ? new RegExp(`^${source}${escape(path.slice(last))}$`) : null;
}
const escape = (text) => text.replace(/[.+?^$(){}[\]\\|*]/g, "\\$&");

function there(path) {
  const plain = normalize(path).replace(/\/$/, "");
  if (kept.has(plain)) return true;
  const wanted = pattern(plain);
  return wanted !== null && everything.some((name) => wanted.test(name));
}

// The paths that `text`, the file `file`, names, each with its line.
const word = /(?<![\w./~$@%{}:-])[\w.$@%{}*+-]+(?:\/[\w.$@%{}*,+-]*)+/g;
const link = /\]\(([^()\s]+)\)/g;
export function named(file, text) {
  const found = [];
  text.split("\n").forEach((line, index) => {
    for (const match of line.matchAll(word)) {
      if (line[match.index + match[0].length] === "(") continue;
      const path = match[0].replace(/[.,:;]+$/, "");
      if (tops.has(path.split("/")[0])) found.push({ line: index + 1, path });
    }
    if (file.endsWith(".md")) {
      for (const [, target] of line.matchAll(link)) {
        if (/^[a-z][a-z0-9+.-]*:/i.test(target) || target.startsWith("#")) continue;
        const path = normalize(join(dirname(file), target.replace(/#.*$/, "")));
        found.push({ line: index + 1, path, link: target });
      }
    }
  });
  return found;
}

test("every path that a document or a comment names is a file or folder of the repository", () => {
  const faults = [];
  const candidates = [];
  for (const file of files) {
    const bytes = readFileSync(join(sourceDir, file));
    if (bytes.includes(0)) continue;
    for (const found of named(file, bytes.toString("utf8"))) candidates.push({ file, ...found });
  }
  // Those in a folder that .gitignore names are a build's.
  const paths = [...new Set(candidates.map(({ path }) => path))];
  let ignored = new Set();
  try {
    // A folder's pattern (web/node_modules/) is asked of a path that the
    // checkout lacks as a folder too, for git cannot see what it is.
    const asked = paths.flatMap((path) =>
      existsSync(join(sourceDir, path)) ? [path] : [path, path.replace(/\/?$/, "/")],
    );
    const said = git(["check-ignore", "--no-index", "--stdin"], asked.join("\n") + "\n").split("\n");
    ignored = new Set(said.map((path) => path.replace(/\/$/, "")));
  } catch (error) {
    // check-ignore ends with status 1 when it ignores none of them.
    if (error.status !== 1) throw error;
  }
  for (const { file, line, path, link } of candidates) {
    if (ignored.has(path.replace(/\/$/, "")) || there(path) || (link === undefined && there(join(dirname(file), path))))
      continue;
    const what = link === undefined ? path : `the link to ${link}, ${path},`;
    faults.push(`${file}:${line}: ${what} is no file or folder of the repository`);
  }
  assert.deepEqual(faults, [], faults.join("\n"));
});
