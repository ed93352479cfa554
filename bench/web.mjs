// The page's first visit on a slow mobile link, and Lighthouse's audit of it.
//
// Each first visit runs in a fresh Chromium with an empty cache, on a
// phone's screen (Lighthouse's mobile one), at 1.6 Mbit/s down, 750 kbit/s
// up, 150 ms latency and the CPU 4 times slower (visit.mjs). Three visits:
// the list (shown: its first release's name drawn in view), Beta 1.4.2 as
// text (shown: the frame painted that has its title screen's last line in
// the text screen's rows) and in MS-DOS (shown: the first frame DOS draws
// after it wrote that line). Then Lighthouse's mobile preset on the list and
// on the text play. The page tells the bench what it saw through a binding
// of the DevTools protocol: the bench asks the page nothing meanwhile.
//
// Beside each visit's time it prints its floor: what that visit fetched by
// then could come no sooner than in the round trips on its critical path
// (the page, what the page names, what those ask for, ..., from the
// visit's own requests) at the link's latency each, plus its bytes at the
// link's speed; and the ratio of the time to that floor.
//
// It prints each figure beside its goal, met or not met, and writes the
// goals, each with its median and whether it is met, to bench/results.md,
// under the heading "## make bench-web": that section alone is replaced,
// with the date, the machine's cores and the commit; the file is made where
// it is missing. It exits 0 all the same: it is a benchmark. The browser
// never reaches past 127.0.0.1.
//
// usage: node bench/web.mjs [--runs N] [SITE_DIR]
// SITE_DIR defaults to build-web/site (make web); each figure is the median
// of N runs (3). KITSORA_CHROMIUM names the browser when chromium is not on
// PATH.
import { existsSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromiumPath, noChromium, playwright, serveSite, web } from "../tests/browser/chromium.mjs";
import { among, loadsAlone, modeLoads } from "../tests/browser/loads.mjs";
import { writeResults } from "./results.mjs";
import { lighthouseScores, link, phone, visit } from "./visit.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");

let runs = 3;
let site = join(root, "build-web/site");
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--runs") {
    runs = Number(args[++i]);
    if (!Number.isInteger(runs) || runs < 1) fail("--runs takes a whole number of runs, 1 or more");
  } else if (args[i].startsWith("-"))
    fail(`unknown option ${args[i]}; usage: node bench/web.mjs [--runs N] [SITE_DIR]`);
  else site = resolve(args[i]);
}

function fail(why) {
  console.error(`bench-web: ${why}`);
  process.exit(2);
}

// The last line of Beta 1.4.2's title screen: the screen is whole when it shows.
const titleLine = "3. Exit Game";
const program = "kitsora-simulator";

// Each visit's goals: when it shows, and, for a play as text, how much it
// may have fetched by then; and every visit within `nearFloor` of its floor.
const visits = [
  { name: "the list", path: "/", shown: "list", goal: 450 },
  { name: `#text/${program}`, path: `/#text/${program}`, shown: "text", goal: 1000, bytes: 80e3 },
  { name: `#dos/${program}`, path: `/#dos/${program}`, shown: "dos", goal: 4500 },
];
const nearFloor = 1.3;

// ------------------------------------------------------------- figures

