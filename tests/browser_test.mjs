// The web page in headless Chromium, on a desktop and on emulated phones with
// touch. As text: Beta 1.4.2 from its title screen into the first level with
// typed and edited lines, its title screen's words in the page's text, Tab
// out of the running game to "Back", Pre-Alpha 3.2 to its Exit Game and the
// farewell in the same terminal, and the ways on when both have ended; on a
// phone Pre-Alpha 2.1 played to the farewell's note by tapping the on-screen
// keys, in both modes, and the screen's fit held upright and sideways. In
// MS-DOS: Beta 1.4.2 from the Continue Menu to Chapter One's first question
// (the number pad's digits included), Pre-Alpha 3.2's title screen, its
// Exit Game and the farewell, and every other release's start. It builds the
// site, serves it from a local server, reads the terminal's screen, what the
// DOS programs write to the DOS console and what the DOS screen shows, and
// keeps a screenshot of each step in the site's folder's parent.
//
// usage: node browser_test.mjs SOURCE_DIR DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR
// Exits 77 (skipped) when Chromium, the npm packages or the programs are
// missing. KITSORA_CHROMIUM names the browser when it is not on PATH.
import { spawnSync } from "node:child_process";
import { accessSync, constants, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, dirname, extname, join, normalize, resolve } from "node:path";

const SKIP = 77;
const [sourceDir, dosDir, textDir, siteDir] = process.argv.slice(2).map((p) => resolve(p));
const web = join(sourceDir, "web");
const shots = join(dirname(siteDir), "screenshots");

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
let chromium, devices;
try {
  ({ chromium, devices } = createRequire(join(web, "package.json"))("playwright-core"));
} catch {
  skip("no playwright-core in web/node_modules (run npm ci in web/)");
}
for (const name of ["emulators", "@xterm/xterm"])
  if (!existsSync(join(web, "node_modules", name))) skip(`no ${name} package in web/node_modules (run npm ci in web/)`);
const { farewell, releases } = JSON.parse(readFileSync(join(web, "releases.json"), "utf8"));
const dosMissing = [...releases, farewell].map((p) => p.dos).filter((p) => !existsSync(join(dosDir, p)));
if (dosMissing.length > 0) skip(`DOS programs not built in ${dosDir}: ${dosMissing.join(" ")}`);
// A release's program and its DOS program, by the release's id.
const release = (id) => releases.find((r) => r.id === id);
const textMissing = [...releases, farewell].map((p) => p.program).filter((p) => !existsSync(join(textDir, p + ".wasm")));
if (textMissing.length > 0) skip(`web programs not built in ${textDir}: ${textMissing.join(" ")}`);

// The site with the page's test hooks (window.kitsora), which the published
// one leaves out.
const hooks = join(sourceDir, "tests", "page_hooks.mjs");
const built = spawnSync(process.execPath, [join(web, "build.mjs"), "--test-hooks", hooks, dosDir, textDir, siteDir], {
  stdio: "inherit",
});
if (built.status !== 0) {
  console.error("building the site failed");
  process.exit(1);
}
mkdirSync(shots, { recursive: true });

// A plain static file server for the built site, on a free loopback port.
const types = { ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css",
  ".json": "application/json", ".wasm": "application/wasm", ".png": "image/png", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json" };
// What a newer build would serve in place of a file of this one.
const newer = new Map();
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  if (newer.has(path)) {
    response.writeHead(200, { "content-type": types[extname(path)] ?? "text/html" });
    response.end(newer.get(path));
    return;
  }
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
// colour sequences of DOSBox's own greeting and the page's bells.
const text = (raw) => raw.replace(/\x1b\[[0-9;]*[A-Za-z]/g, "").replace(/[\r\x07]/g, "");
const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// The rows that console text leaves on a cleared 80-column screen. On the
// DOS screen a line that fills the row moves the cursor to the next row
// before its line end does; a terminal moves on only with the next character
// or the line end.
function laidOut(console, terminal = false) {
  const rows = [""];
  let full = false;
  for (const char of console) {
    if (char === "\n") {
      rows.push("");
      full = false;
    } else {
      if (full) rows.push("");
      rows[rows.length - 1] += char;
      full = rows[rows.length - 1].length === 80;
      if (full && !terminal) {
        rows.push("");
        full = false;
      }
    }
  }
  const shown = rows.slice(-25).map((row) => row.trimEnd());
  while (shown.length < 25) shown.push("");
  return shown;
}
const clear = "\x1b[H\x1b[2J";
const afterClear = (written) => written.slice(written.lastIndexOf(clear) + clear.length);

// The texts of the screens the test plays through.
const box = (inside) => `|${inside.padEnd(68)}|`;
const b142Menu = [box(" 1. Play Game"), box(" 2. Continue"), box(" 3. Exit Game"), box(""), " " + "-".repeat(68)];
const adventure = "Simulate the interesting adventure between a Human, and a Kitsora!";
const pa32Version = "(Kitsora Simulator Pre-Alpha 3.2 by Mossgrove on Github.) ";
const pa21Version = "(Kitsora Simulator MS-DOS Pre-Alpha 2.1 by Mossgrove on Github.) ";
const thanks = "Thanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)";
const note = "Note: This bootdisk is not intended to be used for system maintenance.";

const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
const offsite = [];
const errors = [];
async function newPage(options, persistent = null) {
  const context = persistent ?? (await browser.newContext(options));
  context.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith("blob:" + origin) && !url.startsWith("data:")) offsite.push(url);
  });
  const page = context.pages()[0] ?? (await context.newPage());
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  return page;
}
const shot = (page, name) => page.screenshot({ path: join(shots, name + ".png") });

