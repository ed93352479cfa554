// The page played with a real screen reader: Orca, on a desktop of its own
// (desktop.mjs), hears the page in Chromium while the keys come from the X
// server, as a player's do. What Orca speaks is compared with the screens'
// words as the player reads them: each screen must be heard once each time
// it is shown, in the order shown. What Orca says of the focus, the page's
// loading and the like is left aside.
//
// usage: node orca_test.mjs SOURCE_DIR DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR
// Exits 77 (skipped) when Orca, Xvfb, Speech Dispatcher, xdotool, D-Bus,
// the accessibility bus, Chromium, the npm packages or the programs are
// missing. The site is built into SITE_DIR, as published. The desktop's
// folder (what Orca spoke, its whole debug output) is kept when a scenario
// fails, and with KITSORA_ORCA_KEEP=1 always.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { patience, serveSite } from "../browser/chromium.mjs";
import { Desktop, missing } from "./desktop.mjs";

const args = process.argv.slice(2).map((p) => resolve(p));
const [sourceDir, dosDir, textDir, siteDir] = args;
if (siteDir === undefined) {
  console.error("usage: node orca_test.mjs SOURCE_DIR DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR");
  process.exit(2);
}
function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(77);
}
const web = join(sourceDir, "web");
const lacking = missing();
if (lacking.length > 0) skip(`no ${lacking.join(", ")}`);
for (const name of ["emulators", "esbuild"])
  if (!existsSync(join(web, "node_modules", name))) skip(`no ${name} package in web/node_modules (run npm ci in web/)`);
const { farewell, releases } = JSON.parse(readFileSync(join(web, "releases.json"), "utf8"));
const unbuilt = [
  ...[...releases, farewell].map((p) => join(dosDir, p.dos)),
  ...[...releases, farewell].map((p) => join(textDir, p.program + ".wasm")),
].filter((file) => !existsSync(file));
if (unbuilt.length > 0) skip(`programs not built: ${unbuilt.join(" ")}`);

// The screens as the player reads them, and the page's word of the handover.
const screens = {
  title: [
    "Kitsora Simulator",
    "Simulate the interesting adventure between a Human, and a Kitsora!",
    "1. Play Game",
    "2. Continue",
    "3. Exit Game",
  ],
  "Continue Menu": [
    "Continue Menu:",
    "Introduction:",
    "1. First Level 2. Second Level",
    "Chapters:",
    "3. First Chapter",
    "Options:",
    "6. Back to Main Menu",
  ],
  thanks: ["Thanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)"],
  "farewell's screen": ["It is now safe to turn off your computer.", "(Press enter to exit to DOS.)"],
  "farewell's note": ["Note: This bootdisk is not intended to be used for system maintenance."],
  "status: the game has ended": ["Beta 1.4.2 has ended; the farewell is running."],
};

