// What a player keeps of a play and what a screen reader hears of it, and
// the screen's text at the browser's zoom: rows selected on the screen and
// copied with Ctrl+C (Cmd+C on a Mac); "Save transcript" as text and in
// MS-DOS, against what the Linux programs write for the same keys; every
// screen of a whole play announced once, in order, the last included, and
// "Read the screen again"; the letters twice as large at 200% zoom.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { closePage, desktop, inPage, linuxBin, openPage, openPlay, release, shot, within } from "./fixture.mjs";
import { dosRunning, waitForOutput } from "./dosscreen.mjs";
import { run } from "../plays.mjs";
import { adventure, b142Menu, escape, farewellText, note, pa32Version, rowsOf } from "./screens.mjs";
import { terminalRows, typeLine, waitForRows } from "./terminal.mjs";

// The box around the character at ROW and COLUMN of the screen, in the
// page's CSS pixels, from the text of its <pre>. It runs in the page.
function characterBox([row, column]) {
  const screen = document.getElementById("terminal");
  let offset =
    screen
      .querySelector(".rows")
      .textContent.split("\n")
      .slice(0, row)
      .reduce((sum, line) => sum + line.length + 1, 0) + column;
  const walker = document.createTreeWalker(screen, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
    if (offset < node.length) {
      const range = document.createRange();
      range.setStart(node, offset);
      range.setEnd(node, offset + 1);
      const { x, y, width, height } = range.getBoundingClientRect();
      return { x, y, width, height };
    }
    offset -= node.length;
  }
  return null;
}

// The Linux programs' output less its escapes: each clear the transcript's
// marker line, a line of 80 "=".
const kept = (output) => output.split("\x1b[H\x1b[2J").join("=".repeat(80) + "\n");
// As DOS shows the same output: DOS hands on only the clear each program
// starts with.
const keptInDos = (output) => kept("\x1b[H\x1b[2J" + output.split("\x1b[H\x1b[2J").join(""));
const linuxBuilt = () => existsSync(join(linuxBin, "kitsora-simulator")) && existsSync(join(linuxBin, "farewell"));

// The file "Save transcript" downloads: its name and its text.
async function saveTranscript(page) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-transcript")]);
  return { name: download.suggestedFilename(), text: readFileSync(await download.path(), "utf8") };
}

const clipboard = { ...desktop, permissions: ["clipboard-read", "clipboard-write"] };