// ------------------------------------------------------------- as text

// The terminal's 25 rows, as they stand.
const terminalRows = (page) =>
  page.evaluate(() => {
    const buffer = window.kitsora.terminal.buffer.active;
    return Array.from({ length: 25 }, (_, y) => buffer.getLine(buffer.viewportY + y)?.translateToString(true) ?? "");
  });

async function waitForRows(page, test, what) {
  try {
    await page.waitForFunction(
      ([source, flags]) => {
        const terminal = window.kitsora.terminal;
        if (terminal === null) return false;
        const buffer = terminal.buffer.active;
        const rows = Array.from({ length: 25 }, (_, y) => buffer.getLine(buffer.viewportY + y)?.translateToString(true) ?? "");
        return new RegExp(source, flags).test(rows.join("\n"));
      },
      [test.source, test.flags],
      { timeout: 15000 },
    );
    check(what, true);
    return true;
  } catch {
    check(what, false, `screen:\n${(await terminalRows(page)).join("\n")}`);
    return false;
  }
}

// The terminal shows exactly what the programs wrote since the last clear.
async function checkRendered(page, what) {
  const expected = laidOut(afterClear(await page.evaluate(() => window.kitsora.written)), true);
  const shown = (await terminalRows(page)).map((row) => row.trimEnd());
  check(what, shown.join("\n") === expected.join("\n"), `screen:\n${shown.join("\n")}\nexpected:\n${expected.join("\n")}`);
}

async function typeLine(page, keys) {
  if (keys) await page.keyboard.type(keys);
  await page.keyboard.press("Enter");
}

const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { id: element.id, className: String(element.className), outline: style.outlineStyle !== "none" && style.outlineWidth !== "0px" };
  });

// Tab and Shift+Tab leave the running game, and "Back" is reached.
async function tabsOut(page, inGame, mode) {
  await page.keyboard.press("Tab");
  const next = await focused(page);
  check(`${mode}: Tab moves the focus out of the game`, !(await inGame()), JSON.stringify(next));
  await page.keyboard.press("Shift+Tab");
  check(`${mode}: Shift+Tab comes back into the game`, await inGame());
  let reached = false;
  for (let i = 0; i < 4 && !reached; i++) {
    await page.keyboard.press("Shift+Tab");
    reached = (await focused(page)).id === "back";
  }
  const shown = await focused(page);
  check(`${mode}: Shift+Tab from inside the game reaches "Back", and the focus shows`, reached && shown.outline,
    JSON.stringify(shown));
}

