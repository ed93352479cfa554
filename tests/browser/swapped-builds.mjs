// A newer build copied over the old one on a server that sends each file
// with its Last-Modified and no Cache-Control, as python3 -m http.server
// does: the browser keeps such a file fresh for a while, and hands a page a
// script that it holds in its memory cache without asking the service
// worker. Build A plays as text, and the page keeps it; build B comes during
// the play and its worker takes over; the play goes on in A to the farewell,
// then in MS-DOS within the page; back on the list the page reloads into B,
// and plays in both modes. Every response the page is given, from wherever
// it comes, is its build's file at that address, byte for byte, and every
// module that runs in it is of its build (builds.mjs).
import assert from "node:assert/strict";
import { after } from "node:test";
import { inPage, origin, release, serve, siteDir } from "./fixture.mjs";
import { allOf, builds, foreign, lookForNewer, ran, responsesOf, runsBuild, settledCaches } from "./builds.mjs";
import { dosRunning, waitForOutput } from "./dosscreen.mjs";
import { b142Menu, escape, farewellText, rowsOf } from "./screens.mjs";
import { typeLine, waitForRows } from "./terminal.mjs";

const program = release("b142").program;
const title = new RegExp(escape(b142Menu.join("\n")));

// What the page has been given since the response FROM, none of it other
// than build's, and every module run in it of that build, `modules` among
// them: else the failure says what was not.
async function allOfBuild(page, responses, from, build, modules) {
  const wrong = await foreign(responses.slice(from), build);
  const marks = await ran(page);
  const missing = modules.filter((path) => !marks.includes(`${build.name} ${path}`));
  assert.ok(
    wrong.length === 0 && allOf(build.name, marks) && missing.length === 0,
    `every response the page is given is build ${build.name}'s file, and every module run in it is of build ` +
      `${build.name}, ${modules.join(" and ")} among them\n` +
      [
        ...wrong,
        ...marks.filter((mark) => !mark.startsWith(build.name + " ")),
        ...missing.map((m) => `not run: ${m}`),
      ].join("\n"),
  );
}

inPage("a newer build copied over the old one, files kept fresh by their age", { own: true }, (scenario) => {
  let a;
  let b;
  let responses;
  let reloaded = 0;

  scenario("build A: a play as text shows its title, and the page keeps the site", async (page) => {
    ({ A: a, B: b } = builds());
    serve(a.site);
    responses = await responsesOf(page, origin);
    await page.goto(origin + `#text/${program}`);
    await waitForRows(page, title, "build A: Beta 1.4.2 shows its title as text");
    await page.waitForSelector("#offline:not([hidden])");
    const kept = await settledCaches(page);
    assert.ok(kept.includes(a.cache), `the worker keeps build A\ncaches: ${kept.join(" ")}`);
    await allOfBuild(page, responses, 0, a, ["page/text.mjs"]);
  });

  scenario("build B comes during the play: its worker takes it in", async (page) => {
    serve(b.site);
    const kept = await lookForNewer(page);
    assert.ok(kept.includes(b.cache), `the worker takes build B in\ncaches: ${kept.join(" ")}`);
  });

  scenario("the play goes on in build A: the farewell, then a play in MS-DOS within the page", async (page) => {
    await typeLine(page, "3");
    await waitForRows(page, new RegExp("^" + escape(rowsOf(farewellText))), "the farewell follows Exit Game");
    await typeLine(page, "");
    await page.waitForSelector("#ended", { state: "visible" });
    await page.goto(origin + `#dos/${program}`);
    await dosRunning(page);
    await waitForOutput(page, new RegExp(escape(b142Menu[2])), "the play in MS-DOS shows its title");
    await allOfBuild(page, responses, 0, a, ["page/text.mjs", "page/dos.mjs"]);
  });

  scenario("back on the list, the page reloads into build B", async (page) => {
    reloaded = responses.length;
    await page.click("#back");
    assert.ok(await runsBuild(page, "B"), `back on the list, the page reloads into build B\n${await ran(page)}`);
    await page.waitForSelector("#releases li");
  });

  scenario("in build B, a play in MS-DOS and then one as text: all of build B", async (page) => {
    await page.click("#dos-b142");
    await dosRunning(page);
    await waitForOutput(page, new RegExp(escape(b142Menu[2])), "build B: Beta 1.4.2 shows its title in MS-DOS");
    await page.click("#back");
    await page.click("#text-b142");
    await waitForRows(page, title, "build B: Beta 1.4.2 shows its title as text");
    await allOfBuild(page, responses, reloaded, b, ["page/dos.mjs", "page/text.mjs"]);
  });

  // Later suites get the site as built.
  after(() => serve(siteDir));
});
