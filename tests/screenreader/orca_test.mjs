// The page played with a real screen reader: Orca, on a desktop of its own
// (desktop.mjs), hears the page in Chromium while the keys come from the X
// server, as a player's do. Every play starts as a player starts it, from
// the list: Tab to the release's link, Enter, and the digits typed where
// the focus then is, none of it set by a script. What Orca speaks is
// compared with the screens' words as the player reads them: each screen
// must be heard once each time it is shown, in the order shown; the screen
// must be announced as it takes the focus, as a field that takes keys; and
// read in browse mode, one Down must be one line of the screen. What Orca
// says of the page's loading and the like is left aside.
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
import { modeOf } from "../../web/page/modes.mjs";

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

// Keys as a player types them, through the X server: each once Orca and the
// page have been quiet for a moment (`quieted`: they have just been waited
// for). A line is its characters and Enter. Gives the place in what Orca
// has spoken where the key went.
async function press(play, key, { quieted = false } = {}) {
  if (!quieted) await quiet(play);
  const at = speech.mark();
  desktop.focusBrowser();
  desktop.xdotool("key", key);
  return at;
}
async function typeLine(play, line) {
  for (const char of line) await press(play, char);
  await press(play, "Return");
}

// Presses Tab until Orca names NAME as the focus comes to it, at most as
// many times as the page and the browser's own controls have places to
// stop; a player's way to a control.
async function tabTo(play, name) {
  for (let presses = 0; presses < 40; presses++) {
    const at = await press(play, "Tab", { quieted: presses > 0 });
    await quiet(play);
    if (speech.since(at).some((line) => line.startsWith(name))) return;
  }
  fail(play, `Tab never came to ${name}`);
}

// The words that stand for the screen of a mode as it takes the focus: its
// name.
const screenNames = {
  text: "Game screen: type a number and press Enter",
  dos: "MS-DOS screen: type a number and press Enter",
};

// Opens a release's play as a player does (MODE "text" or "dos"): the list
// at the page's address, Tab to the release's link in MODE, and Enter; then
// waits until Orca has spoken the play's title screen. The first thing Orca
// says after the Enter must be the screen, by its name, as a field that
// takes keys, which the focus came to straight from the link: nothing of
// "read only", nor of the way through the page's top (its heading link,
// the banner it leaves), nor a region named as the play's heading. The
// digits typed next must reach the game.
async function openPlay(mode, program) {
  await page.goto("about:blank");
  await speech.quiet();
  const list = { mark: speech.mark(), debug: desktop.debugMark() };
  playing = list;
  await page.goto(origin);
  if (!(await speech.heard((lines) => lines.some((line) => line.startsWith("Finished loading")), { mark: list.mark })))
    fail(list, "Orca never told that the list had loaded");
  const release = releases.find((r) => r.program === program);
  await tabTo(list, `${modeOf(mode).link}: ${release.name}`);
  const play = { mark: speech.mark(), debug: desktop.debugMark() };
  playing = play;
  await press(play, "Return");
  if (!(await speech.heard((lines) => screensIn(lines).includes("title"), { mark: play.mark })))
    fail(play, `Orca never spoke the title screen of ${mode}/${program}`);
  await quiet(play);
  const [first] = speech.since(play.mark);
  if (!first.startsWith(`${screenNames[mode]} entry`))
    fail(
      play,
      `Orca's first words after the Enter were not the screen, "${screenNames[mode]}", as a field that takes keys: ${first}`,
    );
  return play;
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

// Whether TEXT says the words of LINE, one after another.
const says = (text, line) => ` ${words(text).join(" ")} `.includes(` ${words(line).join(" ")} `);

// Waits until Orca has announced the focus on "Play again", which a play's
// end gives it, and checks that the farewell's note, the last screen, was
// spoken before it.
async function noteBeforeTheWaysOn(play) {
  const again = (lines) => lines.findIndex((line) => line.startsWith("Play again"));
  if (!(await speech.heard((lines) => again(lines) >= 0, { mark: play.mark })))
    fail(play, `Orca never announced the focus on "Play again" at the play's end`);
  const spoken = speech.since(play.mark);
  const note = spoken.findIndex((line) => says(line, screens["farewell's note"][0]));
  if (note < 0 || note > again(spoken))
    fail(play, `the farewell's note was not spoken before the focus on "Play again"`);
}

// Reads the screen of a play just opened in browse mode, a line at a time:
// out of the screen to the way back (Shift+Tab), on to the play's heading
// (h), then Down, a press at a time, until Orca reads the status line below
// the screen. What each press between the heading and the status line
// spoke.
async function walkDown(play) {
  await press(play, "shift+Tab");
  await press(play, "h");
  const presses = [];
  for (let down = 0; presses.length < 40; down++) {
    const at = await press(play, "Down", { quieted: down > 0 });
    await quiet(play);
    const said = speech.since(at).join(" ");
    if (says(said, "Tab leaves the game.")) return presses;
    presses.push(said);
  }
  fail(play, `40 presses of Down never came to the status line below the screen:\n${presses.join("\n")}`);
}

describe("Orca speaks every screen in order", () => {
  scenario(
    "a whole play as text, to the farewell's note: every screen spoken once, in order, the note before the ways on",
    async () => {
      const play = await openPlay("text", "kitsora-simulator");
      await typeLine(play, "2");
      await typeLine(play, "6");
      await typeLine(play, "3");
      await typeLine(play, "");
      await noteBeforeTheWaysOn(play);
      await quiet(play);
      heardInOrder(play, ["title", "Continue Menu", "title", "thanks", "farewell's screen", "farewell's note"]);
    },
  );

  scenario('"Read the screen again" speaks the screen again, twice in a row too', async () => {
    const play = await openPlay("text", "kitsora-simulator");
    await tabTo(play, "Read the screen again");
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
    "a whole play in MS-DOS: the digits typed reach the game, every screen is spoken once, in order, the note before the ways on",
    async () => {
      const play = await openPlay("dos", "kitsora-simulator");
      await typeLine(play, "2");
      const took = await page
        .waitForFunction(() => document.getElementById("spoken").textContent.includes("Continue Menu"))
        .then(
          () => true,
          () => false,
        );
      if (!took) fail(play, "the game did not take 2 and Enter typed on the DOS screen: no Continue Menu");
      await typeLine(play, "6");
      await typeLine(play, "3");
      await typeLine(play, "");
      await noteBeforeTheWaysOn(play);
      await quiet(play);
      heardInOrder(play, ["title", "Continue Menu", "title", "thanks", "farewell's screen", "farewell's note"]);
    },
  );

  for (const mode of ["text", "dos"])
    scenario(
      `${mode}: in browse mode Down comes to the screen, by its name, and then reads the title a line a press`,
      async () => {
        const play = await openPlay(mode, "kitsora-simulator");
        const [field, ...rest] = await walkDown(play);
        const lines = screens.title;
        if (
          !field.startsWith(`${screenNames[mode]} entry`) ||
          screensIn([field]).length > 0 ||
          rest.length !== lines.length ||
          !rest.every((said, i) => says(said, lines[i]) && !/read only/.test(said))
        )
          fail(
            play,
            `Down came to the screen and read the title (${lines.length} lines) in ${rest.length} presses more:\n` +
              [field, ...rest].map((said, i) => `  ${i + 1}: ${said}`).join("\n"),
          );
      },
    );
});