// Words as heard, whatever Orca makes of the punctuation between them:
// letters and digits, in lower case.
const words = (text) =>
  text
    .toLowerCase()
    .replace(/['\u2019]/g, "")
    .match(/[a-z0-9]+/g) ?? [];
const screenWords = Object.entries(screens).map(([name, lines]) => ({ name, words: words(lines.join(" ")) }));

// The screens heard in `lines`, in order: every place where a screen's
// words are spoken, one after another, a place inside a longer screen's
// left to that screen.
function screensIn(lines) {
  const heard = lines.flatMap(words);
  const found = [];
  for (const { name, words: said } of screenWords)
    for (let at = 0; at + said.length <= heard.length; at++)
      if (said.every((word, i) => heard[at + i] === word)) found.push({ name, at, end: at + said.length });
  return found
    .filter(
      (one) =>
        !found.some(
          (other) =>
            other !== one && other.at <= one.at && other.end >= one.end && other.end - other.at > one.end - one.at,
        ),
    )
    .sort((a, b) => a.at - b.at)
    .map((one) => one.name);
}

const desktop = new Desktop();
const { speech } = desktop;
const server = serveSite(siteDir);
let origin = null;
let page = null;
let failed = false;

before(async () => {
  failed = true;
  const built = spawnSync(process.execPath, [join(web, "tools", "build.mjs"), dosDir, textDir, siteDir], {
    stdio: ["ignore", "ignore", "inherit"],
  });
  assert.equal(built.status, 0, `building ${siteDir} failed`);
  origin = await server.listen();
  await desktop.start();
  const browser = await desktop.openBrowser();
  page = await browser.newPage();
  page.setDefaultTimeout(patience);
  await page.addInitScript(countTold);
  failed = false;
});

after(async () => {
  await desktop.stop({ keep: failed || process.env.KITSORA_ORCA_KEEP === "1" });
  server.close();
  if (failed) console.log(`# the desktop's folder, with Orca's whole debug output, is kept in ${desktop.dir}`);
});

// How many times the page has handed the screen reader something to read
// out, its live region's changes counted by the test, not by the page; the
// count last read while a page is being opened.
let toldSoFar = 0;
const told = () =>
  page
    .evaluate(() => window.toldSoFar ?? 0)
    .then(
      (count) => (toldSoFar = count),
      () => toldSoFar,
    );
const countTold = () =>
  window.addEventListener("DOMContentLoaded", () => {
    const region = document.getElementById("spoken");
    window.toldSoFar = 0;
    new MutationObserver(() => {
      if (region.textContent.trim() !== "") window.toldSoFar++;
    }).observe(region, { childList: true, subtree: true, characterData: true });
  });

// Waits until the page and Orca have been quiet for a moment.
const quiet = (play) => speech.quiet({ mark: play.mark, told });

// Opens a release's play at its address (MODE "text" or "dos"), and waits
// until Orca has spoken its title screen.
async function openPlay(mode, program) {
  await page.goto("about:blank");
  await speech.quiet();
  const play = { mark: speech.mark(), debug: desktop.debugMark() };
  playing = play;
  await page.goto(origin + `#${mode}/${program}`);
  if (!(await speech.heard((lines) => screensIn(lines).includes("title"), { mark: play.mark })))
    fail(play, `Orca never spoke the title screen of ${mode}/${program}`);
  await quiet(play);
  return play;
}

// Keys as a player types them, through the X server: each once Orca and the
// page have been quiet for a moment. A line is its characters and Enter.
async function press(play, key) {
  await quiet(play);
  desktop.focusBrowser();
  desktop.xdotool("key", key);
}
async function typeLine(play, line) {
  for (const char of line) await press(play, char);
  await press(play, "Return");
}

// What Orca spoke since the play began, and what its debug output tells of
// it and of the live regions it heard of, or left unspoken.
const heardSince = (play) =>
  [
    "Orca spoke:",
    ...speech.since(play.mark).map((line) => "  " + line),
    "Orca's debug output of what it spoke, the live regions, the focus and its mode:",
    ...desktop.debugSince(play.debug).map((line) => "  " + line),
  ].join("\n");

function fail(play, why) {
  assert.fail(why + "\n" + heardSince(play));
}

// The play a scenario is at, for what a failure prints.
let playing = null;

// A scenario: a named test whose failure prints what Orca spoke, and keeps
// the desktop's folder.
function scenario(title, fn) {
  it(title, async () => {
    playing = null;
    try {
      await fn();
    } catch (error) {
      failed = true;
      if (playing !== null && !error.message.includes("Orca spoke:")) error.message += "\n" + heardSince(playing);
      throw error;
    }
  });
}

// Checks that Orca spoke `expected` screens, in this order, since the play
// began; the status of the handover is left to the scenario that checks it.
function heardInOrder(play, expected, { status = false } = {}) {
  const heard = screensIn(speech.since(play.mark)).filter((name) => status || !name.startsWith("status"));
  if (JSON.stringify(heard) !== JSON.stringify(expected))
    fail(
      play,
      `expected Orca to speak, in order: ${expected.join(", ")}\nit spoke: ${heard.join(", ") || "none of them"}`,
    );
  return heard;
}

describe("Orca speaks every screen in order", () => {
  scenario("a whole play as text, to the farewell's note: every screen spoken once, in order", async () => {
    const play = await openPlay("text", "kitsora-simulator");
    await typeLine(play, "2");
    await typeLine(play, "6");
    await typeLine(play, "3");
    await typeLine(play, "");
    await quiet(play);
    heardInOrder(play, ["title", "Continue Menu", "title", "thanks", "farewell's screen", "farewell's note"]);
  });

  scenario('"Read the screen again" speaks the screen again, twice in a row too', async () => {
    const play = await openPlay("text", "kitsora-simulator");
    await page.focus("#read-again");
    await press(play, "Return");
    await press(play, "Return");
    await quiet(play);
    heardInOrder(play, ["title", "title", "title"]);
  });

  scenario("a choice the title does not offer draws the title again, and each time it is spoken again", async () => {
    const play = await openPlay("text", "kitsora-simulator");
    for (const choice of ["9", "9", "8"]) await typeLine(play, choice);
    await quiet(play);
    heardInOrder(play, ["title", "title", "title", "title"]);
  });

  scenario(
    "the game's thanks, the status of its end and the farewell's lines are spoken in the screen's order",
    async () => {
      const play = await openPlay("text", "kitsora-simulator");
      await typeLine(play, "3");
      await typeLine(play, "");
      await quiet(play);
      const status = "status: the game has ended";
      const spokeStatus = screensIn(speech.since(play.mark)).includes(status);
      heardInOrder(
        play,
        ["title", "thanks", ...(spokeStatus ? [status] : []), "farewell's screen", "farewell's note"],
        { status: true },
      );
    },
  );

  scenario(
    "in MS-DOS a digit and Enter typed on the DOS screen reach the game, and Orca speaks the next screen",
    async () => {
      const play = await openPlay("dos", "kitsora-simulator");
      if (!(await page.evaluate(() => document.activeElement?.id === "screen"))) await page.focus("#screen");
      await typeLine(play, "2");
      const took = await page
        .waitForFunction(() => document.getElementById("spoken").textContent.includes("Continue Menu"))
        .then(
          () => true,
          () => false,
        );
      await quiet(play);
      if (!took) fail(play, "the game did not take 2 and Enter typed on the DOS screen: no Continue Menu");
      heardInOrder(play, ["title", "Continue Menu"]);
    },
  );
});
