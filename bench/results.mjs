// The benchmarks' figures in bench/results.md, a section for each (make
// bench's, by bench/run, then make bench-web's): the page's benchmark puts
// its own section, "## make bench-web", in place of the one there, after
// make bench's where there is no such section, or at the end, and leaves
// the rest of the file as it was. A file that is missing is made.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { availableParallelism } from "node:os";
import { dirname } from "node:path";

const heading = "## make bench-web";

// The commit measured, with "+changes" where the tracked files differ from it.
function commit(folder) {
  const git = (...args) =>
    execFileSync("git", args, { cwd: folder, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }).trim();
  try {
    const changed = git("status", "--porcelain", "--untracked-files=no") !== "";
    return git("rev-parse", "--short", "HEAD") + (changed ? "+changes" : "");
  } catch {
    return "none (no git)";
  }
}

// Words in lines of at most 76 characters.
const wrap = (text) =>
  text.split(" ").reduce((lines, word) => {
    if (lines.length > 0 && (lines.at(-1) + " " + word).length <= 76) lines[lines.length - 1] += " " + word;
    else lines.push(word);
    return lines;
  }, []);

// `about`: what was measured, a sentence or two; `goals`: { what, measured,
// met } each.
export function writeResults(path, about, goals) {
  const date = new Date().toISOString().replace(/T(\d\d:\d\d).*/, " $1 UTC");
  const cell = (text) => String(text).replace(/\|/g, "\\|");
  const section = [
    heading,
    "",
    `${date}, ${availableParallelism()} cores, commit ${commit(dirname(path))}.`,
    "",
    ...wrap(about),
    "",
    "| goal | median | met |",
    "| --- | --- | --- |",
    ...goals.map(({ what, measured, met }) => `| ${cell(what)} | ${cell(measured)} | ${met ? "yes" : "no"} |`),
  ];
  const lines = existsSync(path) ? readFileSync(path, "utf8").replace(/\n+$/, "").split("\n") : ["# Benchmark results"];
  // A section runs from its heading to the next one, the blank lines before
  // that taken with it.
  const end = (from) => {
    let at = lines.findIndex((line, i) => i > from && line.startsWith("## "));
    if (at < 0) at = lines.length;
    while (at > from + 1 && lines[at - 1] === "") at--;
    return at;
  };
  const own = lines.indexOf(heading);
  const bench = lines.indexOf("## make bench");
  let from;
  let to;
  if (own >= 0) [from, to] = [own, end(own)];
  else if (bench >= 0) from = to = end(bench);
  else from = to = lines.length;
  const before = lines.slice(0, from);
  const after = lines.slice(to);
  while (before.length > 0 && before.at(-1) === "") before.pop();
  while (after.length > 0 && after[0] === "") after.shift();
  const text = [...before, ...(before.length > 0 ? [""] : []), ...section, ...(after.length > 0 ? ["", ...after] : [])];
  writeFileSync(path, text.join("\n") + "\n");
}
