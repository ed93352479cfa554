// The web page plays the DOS releases in headless Chromium: Beta 1.4.2 from
// the Continue Menu to Chapter One's first question, and Pre-Alpha 3.2's
// title screen followed by the bootdisk farewell. It builds the site from the
// DOS programs, serves it from a local server, and reads both what the
// programs write to the DOS console and what the DOS screen shows.
//
// usage: node browser_test.mjs SOURCE_DIR DOS_PROGRAM_DIR SITE_DIR
// Exits 77 (skipped) when Chromium, the npm packages or the DOS programs are
// missing. KITSORA_CHROMIUM names the browser when it is not on PATH.
import { spawnSync } from "node:child_process";
import { accessSync, constants, existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, extname, join, normalize, resolve } from "node:path";

const SKIP = 77;
const [sourceDir, dosDir, siteDir] = process.argv.slice(2).map((p) => resolve(p));
const web = join(sourceDir, "web");

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIP);
}

function runnable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

function findChromium() {
  const named = process.env.KITSORA_CHROMIUM;
  if (named) return runnable(named) ? named : null;
  const dirs = (process.env.PATH ?? "").split(delimiter);
  for (const dir of dirs) for (const name of ["chromium", "chromium-browser"]) if (runnable(join(dir, name))) return join(dir, name);
  return null;
}

const chromiumPath = findChromium();
if (chromiumPath === null) skip("no chromium to run: none on PATH, or none at KITSORA_CHROMIUM");
let chromium;
try {
  ({ chromium } = createRequire(join(web, "package.json"))("playwright-core"));
} catch {
  skip("no playwright-core in web/node_modules (run npm ci in web/)");
}
if (!existsSync(join(web, "node_modules", "emulators"))) skip("no emulators package in web/node_modules");
const { farewell, releases } = JSON.parse(readFileSync(join(web, "releases.json"), "utf8"));
const missing = [...releases.map((r) => r.dos), farewell.dos].filter((p) => !existsSync(join(dosDir, p)));
if (missing.length > 0) skip(`DOS programs not built in ${dosDir}: ${missing.join(" ")}`);

const built = spawnSync(process.execPath, [join(web, "build.mjs"), dosDir, siteDir], { stdio: "inherit" });
if (built.status !== 0) {
  console.error("building the site failed");
  process.exit(1);
}

// A plain static file server for the built site, on a free loopback port.
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".json": "application/json",
  ".wasm": "application/wasm", ".png": "image/png" };
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  const file = join(siteDir, normalize(path.endsWith("/") ? path + "index.html" : path));
  if (!file.startsWith(siteDir) || !existsSync(file) || !statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "content-type": types[extname(file)] ?? "application/octet-stream" });
  response.end(readFileSync(file));
});
await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
const origin = `http://127.0.0.1:${server.address().port}/`;

const failures = [];
function check(what, ok, detail = "") {
  console.log(`${ok ? "ok" : "FAIL"}: ${what}`);
  if (!ok) failures.push(what + (detail ? `\n${detail}` : ""));
}

