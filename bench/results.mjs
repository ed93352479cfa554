// The benchmarks' figures in bench/results.md, a section for each, in the
// order of `sections`: make bench's (bench/run) and make bench-web's
// (bench/web.mjs). Both write theirs here, and only here: a benchmark's
// section is put in place of its own, or after the sections before it in
// that order, or else before those after it, and the rest of the file is
// left as it was; a file that is missing is made. A heading that is not in
// the order stops it.
//
//   node bench/results.mjs FILE HEADING < BODY
//
// writes BODY, the section's lines after its heading and the line of when,
// where and what was measured, as HEADING's section of FILE.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { availableParallelism } from "node:os";
import { dirname, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const sections = ["## make bench", "## make bench-web"];

// The commit measured, with "+changes" where a tracked file differs from
// it: the code measured is then not the commit's. The results file itself
// is no change to the code measured, or one benchmark run after the other
// would mark the commit changed by the figures the first one wrote.
function commit(path) {
  const git = (...args) =>
    execFileSync("git", args, { cwd: dirname(path), encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }).trim();
  try {
    const top = git("rev-parse", "--show-toplevel");
    const itself = relative(top, resolve(path));
    const changed = git("status", "--porcelain", "--untracked-files=no", "--", ":/", `:(top,exclude)${itself}`) !== "";
    return git("rev-parse", "--short", "HEAD") + (changed ? "+changes" : "");
  } catch {
    return "none (no git)";
  }
}

// `body`: the section's lines after its heading and the line of when,
// where and what.
export function writeSection(path, heading, body) {
  const order = sections.indexOf(heading);
  if (order < 0) throw new Error(`bench/results.mjs: no section "${heading}" (${sections.join(", ")})`);
  const date = new Date().toISOString().replace(/T(\d\d:\d\d).*/, " $1 UTC");
  const section = [heading, "", `${date}, ${availableParallelism()} cores, commit ${commit(path)}.`, "", ...body];
  const lines = existsSync(path) ? readFileSync(path, "utf8").replace(/\n+$/, "").split("\n") : ["# Benchmark results"];
  // A section runs from its heading to the next one, the blank lines before
  // that taken with it.
  const end = (from) => {
    let at = lines.findIndex((line, i) => i > from && line.startsWith("## "));
    if (at < 0) at = lines.length;
    while (at > from + 1 && lines[at - 1] === "") at--;
    return at;
  };
  const at = (name) => lines.indexOf(name);
  const own = at(heading);
  const before = sections.slice(0, order).filter((name) => at(name) >= 0);
  const after = sections.slice(order + 1).filter((name) => at(name) >= 0);
  let from;
  let to;
  if (own >= 0) [from, to] = [own, end(own)];
  else if (before.length > 0) from = to = Math.max(...before.map((name) => end(at(name))));
  else if (after.length > 0) from = to = Math.min(...after.map(at));
  else from = to = lines.length;
  const head = lines.slice(0, from);
  const tail = lines.slice(to);
  while (head.length > 0 && head.at(-1) === "") head.pop();
  while (tail.length > 0 && tail[0] === "") tail.shift();
  const text = [...head, ...(head.length > 0 ? [""] : []), ...section, ...(tail.length > 0 ? ["", ...tail] : [])];
  writeFileSync(path, text.join("\n") + "\n");
}

// Words in lines of at most 76 characters.
const wrap = (text) =>
  text.split(" ").reduce((lines, word) => {
    if (lines.length > 0 && (lines.at(-1) + " " + word).length <= 76) lines[lines.length - 1] += " " + word;
    else lines.push(word);
    return lines;
  }, []);

// make bench-web's section. `about`: what was measured, a sentence or two;
// `goals`: { what, measured, met } each.
export function writeResults(path, about, goals) {
  const cell = (text) => String(text).replace(/\|/g, "\\|");
  writeSection(path, "## make bench-web", [
    ...wrap(about),
    "",
    "| goal | median | met |",
    "| --- | --- | --- |",
    ...goals.map(({ what, measured, met }) => `| ${cell(what)} | ${cell(measured)} | ${met ? "yes" : "no"} |`),
  ]);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [path, heading] = process.argv.slice(2);
  if (!path || !heading) {
    console.error("usage: node bench/results.mjs FILE HEADING < BODY");
    process.exit(2);
  }
  const body = readFileSync(0, "utf8").replace(/\n+$/, "").split("\n");
  try {
    writeSection(path, heading, body);
  } catch (error) {
    console.error(error.message);
    process.exit(1);
  }
}