const sum = (values) => values.reduce((total, value) => total + value, 0);
const median = (values) => {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((x, y) => x - y);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
// The least time in which a visit could have fetched what it had by then:
// its round trips at the link's latency, and its bytes at the link's speed
// (ms).
const floorOf = (r) => r.rounds * link.latency + (r.byThen / link.download) * 1000;
const ratio = (r) => r.shown / floorOf(r);
const seconds = (ms) => (ms === null || !Number.isFinite(ms) ? "never" : `${(ms / 1000).toFixed(2)} s`);
const size = (bytes) => (bytes >= 999500 ? `${(bytes / 1e6).toFixed(2)} MB` : `${Math.round(bytes / 1000)} kB`);
const range = (values, show) => {
  const low = Math.min(...values);
  const high = Math.max(...values);
  return values.length > 1 && low !== high ? ` (${show(low)} to ${show(high)})` : "";
};

function table(header, rows) {
  const widths = header.map((title, i) => Math.max(title.length, ...rows.map((row) => String(row[i]).length)));
  const line = (cells) =>
    cells.map((cell, i) => (i === 0 ? String(cell).padEnd(widths[i]) : String(cell).padStart(widths[i]))).join("  ");
  console.log(line(header));
  console.log(widths.map((width) => "-".repeat(width)).join("  "));
  for (const row of rows) console.log(line(row));
}

// Each goal: what it is, the median measured, and whether it is met.
const goals = [];
const goal = (what, measured, met) => goals.push({ what, measured, met });

// ------------------------------------------------------------- the run

if (chromiumPath === null) fail(noChromium);
if (playwright() === null) fail("no playwright-core in web/node_modules (run npm ci in web/)");
if (!existsSync(join(site, "index.html"))) fail(`no site in ${site}: run make web first`);
const lock = JSON.parse(readFileSync(join(web, "package-lock.json"), "utf8"));
const lighthouseVersion = lock.packages["node_modules/lighthouse"]?.version ?? "(not in web/package-lock.json)";

const server = serveSite(site);
const origin = await server.listen();

console.log(`Kitsora Simulator's page, served from ${site}`);
console.log(`${chromiumPath}, ${runs} run${runs > 1 ? "s" : ""} each, medians${runs > 1 ? " (and ranges)" : ""}`);
console.log();
const throttled =
  `${(link.download * 8e-6).toFixed(1)} Mbit/s down, ${link.upload * 8e-3} kbit/s up, ` +
  `${link.latency} ms latency, CPU x${link.cpu}`;
console.log(`First visits, empty cache, ${throttled}, on a ${phone.width} x ${phone.height} phone screen:`);
const results = [];
for (const target of visits) {
  const each = [];
  for (let run = 0; run < runs; run++) {
    process.stderr.write(`  first visit to ${target.name}, run ${run + 1} of ${runs}\u2026\n`);
    each.push(await visit(server, origin, target, titleLine));
  }
  results.push({ target, each });
}

// Yardsticks, each served as the site's page in its place, of the page's
// size (a comment makes up the rest): what one takes over its floor is the
// link's and the slow CPU's own (the browser's start, its reading of what
// came, a frame), and what the visit it stands beside takes over it, the
// page's.
//  - For the list: the page itself, its list and style, without a script,
//    so that nothing runs and nothing more is fetched: the browser's own
//    time to show that list.
//  - For the text play: a page that fetches the same files as the text play
//    had by its title, at once, from its head, and, once they have all
//    come, writes the title screen's last line into rows as the text
//    screen's, in the next frame's animation callbacks as the text screen
//    draws, and no more.
const page = readFileSync(join(site, "index.html"), "utf8");
const padded = (html) =>
  html + `<!-- ${"-".repeat(Math.max(0, Buffer.byteLength(page) - Buffer.byteLength(html) - 9))} -->\n`;
const listVisit = results.find(({ target }) => target.shown === "list");
const textVisit = results.find(({ target }) => target.shown === "text");
const sameFiles = [...new Set(textVisit.each.flatMap((r) => r.shownWith))].filter((path) => path !== "/");
const yardsticks = [
  {
    visit: listVisit,
    words: "the page's own list and style without its scripts, and no more",
    shown: "list",
    html: padded(page.replace(/<script\b[^>]*>[^]*?<\/script>\s*/g, "")),
  },
  {
    visit: textVisit,
    words:
      `a page that fetches the same files as the text play (${sameFiles.join(", ")}) at once and then ` +
      `writes the title's last line in the rows of a text screen, and no more`,
    shown: "text",
    html: padded(
      `<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>yardstick</title><script>` +
        `Promise.all(${JSON.stringify(sameFiles.map((path) => path.slice(1)))}` +
        `.map((file) => fetch(file).then((response) => response.arrayBuffer()))).then(() => requestAnimationFrame(() => {` +
        `document.getElementById("text-screen").hidden = false;` +
        `document.querySelector("#terminal .rows").textContent = ${JSON.stringify(titleLine)}; }));` +
        `</script></head><body><div id="text-screen" hidden><pre id="terminal"><span class="rows"></span></pre></div>` +
        `</body></html>\n`,
    ),
  },
];
for (const yardstick of yardsticks) {
  const reference = { name: `a yardstick for ${yardstick.visit.target.name}`, path: "/", shown: yardstick.shown };
  yardstick.measured = [];
  server.newer.set("/", yardstick.html);
  for (let run = 0; run < runs; run++) {
    process.stderr.write(`  first visit to ${reference.name}, run ${run + 1} of ${runs}\u2026\n`);
    yardstick.measured.push(await visit(server, origin, reference, titleLine, { worker: false }));
  }
  server.newer.delete("/");
}
console.log();
table(
  [
    "first visit to",
    "shown",
    "goal",
    "floor (round trips + bytes)",
    "ratio",
    "fetched by then",
    "fetched in all",
    "of which the service worker",
    "offline at",
    "fetched twice",
  ],
  results.map(({ target, each }) => {
    const shown = each.map((r) => r.shown);
    const offline = each.map((r) => r.offline);
    const ratios = each.map(ratio);
    return [
      target.name,
      seconds(median(shown)) + range(shown, seconds),
      `<= ${seconds(target.goal)}`,
      `${seconds(median(each.map(floorOf)))} (${median(each.map((r) => r.rounds))} x ${link.latency} ms + ` +
        `${size(median(each.map((r) => r.byThen)))})`,
      median(ratios).toFixed(2) + range(ratios, (x) => x.toFixed(2)),
      size(median(each.map((r) => r.byThen))),
      size(median(each.map((r) => r.inAll))),
      size(median(each.map((r) => r.bySW))),
      offline.includes(null) ? "never" : seconds(median(offline)),
      Math.max(...each.map((r) => r.twice.length)),
    ];
  }),
);
for (const { visit: of, words, measured } of yardsticks) {
  const floor = median(measured.map(floorOf));
  const shown = median(measured.map((r) => r.shown));
  console.log();
  console.log(
    `A yardstick for ${of.target.name}, ${words}: shown at ${seconds(shown)}` +
      `${range(
        measured.map((r) => r.shown),
        seconds,
      )}, ${(shown / floor).toFixed(2)} times its floor of ${seconds(floor)}; ` +
      `the page takes ${seconds(median(of.each.map((r) => r.shown)) - shown)} more.`,
  );
}
console.log();
console.log("Throttled: the page (its link and its CPU); not its workers, nor the service worker's copy.");
console.log(
  `The floor: what the visit had fetched by then, no sooner than its critical path's round trips at ` +
    `${link.latency} ms each plus its bytes at ${(link.download * 8e-6).toFixed(1)} Mbit/s; the ratio, its time to that.`,
);
for (const { target, each } of results) {
  const twice = new Map();
  for (const r of each)
    for (const t of r.twice) if (!twice.has(t.file) || twice.get(t.file).times < t.times) twice.set(t.file, t);
  if (twice.size > 0)
    console.log(
      `Fetched more than once on the first visit to ${target.name}: ` +
        [...twice.values()].map((t) => `${t.file} ${t.times} times (${size(t.bytes)})`).join(", "),
    );
}

for (const { target, each } of results) {
  const shown = median(each.map((r) => r.shown));
  goal(`${target.name} shown in at most ${seconds(target.goal)}`, seconds(shown), shown <= target.goal);
  if (target.bytes !== undefined) {
    const byThen = median(each.map((r) => r.byThen));
    goal(
      `${target.name} shown with at most ${size(target.bytes)} fetched by then`,
      size(byThen),
      byThen <= target.bytes,
    );
  }
}
for (const { target, each } of results) {
  const near = median(each.map(ratio));
  goal(
    `${target.name} shown within ${nearFloor} times its floor`,
    `${near.toFixed(2)} times (${seconds(median(each.map(floorOf)))})`,
    near <= nearFloor,
  );
}
for (const { target, each } of results) {
  const twice = median(each.map((r) => r.twice.length));
  goal(`each file fetched once on the first visit to ${target.name}`, `${twice} fetched more than once`, twice === 0);
}
// What the modes load (web/page/modes.mjs), as the first-visit scenarios
// of the browser test check it.
const loads = await modeLoads(site);
const files = (each, starts) => [...new Set(each.flatMap((r) => among(r.byPage, starts)))];
const listLoads = files(results[0].each, Object.values(loads).flat());
goal(
  "the list loads nothing of a mode: neither its modules nor its programs",
  listLoads.length === 0 ? "nothing" : listLoads.join(", "),
  listLoads.length === 0,
);
const dos = files(results[1].each, loadsAlone(loads, "dos"));
goal("a text play loads nothing of DOS", dos.length === 0 ? "nothing" : dos.join(", "), dos.length === 0);

console.log();
console.log(`Lighthouse ${lighthouseVersion}, mobile preset (simulated slow 4G, CPU x4):`);
const categories = ["performance", "accessibility", "best-practices", "seo"];
const audits = [];
for (const path of ["/", `/#text/${program}`]) {
  const each = [];
  for (let run = 0; run < runs; run++) {
    process.stderr.write(`  Lighthouse on ${path}, run ${run + 1} of ${runs}\u2026\n`);
    each.push(
      await lighthouseScores(origin, path).catch((error) => {
        console.error(`  Lighthouse on ${path} failed: ${error.message}`);
        return null;
      }),
    );
  }
  audits.push({ path, each: each.filter((r) => r !== null) });
}
server.close();
console.log();
const score = (values) => String(median(values)) + range(values, String);
const names = {
  performance: "performance",
  accessibility: "accessibility",
  "best-practices": "best practices",
  seo: "SEO",
};
table(
  ["page", ...categories.map((name) => names[name]), "FCP", "LCP", "TBT", "CLS"],
  audits.map(({ path, each }) =>
    each.length === 0
      ? [path, "failed", "", "", "", "", "", "", ""]
      : [
          path,
          ...categories.map((name) => score(each.map((r) => r[name]))),
          seconds(median(each.map((r) => r.fcp))),
          seconds(median(each.map((r) => r.lcp))),
          `${Math.round(median(each.map((r) => r.tbt)))} ms`,
          median(each.map((r) => r.cls)).toFixed(3),
        ],
  ),
);
const hosts = audits.flatMap(({ each }) => each.map((r) => r.host));
if (hosts.length > 0)
  console.log(
    `This machine's speed by Lighthouse's measure (benchmarkIndex, higher is faster): ${Math.round(median(hosts))}` +
      range(hosts.map(Math.round), String) +
      "; on a busy machine it drops, and the performance scores with it.",
  );
for (const { path, each } of audits) {
  const performance = median(each.map((r) => r.performance));
  goal(`Lighthouse performance 100 on ${path}`, String(performance), performance === 100);
  for (const name of categories.slice(1)) {
    const value = median(each.map((r) => r[name]));
    goal(`Lighthouse ${names[name]} 100 on ${path}`, String(value), value === 100);
  }
}

console.log();
console.log("Goals:");
for (const { what, measured, met } of goals) console.log(`  ${met ? "met    " : "NOT MET"}  ${what}: ${measured}`);
console.log(`${sum(goals.map(({ met }) => (met ? 1 : 0)))} of ${goals.length} goals met.`);

writeResults(
  join(root, "bench", "results.md"),
  `The page's first visits, each in a fresh Chromium with an empty cache, on a ${phone.width} x ${phone.height} ` +
    `phone screen, the page's link and CPU throttled (${throttled}), and Lighthouse ${lighthouseVersion}'s ` +
    `mobile preset: the median of ${runs} run${runs > 1 ? "s" : ""} of each.`,
  goals,
);
console.log("The goals are in bench/results.md, under make bench-web.");
process.exit(0);
