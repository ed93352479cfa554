// All the page's text stands out from its background at 7:1 or more (axe's
// color-contrast-enhanced rule), on the list and in a play as text, on a
// desktop and on an upright phone.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { desktop, inPage, openList, openPlay, upright } from "./fixture.mjs";
import { waitForRows } from "./terminal.mjs";

const { AxeBuilder } = createRequire(new URL("../../web/package.json", import.meta.url))("@axe-core/playwright");

async function assertContrast(page, what) {
  const { violations, incomplete } = await new AxeBuilder({ page }).withRules(["color-contrast-enhanced"]).analyze();
  const low = violations.flatMap((rule) =>
    rule.nodes.map((node) => `${node.target.join(" ")}: ${node.failureSummary}`),
  );
  assert.ok(low.length === 0, `${what}: all text reaches 7:1\n${low.join("\n")}`);
  return incomplete;
}

for (const [name, context] of [
  ["desktop", desktop],
  ["phone", upright],
]) {
  inPage(`the contrast of the text, ${name}`, { context, own: true }, (scenario) => {
    scenario(`${name}: the list's text reaches 7:1`, async (page) => {
      await openList(page);
      await assertContrast(page, `${name}, the list`);
    });

    scenario(`${name}: a play's text reaches 7:1`, async (page) => {
      await openPlay(page, "text", "pa21");
      await waitForRows(page, /4\. Exit game\n/, `${name}: Pre-Alpha 2.1 shows its first screen`);
      await assertContrast(page, `${name}, a play as text`);
    });
  });
}
