// bench/results.mjs, by which make bench (bench/run) and make bench-web
// (bench/web.mjs) each write their section of bench/results.md: a section
// takes the place of its own, or comes in the order of the benchmarks,
// and leaves every other line as it was; the commit measured is marked
// "+changes" for a change to a tracked file, but not for the results file
// itself, which the other benchmark may just have written.
//
// usage: node benchresults_test.mjs
// Exits 77 (skipped) without git.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { writeSection } from "../bench/results.mjs";

try {
  execFileSync("git", ["--version"], { stdio: "ignore" });
} catch {
  console.log("skipped: git is not installed");
  process.exit(77);
}

const work = mkdtempSync(join(tmpdir(), "kitsora-bench-"));
after(() => rmSync(work, { recursive: true, force: true }));
const git = (...args) => execFileSync("git", ["-C", work, ...args], { encoding: "utf8" });
git("init", "-q");
git("config", "user.name", "bench");
git("config", "user.email", "bench@example.org");
mkdirSync(join(work, "bench"));
const results = join(work, "bench", "results.md");

const bench = "## make bench";
const web = "## make bench-web";
const headings = () => readFileSync(results, "utf8").match(/^#.*$/gm);
const section = (heading) => {
  const text = readFileSync(results, "utf8");
  const from = text.indexOf(heading + "\n");
  const to = text.indexOf("\n## ", from + 1);
  return text.slice(from, to < 0 ? undefined : to);
};

test("each benchmark's section takes its own place or its place in the order, and leaves the rest", () => {
  const cases = [
    { file: null, writes: bench, headings: ["# Benchmark results", bench] },
    { file: null, writes: web, headings: ["# Benchmark results", web] },
    { file: `# Results\n\n${web}\n\nweb's\n`, writes: bench, headings: ["# Results", bench, web] },
    { file: `# Results\n\n${bench}\n\nbench's\n`, writes: web, headings: ["# Results", bench, web] },
    {
      file: `# Results\n\n${bench}\n\nold\n\n## by hand\n\nnotes\n\n${web}\n\nweb's\n`,
      writes: bench,
      headings: ["# Results", bench, "## by hand", web],
    },
    {
      file: `# Results\n\n${bench}\n\nbench's\n\n## by hand\n\nnotes\n`,
      writes: web,
      headings: ["# Results", bench, web, "## by hand"],
    },
  ];
  for (const c of cases) {
    rmSync(results, { force: true });
    if (c.file !== null) writeFileSync(results, c.file);
    const others = c.file === null ? [] : c.headings.filter((h) => h !== c.writes && h.startsWith("## "));
    const kept = others.map(section);
    writeSection(results, c.writes, ["figures", "", "| a | b |"]);
    assert.deepEqual(headings(), c.headings, `${c.writes} into ${JSON.stringify(c.file)}`);
    assert.match(
      section(c.writes),
      /^## .*\n\n\d{4}-\d\d-\d\d \d\d:\d\d UTC, \d+ cores, commit .*\.\n\nfigures\n\n\| a \| b \|/,
    );
    assert.doesNotMatch(section(c.writes), /old/);
    assert.deepEqual(others.map(section), kept, "the other sections are as they were");
    assert.doesNotMatch(readFileSync(results, "utf8"), /\n\n\n/, "one blank line between sections");
  }
});

test("the commit measured is marked +changes for a tracked file changed, not for the results", () => {
  writeFileSync(join(work, "code.txt"), "the code\n");
  writeFileSync(results, `# Benchmark results\n\n${bench}\n\nbench's\n`);
  git("add", ".");
  git("commit", "-q", "-m", "measured");
  const commit = git("rev-parse", "--short", "HEAD").trim();
  const stamp = () => section(web).split("\n")[2];
  writeSection(results, bench, ["new figures"]);
  writeSection(results, web, ["figures"]);
  assert.match(stamp(), new RegExp(`commit ${commit}\\.$`), "the results alone are changed");
  writeFileSync(join(work, "code.txt"), "other code\n");
  writeSection(results, web, ["figures"]);
  assert.match(stamp(), new RegExp(`commit ${commit}\\+changes\\.$`), "the code is changed");
});