const page = await newPage({ viewport: { width: 1100, height: 820 } });
const inTerminal = () => page.evaluate(() => document.activeElement?.classList.contains("xterm-helper-textarea"));
try {
  await page.goto(origin);
  await page.waitForSelector("#releases li");
  await page.waitForFunction(() => [...document.querySelectorAll("#releases img")].every((img) => img.complete));
  const listed = await page.$$eval("#releases li", (items) =>
    items.map((item) => ({
      text: item.textContent,
      picture: item.querySelector("img")?.naturalWidth > 0 ? item.querySelector("img").alt : "",
      links: [...item.querySelectorAll("a.play")].map((a) => a.getAttribute("href")),
    })),
  );
  check("the list shows a picture of every release's first screen, with words for those who cannot see it",
    releases.every((r, i) => listed[i]?.picture.startsWith(`The first screen of ${r.name}: `) && listed[i].picture.length > 60),
    listed.map((l) => l.picture).join("\n"));
  check("the list shows every release with a line on what the player gets and how it differs, and a way to play it in each mode",
    listed.length === releases.length &&
      releases.every((r, i) => listed[i].text.includes(r.name) && listed[i].text.includes(r.gets) && listed[i].text.includes(r.differs) &&
        listed[i].links.join(" ") === `#text/${r.program} #dos/${r.program}`),
    JSON.stringify(listed, null, 1));
  await shot(page, "list");

  // Beta 1.4.2 as text: the title screen, drawn exactly as written.
  await page.click("#text-b142");
  if (await waitForRows(page, new RegExp(escape(b142Menu.join("\n")) + "\\n*$"), "text: Beta 1.4.2 shows its title screen")) {
    await checkRendered(page, "text: the terminal shows the title screen exactly as the program wrote it, from the clear on");
    check("text: the address names the mode and the program", page.url().endsWith("#text/" + release("b142").program), page.url());
    check("text: the terminal has the keyboard", await inTerminal());
    const words = await page.innerText("#terminal");
    check("text: the title screen's words are in the page's text",
      [adventure, "1. Play Game", "2. Continue", "3. Exit Game"].every((w) => words.replace(/\u00a0/g, " ").includes(w)), words);
    check("text: the browser's find finds words on the screen", await page.evaluate((w) => window.find(w), adventure));
    await page.evaluate(() => window.getSelection().removeAllRanges());
    await page.focus(".xterm-helper-textarea");
    const spoken = await page.textContent("#spoken");
    check("text: the live region holds the new screen", spoken.includes(adventure) && spoken.includes("3. Exit Game"), spoken);
    await shot(page, "text-title");

    // A line is echoed as it is typed, Backspace takes back a character,
    // and Enter sends it: 1, Play Game.
    await page.keyboard.type("19");
    await waitForRows(page, /\n19\n*$/, "text: typed keys show where the game reads");
    await page.keyboard.press("Backspace");
    await waitForRows(page, /\n1 ?\n*$/, "text: Backspace takes the last one back");
    await page.keyboard.press("Enter");
    if (await waitForRows(page, /^Game Plot:\n/, "text: the line sent with Enter plays 1: the first story screen")) {
      for (let i = 0; i < 4; i++) await page.keyboard.press("Enter");
      if (await waitForRows(page, /A wild Kitsora has appeared!\n(?:.*\n)*Trust Level: 0/,
        "text: an Enter for each story screen leads into the first level")) {
        await checkRendered(page, "text: the first level's screen stands as written, from its clear on");
        await shot(page, "text-first-level");
      }
    }
    await tabsOut(page, inTerminal, "text");
    const exits = await page.evaluate(() => window.kitsora.exits);
    await page.keyboard.press("Enter");
    await page.waitForSelector("#releases", { state: "visible" });
    check("text: Enter on \"Back\" shows the list", await page.isVisible("#text-b142"));
    check("text: the game that was left ends, as at the end of its input", await page
      .waitForFunction((before) => window.kitsora.exits === before + 1, exits, { timeout: 30000 })
      .then(() => true, () => false));
  }

  // Pre-Alpha 3.2 as text from its own address: Exit Game, and the farewell
  // in the same terminal, then the ways on.
  await page.goto("about:blank");
  await page.goto(origin + "#text/" + release("pa32").program);
  if (await waitForRows(page, new RegExp(escape("\n" + pa32Version + "\n \n") + "\\n*$"),
    "text: Pre-Alpha 3.2 opens from its address, with its title screen")) {
    await typeLine(page, "2");
    if (await waitForRows(page, new RegExp("^" + escape(thanks + "\n \nIt is now safe to turn off your computer. \n" +
      "(Press enter to exit to DOS.) \n")), "text: Exit Game ends the game and the farewell runs in the same terminal, on a cleared screen")) {
      await typeLine(page, "");
      await waitForRows(page, new RegExp("^" + escape(note) + "\\n*$"), "text: Enter at the farewell leaves its note alone");
      const ways = await page.waitForSelector("#ended", { state: "visible", timeout: 30000 }).then(() => true, () => false);
      check("text: when both programs have ended, \"Play again\" has the focus and \"Back to the list\" stands beside it",
        ways && (await focused(page)).id === "again" && (await page.isVisible("#to-list")));
      check("text: the status says that both have ended", /have ended/.test(await page.textContent("#status")));
      await shot(page, "text-farewell-ended");
      await page.click("#again");
      await waitForRows(page, new RegExp(escape(pa32Version)), "text: \"Play again\" starts the release anew");
      await page.click("#back");
    }
  }
} catch (error) {
  check("the page plays as text without errors", false, error.stack);
}

// ------------------------------------------------------------- in MS-DOS