// The console text as the player reads it: line ends as newlines, without the
// colour sequences of DOSBox's own greeting.
const text = (raw) => raw.replace(/\x1b\[[0-9;]*[A-Za-z]/g, "").replace(/\r/g, "");
const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

const profile = mkdtempSync(join(tmpdir(), "kitsora-chromium-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  viewport: { width: 1100, height: 820 },
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
const page = context.pages()[0] ?? (await context.newPage());
const offsite = [];
context.on("request", (request) => {
  const url = request.url();
  if (!url.startsWith(origin) && !url.startsWith("blob:" + origin) && !url.startsWith("data:")) offsite.push(url);
});

const output = async () => text(await page.evaluate(() => window.kitsora.output));
async function waitForText(pattern, what) {
  try {
    await page.waitForFunction(
      ([source, flags]) => new RegExp(source, flags).test(window.kitsora.output.replace(/\r/g, "")),
      [pattern.source, pattern.flags],
      { timeout: 30000 },
    );
    check(what, true);
    return true;
  } catch {
    check(what, false, `console so far:\n${await output()}`);
    return false;
  }
}
// The DOS screen as text. DOSBox draws the 80 x 25 text screen as cells of
// pixels; each cell's lit pixels are matched against the shapes of the
// printable characters, taken from a DOS screen that shows them all.
async function screenCells(ci) {
  const image = await ci.screenshot();
  const width = image.width / 80;
  const height = image.height / 25;
  const rows = [];
  for (let r = 0; r < 25; r++) {
    const row = [];
    for (let c = 0; c < 80; c++) {
      let lit = "";
      for (let y = 0; y < height; y++)
        for (let x = 0; x < width; x++) {
          const i = ((r * height + y) * image.width + c * width + x) * 4;
          lit += image.data[i] + image.data[i + 1] + image.data[i + 2] > 192 ? "1" : "0";
        }
      row.push(lit);
    }
    rows.push(row);
  }
  return rows;
}

async function learnGlyphs() {
  const printable = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join("");
  const lines = [printable.slice(0, 48), printable.slice(48)];
  const rows = await page.evaluate(async ([cellsSource, lines]) => {
    const cells = (0, eval)("(" + cellsSource + ")");
    const conf = ["[autoexec]", "@echo off", "mount c .", "c:", "cls", "type CHARS.TXT", ""].join("\r\n");
    const ci = await emulators.dosboxWorker([
      { dosboxConf: conf, jsdosConf: { version: emulators.version } },
      { path: "CHARS.TXT", contents: new TextEncoder().encode(lines.join("\r\n") + "\r\n") },
    ]);
    let out = "";
    ci.events().onStdout((t) => (out += t));
    const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
    for (let i = 0; i < 300 && !out.includes(lines[1]); i++) await sleep(100);
    // The picture follows the text: wait for a frame with every shape in it.
    let shown = [];
    for (let i = 0; i < 100; i++) {
      shown = (await cells(ci)).slice(0, 2);
      if (new Set([...shown[0].slice(0, lines[0].length), ...shown[1].slice(0, lines[1].length)]).size === 95) break;
      await sleep(200);
    }
    await ci.exit();
    return shown;
  }, [screenCells.toString(), lines]);
  const glyphs = new Map();
  lines.forEach((line, r) => [...line].forEach((char, c) => glyphs.set(rows[r][c], char)));
  return glyphs;
}

// What the screen shows, row by row without trailing blanks. The cursor's
// bar in the bottom pixel rows of a cell is not part of the character.
async function screenText(glyphs) {
  const rows = await page.evaluate(
    async (cellsSource) => (0, eval)("(" + cellsSource + ")")(window.kitsora.ci),
    screenCells.toString(),
  );
  const noCursor = (lit) => lit.slice(0, lit.length - 2 * (lit.length / 16)) + "0".repeat(2 * (lit.length / 16));
  return rows.map((row) => row.map((lit) => glyphs.get(lit) ?? glyphs.get(noCursor(lit)) ?? "\ufffd").join("").trimEnd());
}

// The rows that console text leaves on a cleared 80-column screen: a line that
// fills the row moves the cursor to the next row before its line end does.
function laidOut(console) {
  const rows = [""];
  for (const char of console) {
    if (char === "\n") rows.push("");
    else {
      rows[rows.length - 1] += char;
      if (rows[rows.length - 1].length === 80) rows.push("");
    }
  }
  return rows.slice(-25).map((row) => row.trimEnd());
}

async function checkScreen(what, glyphs, console) {
  const expected = laidOut(console);
  while (expected.length < 25) expected.push("");
  let shown = [];
  for (let tries = 0; tries < 20; tries++) {
    shown = await screenText(glyphs);
    if (shown.join("\n") === expected.join("\n")) break;
    await page.waitForTimeout(250);
  }
  check(what, shown.join("\n") === expected.join("\n"),
    `screen:\n${shown.join("\n")}\nexpected:\n${expected.join("\n")}`);
}

// What was typed, and where in the console text: DOS echoes it on the screen,
// but it is no part of what the programs write. What was typed just before
// the text from which the screen is read went before that screen's clear.
const typed = [];
function withEcho(console, from) {
  let shown = "";
  let last = from;
  for (const { at, keys } of typed.filter((t) => t.at > from)) {
    shown += console.slice(last, at) + keys + "\n";
    last = at;
  }
  return shown + console.slice(last);
}

async function typeLine(keys) {
  typed.push({ at: (await output()).length, keys });
  if (keys) await page.keyboard.type(keys);
  await page.keyboard.press("Enter");
}

try {
  await page.goto(origin);
  await page.waitForSelector("#releases li");
  const listed = await page.$$eval("#releases li", (items) => items.map((i) => i.textContent));
  check("the list shows every release with a line on how it differs",
    listed.length === releases.length && releases.every((r, i) => listed[i].includes(r.name) && listed[i].includes(r.differs)),
    listed.join("\n"));

  const glyphs = await learnGlyphs();
  check("the DOS screen's characters can be read", glyphs.size === 95, `${glyphs.size} distinct shapes`);

  // Beta 1.4.2: title choice 2, Continue Menu choice 3, then Enter up to the
  // chapter's first question.
  await page.click("#play-b142");
  await page.waitForFunction(() => window.kitsora.ci !== null, null, { timeout: 30000 });
  check("starting a release gives the keyboard to the emulator",
    await page.evaluate(() => document.activeElement?.id === "screen"));
  check("the way back to the list is visible while playing", await page.isVisible("#back"));
  const titleEnd = "| 3. Exit Game" + " ".repeat(55) + "|\n|" + " ".repeat(68) + "|\n " + "-".repeat(68) + "\n";
  if (await waitForText(new RegExp(escape(titleEnd) + "$"), "Beta 1.4.2 shows its title screen")) {
    await typeLine("2");
    const menuEnd = "| 6. Back to Main Menu" + " ".repeat(47) + "|\n|" + " ".repeat(68) + "|\n " + "-".repeat(68) + " \n";
    if (await waitForText(new RegExp(escape(menuEnd) + "$"), "title choice 2 opens the Continue Menu")) {
      await typeLine("3");
      const heading = "Press Enter to go through dialogue.\n" + "_".repeat(80) + "\n";
      if (await waitForText(new RegExp(escape(heading) + "Kitsora: [^\\n]*\\n"), "choice 3 starts Chapter One")) {
        await typeLine("");
        await waitForText(new RegExp(escape(heading) + "(?:.*\\n)+You: "), "Enter shows the second beat");
        await typeLine("");
        const question = "Kitsora: Of course I can, human. Kitsora's are very intelligent\nFablet. Didn't you know that?\n\n" +
          "1. Yes, of course.\n2. I didn't know that.\n";
        await waitForText(new RegExp(escape(question) + "$"), "a second Enter shows the first question");
        const all = await output();
        const chapter = all.slice(all.lastIndexOf(heading));
        // The first beat comes with the heading, each Enter brings the next
        // beat, and the question is the third.
        const shape = new RegExp("^" + escape(heading) + "Kitsora: [^\\n]+\\n(?:[^\\n]+\\n)*You: [^\\n]+\\n(?:[^\\n]+\\n)*" +
          escape(question) + "$");
        check("Chapter One writes heading, rule, two beats and the first question", shape.test(chapter), chapter);
        await checkScreen("the screen shows only Chapter One, cleared before its heading, with the Enter presses",
          glyphs, withEcho(all, all.lastIndexOf(heading)));
      }
    }
  }
  await page.screenshot({ path: join(siteDir, "beta-1.4.2-chapter-one.png") });

  // Back to the list, then Pre-Alpha 3.2's title screen, and the bootdisk's
  // farewell after its Exit Game.
  await page.click("#back");
  const stopped = await page
    .waitForFunction(() => window.kitsora.ci === null, null, { timeout: 10000 })
    .then(() => true, () => false);
  check("the way back shows the list and stops DOS", stopped && (await page.isVisible("#releases")));
  await page.click("#play-pa32");
  await page.waitForFunction(() => window.kitsora.ci !== null, null, { timeout: 30000 });
  const menu = "1. Play Game \n2. Exit Game \n";
  const version = "\n(Kitsora Simulator Pre-Alpha 3.2 by Mossgrove on Github.) \n \n";
  if (await waitForText(new RegExp(escape(menu + version) + "$"), "Pre-Alpha 3.2 shows its title screen")) {
    const all = await output();
    const lines = all.slice(0, all.length - (menu + version).length).split("\n");
    lines.pop();
    const banner = lines.slice(-11);
    const blank = " ".repeat(56);
    check("the title banner stands above the menu: two words in ten rows of 56 columns, then a line of one blank",
      banner.slice(0, 10).every((r) => r.length === 56) && banner[0].startsWith(" ") && banner[5].startsWith(" ") &&
        banner[0].trim() !== "" && banner[4] === blank && banner[8].trim() !== "" && banner[9] === blank &&
        banner[10] === " ",
      banner.join("\n"));
    await checkScreen("the screen shows only the title screen", glyphs, banner.join("\n") + "\n" + menu + version);
    await page.screenshot({ path: join(siteDir, "pre-alpha-3.2-title.png") });
    await typeLine("2");
    const thanks = "Thanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)\n \n" +
      "It is now safe to turn off your computer. \n(Press enter to exit to DOS.) \n";
    if (await waitForText(new RegExp(escape(version) + "(?:.*\\n)*" + escape(thanks) + "$"),
      "Exit Game ends the game and the bootdisk runs its farewell")) {
      await checkScreen("the farewell shows on a cleared screen", glyphs, thanks);
      await page.screenshot({ path: join(siteDir, "farewell.png") });
      await typeLine("");
      await waitForText(/Note: This bootdisk is not intended to be used for system maintenance\.\n/,
        "Enter at the farewell leaves its note");
    }
  }
  // Every other release of the list starts and writes its first screen.
  for (const release of releases.filter((r) => r.id !== "b142" && r.id !== "pa32")) {
    await page.click("#back");
    await page.waitForFunction(() => window.kitsora.ci === null, null, { timeout: 10000 });
    await page.click("#play-" + release.id);
    await page.waitForFunction(() => window.kitsora.ci !== null, null, { timeout: 30000 });
    await waitForText(/Drive C is mounted as local directory \.\/\n[^]*\S/, `${release.name} starts`);
  }
  check("nothing was fetched from another host", offsite.length === 0, offsite.join("\n"));
} catch (error) {
  check("the page plays without errors", false, error.stack);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

console.log(failures.length === 0 ? "browser test passed" : `browser test failed:\n${failures.join("\n\n")}`);
process.exit(failures.length === 0 ? 0 : 1);