inPage("copy and keep", { context: clipboard }, (scenario) => {
  scenario("text: rows selected on the screen and copied with Ctrl+C are on the clipboard as shown", async (page) => {
    await openPlay(page, "text", "b142");
    await waitForRows(page, new RegExp(escape(b142Menu.join("\n"))), "text: Beta 1.4.2 shows its title screen");
    const rows = await terminalRows(page);
    const first = rows.indexOf(b142Menu[0]);
    const from = await page.evaluate(characterBox, [first, 0]);
    const to = await page.evaluate(characterBox, [first + 3, b142Menu[3].length - 1]);
    await page.mouse.move(from.x + 1, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(to.x + to.width - 1, to.y + to.height / 2, { steps: 5 });
    await page.mouse.up();
    const selected = b142Menu.slice(0, 4).join("\n");
    assert.equal(await page.evaluate(() => window.getSelection().toString()), selected, "text: the rows are selected");
    await page.keyboard.press("ControlOrMeta+C");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, selected, "text: Ctrl+C copies the selected rows, as the screen shows them");
    assert.equal(
      await page.evaluate(() => window.getSelection().toString()),
      selected,
      "text: Ctrl+C leaves the selection as it was",
    );
    assert.deepEqual(await terminalRows(page), rows, "text: Ctrl+C types nothing into the game");
    await shot(page, "text-copied");
  });

  // Beta 1.2: the Continue Menu, its option 4 back to the title, then Exit
  // Game; the farewell and its Enter.
  scenario(
    'text: "Save transcript" keeps what the Linux programs write for the same keys, a line for each clear',
    async (page, t) => {
      if (!linuxBuilt()) return t.skip(`the Linux programs are not built in ${linuxBin}`);
      await openPlay(page, "text", "b12");
      await waitForRows(page, /\n3\. Exit Game/, "text: Beta 1.2 shows its title screen");
      for (const keys of ["2", "4", "3"]) await typeLine(page, keys);
      await waitForRows(page, new RegExp("^" + escape(rowsOf(farewellText))), "text: the farewell follows");
      const during = await saveTranscript(page);
      const game = run(linuxBin, release("b12").program, "2\n4\n3\n");
      const farewell = run(linuxBin, "farewell", "\n");
      const upToFarewellRead = farewell.slice(0, farewell.lastIndexOf("\x1b[H\x1b[2J"));
      assert.equal(
        during.name,
        `${release("b12").program}-transcript.txt`,
        "text: the file is named after the program",
      );
      assert.equal(during.text, kept(game) + kept(upToFarewellRead), "text: the play so far, kept while it runs");
      // A click on the button leaves the keyboard in the game.
      await typeLine(page, "");
      await page.waitForSelector("#ended", { state: "visible" });
      const whole = await saveTranscript(page);
      assert.equal(whole.text, kept(game) + kept(farewell), "text: the whole play, kept when both have ended");
    },
  );

  scenario(
    'dos: "Save transcript" keeps what the Linux programs write for the same keys, each program from its clear',
    async (page, t) => {
      if (!linuxBuilt()) return t.skip(`the Linux programs are not built in ${linuxBin}`);
      await openPlay(page, "dos", "pa32");
      await dosRunning(page);
      await waitForOutput(page, new RegExp(escape(pa32Version + "\n \n") + "$"), "dos: Pre-Alpha 3.2's title");
      await page.keyboard.press("2");
      await page.keyboard.press("Enter");
      await waitForOutput(page, new RegExp(escape(farewellText) + "$"), "dos: the farewell follows");
      await page.keyboard.press("Enter");
      await waitForOutput(page, new RegExp(escape(note)), "dos: the farewell's note");
      await page.waitForSelector("#ended", { state: "visible" });
      const { name, text } = await saveTranscript(page);
      const game = run(linuxBin, release("pa32").program, "2\n");
      const farewell = run(linuxBin, "farewell", "\n");
      assert.equal(name, `${release("pa32").program}-transcript.txt`, "dos: the file is named after the program");
      assert.equal(text, keptInDos(game) + keptInDos(farewell), "dos: the whole play, kept");
    },
  );
});

