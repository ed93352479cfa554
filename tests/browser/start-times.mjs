// How long from a click on a release to its title screen on the page: the
// screen's rows in the page's text, or the first DOS frame drawn after DOS
// wrote the title. Figures, printed, not checks: 10 starts of Beta 1.4.2 in
// each mode, after one start of each that warms the page up.
import assert from "node:assert/strict";
import { inPage, openList, patience } from "./fixture.mjs";

// From the list, clicks LINK and waits for shown(), run in the page, to give
// the time the title screen showed: the milliseconds since the click, or NaN
// when it has not shown within `patience`. The play before is left first:
// the list shows and DOS has stopped.
async function startTime(page, link, shown) {
  if (await page.isVisible("#back")) await page.click("#back");
  await page.waitForFunction(
    (link) => document.querySelector(link)?.checkVisibility() && window.kitsora.ci === null,
    link,
  );
  await page.evaluate(() => window.kitsora.screen?.reset());
  return page.evaluate(
    ([link, shownSource, patience]) =>
      new Promise((resolve) => {
        const shown = (0, eval)("(" + shownSource + ")");
        const start = performance.now();
        document.querySelector(link).click();
        const look = () => {
          const at = shown();
          if (at !== null) return resolve(at - start);
          if (performance.now() - start > patience) return resolve(NaN);
          requestAnimationFrame(look);
        };
        look();
      }),
    [link, shown.toString(), patience],
  );
}
const asText = () =>
  (document.querySelector("#terminal")?.textContent ?? "").includes("3. Exit Game") ? performance.now() : null;
const inDos = () => {
  const dos = window.kitsora;
  const written = dos.ci !== null && dos.output.includes("3. Exit Game");
  return written && dos.drewAt >= dos.wroteAt ? dos.drewAt : null;
};

const median = (times) => [...times].sort((x, y) => x - y)[Math.floor(times.length / 2)];
const figures = (times) =>
  `median ${median(times).toFixed(0)} ms (${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)} ms)`;

inPage("how quick a start is", {}, (scenario) => {
  scenario(
    "every start of Beta 1.4.2 is timed, from the click to its title screen, as text and in MS-DOS",
    async (page) => {
      await openList(page);
      await startTime(page, "#text-b142", asText);
      await startTime(page, "#dos-b142", inDos);
      const textTimes = [];
      const dosTimes = [];
      for (let i = 0; i < 10; i++) textTimes.push(await startTime(page, "#text-b142", asText));
      for (let i = 0; i < 10; i++) dosTimes.push(await startTime(page, "#dos-b142", inDos));
      assert.ok(
        [...textTimes, ...dosTimes].every((t) => !Number.isNaN(t)),
        `every start was timed\n${JSON.stringify({ textTimes, dosTimes })}`,
      );
      console.log(`start as text, click to title screen, 10 starts: ${figures(textTimes)}`);
      console.log(`start in MS-DOS, click to title screen, 10 starts: ${figures(dosTimes)}`);
      if (process.env.KITSORA_TIMES) console.log(JSON.stringify({ textTimes, dosTimes }));
    },
  );
});