const output = async () => text(await page.evaluate(() => window.kitsora.output));
async function waitForText(pattern, what) {
  try {
    await page.waitForFunction(
      ([source, flags]) => new RegExp(source, flags).test(window.kitsora.output.replace(/[\r\x07]/g, "")),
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

async function checkScreen(what, glyphs, console) {
  const expected = laidOut(console);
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

// An Enter held for `hold` ms is still one Enter, however long DOS would
// take to start repeating it.
async function dosLine(keys, { numpad = false, hold = 0 } = {}) {
  typed.push({ at: (await output()).length, keys });
  if (numpad) for (const key of keys) await page.keyboard.press("Numpad" + key);
  else if (keys) await page.keyboard.type(keys);
  const enter = numpad ? "NumpadEnter" : "Enter";
  await page.keyboard.down(enter);
  if (hold > 0) await page.waitForTimeout(hold);
  await page.keyboard.up(enter);
}

const dosRunning = () => page.waitForFunction(() => window.kitsora.ci !== null, null, { timeout: 30000 });
try {
  await page.goto(origin);
  await page.waitForSelector("#releases li");
  // emulators, for reading the screen's characters: the page loads it while
  // the list is shown.
  await page.waitForFunction(() => window.emulators !== undefined, null, { timeout: 30000 });
  const glyphs = await learnGlyphs();
  check("the DOS screen's characters can be read", glyphs.size === 95, `${glyphs.size} distinct shapes`);

  // Beta 1.4.2: title choice 2 and Enter on the number pad, whatever the
  // NumLock state, Continue Menu choice 3, then Enter up to the chapter's
  // first question.
  await page.click("#dos-b142");
  await dosRunning();
  check("dos: starting a release gives the keyboard to the emulator",
    await page.evaluate(() => document.activeElement?.id === "screen"));
  check("dos: the address names the mode and the program", page.url().endsWith("#dos/" + release("b142").program), page.url());
  check("dos: the way back to the list is visible while playing", await page.isVisible("#back"));
  const titleEnd = b142Menu.join("\n") + "\n";
  if (await waitForText(new RegExp(escape(titleEnd) + "$"), "dos: Beta 1.4.2 shows its title screen")) {
    check("dos: the live region reads out the title screen once DOS is quiet", await page
      .waitForFunction((w) => document.querySelector("#spoken").textContent.includes(w), adventure, { timeout: 30000 })
      .then(() => true, () => false));
    await shot(page, "dos-title");
    await dosLine("2", { numpad: true });
    const menuEnd = "| 6. Back to Main Menu" + " ".repeat(47) + "|\n|" + " ".repeat(68) + "|\n " + "-".repeat(68) + " \n";
    if (await waitForText(new RegExp(escape(menuEnd) + "$"), "dos: number-pad 2 and Enter open the Continue Menu")) {
      const drawn = await page.evaluate(() => {
        const canvas = document.querySelector("#screen");
        const scale = (canvas.clientWidth * devicePixelRatio) / canvas.width;
        return { scale, rendering: getComputedStyle(canvas).imageRendering };
      });
      check("dos: the screen is drawn at a whole number of pixels per DOS pixel, crisp",
        Number.isInteger(drawn.scale) && drawn.rendering === "pixelated", JSON.stringify(drawn));
      // 3 on the number pad with NumLock off, which the browser calls
      // PageDown, and the number pad's Enter.
      typed.push({ at: (await output()).length, keys: "3" });
      const cdp = await page.context().newCDPSession(page);
      for (const type of ["rawKeyDown", "keyUp"])
        await cdp.send("Input.dispatchKeyEvent", { type, code: "Numpad3", key: "PageDown", windowsVirtualKeyCode: 34, location: 3 });
      await page.keyboard.press("NumpadEnter");
      const heading = "Press Enter to go through dialogue.\n" + "_".repeat(80) + "\n";
      if (await waitForText(new RegExp(escape(heading) + "Kitsora: [^\\n]*\\n" + escape("the other humans I've met.\n")), "dos: 3 on the number pad with NumLock off starts Chapter One")) {
        await dosLine("", { hold: 1500 });
        await waitForText(new RegExp(escape(heading) + "(?:.*\\n)+You: [^\\n]*\\n"), "dos: an Enter held down shows the second beat, and only that");
        await dosLine("");
        const question = "Kitsora: Of course I can, human. Kitsora's are very intelligent\nFablet. Didn't you know that?\n\n" +
          "1. Yes, of course.\n2. I didn't know that.\n";
        await waitForText(new RegExp(escape(question) + "$"), "dos: a second Enter shows the first question");
        const all = await output();
        const chapter = all.slice(all.lastIndexOf(heading));
        // The first beat comes with the heading, each Enter brings the next
        // beat, and the question is the third.
        const shape = new RegExp("^" + escape(heading) + "Kitsora: [^\\n]+\\n(?:[^\\n]+\\n)*You: [^\\n]+\\n(?:[^\\n]+\\n)*" +
          escape(question) + "$");
        check("dos: Chapter One writes heading, rule, two beats and the first question", shape.test(chapter), chapter);
        await checkScreen("dos: the screen shows only Chapter One, cleared before its heading, with the Enter presses",
          glyphs, withEcho(all, all.lastIndexOf(heading)));
        await shot(page, "dos-chapter-one");
      }
    }
  }
  await tabsOut(page, () => page.evaluate(() => document.activeElement?.id === "screen"), "dos");

  // Back to the list, then Pre-Alpha 3.2's title screen, and the bootdisk's
  // farewell after its Exit Game.
  await page.click("#back");
  const stopped = await page
    .waitForFunction(() => window.kitsora.ci === null, null, { timeout: 30000 })
    .then(() => true, () => false);
  check("dos: the way back shows the list and stops DOS", stopped && (await page.isVisible("#releases")));
  await page.click("#dos-pa32");
  await dosRunning();
  const menu = "1. Play Game \n2. Exit Game \n";
  const version = "\n" + pa32Version + "\n \n";
  if (await waitForText(new RegExp(escape(menu + version) + "$"), "dos: Pre-Alpha 3.2 shows its title screen")) {
    const all = await output();
    const lines = all.slice(0, all.length - (menu + version).length).split("\n");
    lines.pop();
    const banner = lines.slice(-11);
    const blank = " ".repeat(56);
    check("dos: the title banner stands above the menu: two words in ten rows of 56 columns, then a line of one blank",
      banner.slice(0, 10).every((r) => r.length === 56) && banner[0].startsWith(" ") && banner[5].startsWith(" ") &&
        banner[0].trim() !== "" && banner[4] === blank && banner[8].trim() !== "" && banner[9] === blank &&
        banner[10] === " ",
      banner.join("\n"));
    await checkScreen("dos: the screen shows only the title screen", glyphs, banner.join("\n") + "\n" + menu + version);
    await shot(page, "dos-pre-alpha-3.2-title");
    await dosLine("2");
    const farewellText = thanks + "\n \nIt is now safe to turn off your computer. \n(Press enter to exit to DOS.) \n";
    if (await waitForText(new RegExp(escape(version) + "(?:.*\\n)*" + escape(farewellText) + "$"),
      "dos: Exit Game ends the game and the bootdisk runs its farewell")) {
      check("dos: the status says that the game has ended", (await page.textContent("#status")).startsWith(`${release("pa32").dos} has ended`),
        await page.textContent("#status"));
      await checkScreen("dos: the farewell shows on a cleared screen", glyphs, farewellText);
      await dosLine("");
      await waitForText(new RegExp(escape(note) + "\\n"), "dos: Enter at the farewell leaves its note");
      const ways = await page.waitForSelector("#ended", { state: "visible", timeout: 30000 }).then(() => true, () => false);
      check("dos: when both programs have ended, the status says so and the ways on are shown",
        ways && (await page.textContent("#status")) === `${release("pa32").dos} and ${farewell.dos} have ended.`);
      await shot(page, "dos-farewell-ended");
    }
  }
  // Every other release of the list starts and writes its first screen.
  for (const other of releases.filter((r) => r.id !== "b142" && r.id !== "pa32")) {
    await page.click("#back");
    await page.waitForFunction(() => window.kitsora.ci === null, null, { timeout: 30000 });
    await page.click("#dos-" + other.id);
    await dosRunning();
    await waitForText(/Drive C is mounted as local directory \.\/\n[^]*\S/, `dos: ${other.name} starts`);
  }
} catch (error) {
  check("the page plays in MS-DOS without errors", false, error.stack);
}

// ------------------------------------------------------------- quick

// How long from a click on a release to its title screen on the page: the
// terminal's rows in the page's text, or the first DOS frame drawn after
// DOS wrote the title. Figures, not checks.
async function startTime(link, shown) {
  await page.click("#back");
  await page.evaluate(() => window.kitsora.terminal?.reset());
  await page.waitForTimeout(300);
  return page.evaluate(
    ([link, shownSource]) =>
      new Promise((resolve) => {
        const shown = (0, eval)("(" + shownSource + ")");
        const start = performance.now();
        document.querySelector(link).click();
        const look = () => {
          const at = shown();
          if (at !== null) return resolve(at - start);
          if (performance.now() - start > 20000) return resolve(NaN);
          requestAnimationFrame(look);
        };
        look();
      }),
    [link, shown.toString()],
  );
}
const median = (times) => [...times].sort((x, y) => x - y)[Math.floor(times.length / 2)];
const figures = (times) =>
  `median ${median(times).toFixed(0)} ms (${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)} ms)`;
try {
  const textTimes = [];
  const dosTimes = [];
  for (let i = 0; i < 10; i++)
    textTimes.push(await startTime("#text-b142", () =>
      (document.querySelector("#terminal .xterm-rows")?.textContent ?? "").includes("3. Exit Game") ? performance.now() : null));
  for (let i = 0; i < 10; i++)
    dosTimes.push(await startTime("#dos-b142", () => {
      const dos = window.kitsora;
      const written = dos.ci !== null && dos.output.includes("3. Exit Game");
      return written && dos.drewAt >= dos.wroteAt ? dos.drewAt : null;
    }));
  check("every start was timed", [...textTimes, ...dosTimes].every((t) => !Number.isNaN(t)));
  console.log(`start as text, click to title screen, 10 starts: ${figures(textTimes)}`);
  console.log(`start in MS-DOS, click to title screen, 10 starts: ${figures(dosTimes)}`);
  if (process.env.KITSORA_TIMES) console.log(JSON.stringify({ textTimes, dosTimes }));
} catch (error) {
  check("the start times are measured", false, error.stack);
}
await page.context().close();

// ------------------------------------------------------------- phones

// Held upright: the keys show without being asked for, the letters stay
// readable, and Pre-Alpha 2.1 plays to the farewell's note by taps alone,
// as text and in MS-DOS.
const { defaultBrowserType, ...iphone } = devices["iPhone 13"];
const upright = await newPage({ ...iphone, viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
const tap = (page, name) => page.getByRole("button", { name, exact: true }).tap();
try {
  await upright.goto(origin);
  await upright.waitForSelector("#releases li");
  await shot(upright, "phone-list");
  await upright.goto(origin + "#text/" + release("pa21").program);
  const stats = "Charm Level: 0\n";
  if (await waitForRows(upright, new RegExp(escape(stats)), "phone: Pre-Alpha 2.1 shows its first screen as text")) {
    const names = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Enter", "Backspace"];
    const shown = await Promise.all(names.map((name) => upright.getByRole("button", { name, exact: true }).isVisible()));
    check("phone: the on-screen keys 0 to 9, Enter and Backspace show without being asked for", shown.every(Boolean));
    const reading = await upright.evaluate(() => {
      const terminal = window.kitsora.terminal;
      const measure = document.createElement("canvas").getContext("2d");
      measure.font = `${terminal.options.fontSize}px ${terminal.options.fontFamily}`;
      const box = document.querySelector("#text-screen");
      return {
        capital: measure.measureText("H").actualBoundingBoxAscent,
        scrolls: box.scrollWidth > box.clientWidth && getComputedStyle(box).overflowX === "auto",
        prompt: document.querySelector("#turn").checkVisibility(),
      };
    });
    check("phone: upright, letters stand at least 9 CSS px tall, and the screen scrolls sideways with a prompt to turn the phone",
      reading.capital >= 9 && reading.scrolls && reading.prompt, JSON.stringify(reading));
    await shot(upright, "phone-text-upright");
    await tap(upright, "3");
    await tap(upright, "Enter");
    await waitForRows(upright, /Current event: You threw a FabletBerry near Kitsora, she took it and ate it!\n(?:.*\n)*Charm Level: 5\n/,
      "phone: tapping 3 and Enter feeds the Kitsora");
    await shot(upright, "phone-text-tapped");
    await tap(upright, "9");
    await tap(upright, "Backspace");
    await tap(upright, "4");
    await tap(upright, "Enter");
    await waitForRows(upright, new RegExp("^" + escape(thanks)), "phone: a tapped 9, Backspace, 4 and Enter end the game, and the farewell follows");
    await tap(upright, "Enter");
    await waitForRows(upright, new RegExp("^" + escape(note)), "phone: a tapped Enter at the farewell leaves its note");
    check("phone: the ways on show when both have ended", await upright.waitForSelector("#ended", { state: "visible", timeout: 30000 })
      .then(() => true, () => false));
    await shot(upright, "phone-text-ended");
  }

  await upright.goto("about:blank");
  await upright.goto(origin + "#dos/" + release("pa21").program);
  await upright.waitForFunction(() => window.kitsora.ci !== null, null, { timeout: 30000 });
  const dosOutput = (source) => upright.waitForFunction((s) => new RegExp(s).test(window.kitsora.output.replace(/\r/g, "")), source,
    { timeout: 30000 }).then(() => true, () => false);
  if (await dosOutput(escape("4. Exit game\n"))) {
    check("phone: Pre-Alpha 2.1 starts in MS-DOS", true);
    await tap(upright, "4");
    await tap(upright, "Enter");
    check("phone: tapping 4 and Enter in MS-DOS ends the game with its version line, and the farewell follows",
      await dosOutput(escape(pa21Version) + "[^]*" + escape(thanks)));
    await tap(upright, "Enter");
    check("phone: a tapped Enter in MS-DOS leaves the farewell's note", await dosOutput(escape(note)));
    await shot(upright, "phone-dos-ended");
  } else {
    check("phone: Pre-Alpha 2.1 starts in MS-DOS", false, await upright.evaluate(() => window.kitsora.output));
  }
} catch (error) {
  check("the page plays on a phone without errors", false, error.stack);
}
await upright.context().close();

// Held sideways, all 80 columns fit the width.
const sideways = await newPage({ ...iphone, viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
try {
  await sideways.goto(origin + "#text/" + release("b142").program);
  if (await waitForRows(sideways, new RegExp(escape(b142Menu.join("\n"))), "sideways: Beta 1.4.2 shows its title screen")) {
    const fit = await sideways.evaluate(() => {
      const screen = document.querySelector("#terminal .xterm-screen").getBoundingClientRect();
      const box = document.querySelector("#text-screen");
      return { right: screen.right, width: innerWidth, scrolls: box.scrollWidth > box.clientWidth, page: document.documentElement.scrollWidth };
    });
    check("sideways: the 80 columns fit the width, with no scrolling sideways",
      fit.right <= fit.width && !fit.scrolls && fit.page <= fit.width, JSON.stringify(fit));
    await shot(sideways, "phone-text-sideways");
  }
} catch (error) {
  check("the page plays on a phone held sideways without errors", false, error.stack);
}
await sideways.context().close();

// ------------------------------------------------------------- offline

// After one visit the page installs, and plays in both modes with the
// network off.
// A browser profile of its own, as a visitor's: the browser offers no
// install in a passing (incognito) context.
const profile = mkdtempSync(join(tmpdir(), "kitsora-chromium-"));
const visiting = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  viewport: { width: 1100, height: 820 },
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
const visit = await newPage(null, visiting);
try {
  await visit.goto(origin);
  await visit.waitForSelector("#releases li");
  const controlled = await visit
    .waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 })
    .then(() => true, () => false);
  check("the service worker keeps the site after one visit", controlled);
  const cdp = await visit.context().newCDPSession(visit);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  check("the browser can install the page as an app", installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
  await visit.context().setOffline(true);
  await visit.reload();
  await visit.waitForSelector("#releases li");
  await visit.click("#text-pa32");
  await waitForRows(visit, new RegExp(escape(pa32Version)), "offline: Pre-Alpha 3.2 plays as text");
  await visit.click("#back");
  await visit.click("#dos-pa32");
  const dosOffline = await visit
    .waitForFunction((v) => window.kitsora.output.replace(/\r/g, "").includes(v), pa32Version, { timeout: 30000 })
    .then(() => true, () => false);
  check("offline: Pre-Alpha 3.2 plays in MS-DOS", dosOffline);
  await shot(visit, "offline-dos");

  // A newer build, online again: its worker fills a cache of its own, drops
  // the old one, and the page, back on the list, reloads itself into it.
  await visit.context().setOffline(false);
  await visit.click("#back");
  const build = (name) => readFileSync(join(siteDir, name), "utf8");
  const newHeading = "Pick a release to play, from a newer build";
  newer.set("/index.html", build("index.html").replace("Pick a release to play", newHeading));
  newer.set("/", newer.get("/index.html"));
  newer.set("/sw.js", build("sw.js").replace(/"kitsora-[0-9a-f]+"/, '"kitsora-newer"'));
  await visit.reload();
  const renewed = await visit
    .waitForFunction((words) => document.querySelector("#list-heading")?.textContent === words, newHeading, { timeout: 30000 })
    .then(() => true, () => false);
  const caches = await visit.evaluate(() => caches.keys());
  check("a newer build replaces the kept files whole: the page reloads into it and the old cache is gone",
    renewed && caches.join(" ") === "kitsora-newer", caches.join(" "));
  newer.clear();
} catch (error) {
  check("the page plays offline without errors", false, error.stack);
}
await visiting.close();
rmSync(profile, { recursive: true, force: true });

// ------------------------------------------------------------- failures

// A download that fails says what could not be loaded, and "Try again"
// tries it again. The service worker stays out of it, so that the network
// is asked each time.
const failing = await newPage({ viewport: { width: 1100, height: 820 }, serviceWorkers: "block" });
const errorsBefore = errors.length;
async function failsThenWorks(pattern, act, words, then, what) {
  await failing.route(pattern, (route) => route.abort());
  await act();
  const shown = await failing.waitForSelector("#failure", { state: "visible", timeout: 20000 }).then(() => true, () => false);
  const message = shown ? await failing.textContent("#failure-text") : "";
  check(`${what}: a blocked download gives a visible message that says what could not be loaded`,
    shown && message.includes(words) && (await failing.isVisible("#retry")), message);
  await shot(failing, "failure-" + what.replace(/\W+/g, "-"));
  await failing.unroute(pattern);
  await failing.click("#retry");
  check(`${what}: "Try again" then works`, await then());
}
try {
  await failsThenWorks("**/releases.json", () => failing.goto(origin), "the list of releases (releases.json)",
    () => failing.waitForSelector("#releases li", { timeout: 20000 }).then(() => true, () => false), "the list");
  await failsThenWorks(`**/text/${release("b142").program}.wasm`, () => failing.click("#text-b142"), release("b142").program,
    () => waitForRows(failing, new RegExp(escape(b142Menu.join("\n"))), "the program: Beta 1.4.2 plays after trying again"),
    "the program");
  await failing.goto("about:blank");
  await failsThenWorks("**/emulators/wdosbox.wasm.gz", async () => {
    await failing.goto(origin);
    await failing.waitForSelector("#releases li");
    await failing.click("#dos-b142");
  }, "the MS-DOS emulator", () =>
    failing.waitForFunction(() => window.kitsora.output.includes("3. Exit Game"), null, { timeout: 30000 }).then(() => true, () => false),
    "the emulator");
} catch (error) {
  check("blocked downloads are told", false, error.stack);
}
// Keys typed at once after the click reach the game, in both modes, while
// the program is still on its way.
async function slowly(pattern) {
  await failing.route(pattern, async (route) => {
    await new Promise((wait) => setTimeout(wait, 700));
    await route.continue();
  });
}
try {
  await failing.goto(origin);
  await failing.waitForSelector("#releases li");
  await slowly(`**/text/${release("b142").program}.wasm`);
  await failing.click("#text-b142");
  await typeLine(failing, "2");
  check("text: the keys were typed before the program was there", await failing.evaluate(() => window.kitsora.written === ""));
  await waitForRows(failing, new RegExp(escape(box(" 6. Back to Main Menu"))),
    "text: 2 and Enter typed at once after the click reach the game: the Continue Menu");
  await slowly(`**/dos/${release("pa21").dos}`);
  await failing.click("#back");
  await failing.click("#dos-pa21");
  await failing.keyboard.press("4");
  await failing.keyboard.press("Enter");
  check("dos: the keys were typed before DOS was there", await failing.evaluate(() => window.kitsora.ci === null));
  const reached = await failing
    .waitForFunction((v) => window.kitsora.output.replace(/\r/g, "").includes(v), pa21Version, { timeout: 30000 })
    .then(() => true, () => false);
  check("dos: 4 and Enter typed at once after the click reach the game: its end", reached);
  await failing.unrouteAll();
} catch (error) {
  check("keys typed at once reach the game", false, error.stack);
}

// What the blocked downloads made the browser report is no fault.
errors.splice(errorsBefore);
await failing.context().close();

// Without JavaScript the page says so and names the other ways to play;
// without WebAssembly it says so in plain words.
const noScript = await newPage({ viewport: { width: 1100, height: 820 }, javaScriptEnabled: false });
try {
  await noScript.goto(origin);
  const words = await noScript.innerText("body");
  check("without JavaScript the page says it needs it, names the DOS zip and the packages, and lists nothing",
    /needs JavaScript/.test(words) && words.includes("MS-DOS zip") && /package/.test(words) && !(await noScript.isVisible("#list")),
    words);
  await shot(noScript, "no-javascript");
} catch (error) {
  check("the page without JavaScript", false, error.stack);
}
await noScript.context().close();
const noWasm = await newPage({ viewport: { width: 1100, height: 820 } });
try {
  await noWasm.addInitScript(() => delete globalThis.WebAssembly);
  await noWasm.goto(origin);
  const told = await noWasm.waitForSelector("#failure", { state: "visible", timeout: 30000 }).then(() => true, () => false);
  const message = told ? await noWasm.textContent("#failure-text") : "";
  check("without WebAssembly the page says so in words a player understands", /cannot run the game/.test(message), message);
  await shot(noWasm, "no-webassembly");
} catch (error) {
  check("the page without WebAssembly", false, error.stack);
}
await noWasm.context().close();

check("nothing was fetched from another host", offsite.length === 0, offsite.join("\n"));
check("the page reported no errors", errors.length === 0, errors.join("\n"));
await browser.close();
server.close();

console.log(`screenshots in ${shots}`);
console.log(failures.length === 0 ? "browser test passed" : `browser test failed:\n${failures.join("\n\n")}`);
process.exit(failures.length === 0 ? 0 : 1);