// Pre-Alpha 3.2 as text, from its title to its Exit Game, and the farewell
// to its note: every announcement the live region held, line by line, as a
// screen reader reads them; what is said in one moment is one announcement,
// so only the order of the lines is held to, not where one ends.
inPage("read aloud", {}, (scenario) => {
  const told = (page) => page.evaluate(() => window.kitsora.told);
  const lines = (announcements) => announcements.flatMap((said) => said.split("\n"));
  const version = rowsOf(pa32Version);
  const title = ["Kitsora Simulator", "1. Play Game", "2. Exit Game", version];
  const farewellLines = rowsOf(farewellText).replace(/\n+/g, "\n").trim().split("\n");
  const play = [
    "Starting Pre-Alpha 3.2\u2026",
    "Playing Pre-Alpha 3.2: type a number and press Enter. Tab leaves the game.",
    ...title,
    version,
    "Pre-Alpha 3.2 has ended; the farewell is running.",
    ...farewellLines,
    note,
    "Pre-Alpha 3.2 and the farewell have ended.",
  ];

  scenario("text: a whole play announces every screen once, in order, the farewell's note included", async (page) => {
    await openPlay(page, "text", "pa32");
    const region = await page.$eval("#spoken", (live) => [live.ariaLive, live.getAttribute("aria-relevant")]);
    assert.deepEqual(region, ["polite", "additions text"], "text: the announcements go to a polite live region");
    assert.equal(await page.getAttribute("#status", "aria-live"), null, "text: the status line is read out with them");
    await waitForRows(page, new RegExp(escape(version)), "text: Pre-Alpha 3.2 shows its title screen");
    await typeLine(page, "2");
    await waitForRows(page, new RegExp("^" + escape(rowsOf(farewellText))), "text: the farewell follows");
    await typeLine(page, "");
    await page.waitForSelector("#ended", { state: "visible" });
    await page.waitForFunction(() => window.kitsora.told.at(-1)?.endsWith("have ended."));
    const said = await told(page);
    assert.deepEqual(
      lines(said),
      play,
      "text: the title by its words, the game's last screen, the farewell and its note, each once, in order",
    );
    assert.ok(
      said.every((each) => !/[|_]|--|\.-/.test(each)),
      `text: no border, rule or lettering is read as characters\n${said.join("\n\n")}`,
    );
    const texts = await page.$$eval("#spoken", ([live]) => [live.textContent]);
    assert.ok(/have ended\.\u00a0?$/.test(texts[0]), "text: the region holds the last announcement alone");
    await page.waitForFunction(() => document.getElementById("spoken").textContent === "");
  });

  scenario('text: "Read the screen again" reads the screen as it stands, twice in a row too', async (page) => {
    const before = (await told(page)).length;
    const texts = [];
    for (let time = 0; time < 2; time++) {
      await page.click("#read-again");
      await page.waitForFunction((n) => window.kitsora.told.length > n, before + time);
      texts.push(await page.$eval("#spoken", (live) => live.textContent));
    }
    assert.deepEqual((await told(page)).slice(before), [note, note], "text: the note, read again, twice");
    assert.notEqual(texts[0], texts[1], "text: the two are not the same text, which a screen reader would drop");
    await shot(page, "text-read-aloud");
  });

  scenario("text: Beta 1.4.2's title drawn again after a choice it does not offer is read out again", async (page) => {
    const b142Title = ["Kitsora Simulator", adventure, "1. Play Game", "2. Continue", "3. Exit Game"];
    await openPlay(page, "text", "b142");
    await page.waitForFunction(() => window.kitsora.told.some((said) => said.includes("3. Exit Game")));
    const before = (await told(page)).length;
    for (const choice of ["9", "9", "8"]) {
      const count = (await told(page)).length;
      await typeLine(page, choice);
      await page.waitForFunction((n) => window.kitsora.told.length > n, count);
    }
    assert.deepEqual(
      lines((await told(page)).slice(before)),
      [...b142Title, ...b142Title, ...b142Title],
      "text: the title, by its words, after each of 9, 9 and 8",
    );
  });

  scenario(
    "dos: the first announcement is the title screen by its words, and nothing of DOSBox's own",
    async (page) => {
      await openPlay(page, "dos", "pa32");
      await dosRunning(page);
      const screen = (said) => said.filter((line) => !/^(Starting|Running) /.test(line));
      const since = async () => screen(lines(await told(page)));
      const shown = await within(
        page.waitForFunction(() => window.kitsora.told.some((said) => said.includes("2. Exit Game"))),
      );
      assert.ok(shown, "dos: the title screen is announced once DOS is quiet");
      assert.deepEqual(await since(), title, "dos: the title screen, by its words, and only that");
      await page.keyboard.press("2");
      await page.keyboard.press("Enter");
      await within(page.waitForFunction((last) => window.kitsora.told.join("\n").includes(last), farewellLines.at(-1)));
      const after = await since();
      const handover = "Pre-Alpha 3.2 has ended; the farewell is running.";
      assert.deepEqual(
        after.slice(0, title.length + 2 + farewellLines.length),
        [...title, version, handover, ...farewellLines],
        "dos: then the game's last screen, the status line and the farewell, in that order",
      );
      await page.click("#back");
    },
  );
});

// At 200% zoom the browser's CSS pixel is two of the screen's pixels and
// the page is half as wide in CSS pixels: the desktop's 1100 x 820, and
// 550 x 410 with two device pixels to the CSS pixel.
inPage("zoom", { chain: false }, (scenario) => {
  scenario("text: at 200% zoom the screen's letters are at least 1.9 times as tall", async () => {
    const sizes = [];
    for (const [width, height, deviceScaleFactor] of [
      [1100, 820, 1],
      [550, 410, 2],
    ]) {
      const page = await openPage({ viewport: { width, height }, deviceScaleFactor });
      await openPlay(page, "text", "pa21");
      await waitForRows(page, /Charm Level: 0/, "text: Pre-Alpha 2.1 shows its first screen");
      const box = await page.evaluate(characterBox, [0, 0]);
      sizes.push({ deviceScaleFactor, height: box.height * deviceScaleFactor });
      if (deviceScaleFactor === 2) await shot(page, "text-zoom-200");
      await closePage(page);
    }
    assert.ok(
      sizes[1].height >= 1.9 * sizes[0].height,
      `text: at 200% zoom the letters are at least 1.9 times as tall, in the screen's pixels\n${JSON.stringify(sizes)}`,
    );
  });
});
