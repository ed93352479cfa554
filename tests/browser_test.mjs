// The web page in headless Chromium, on a desktop and on emulated phones with
// touch, as scenarios of node's test runner, each a named test. It builds the
// site, serves it from a local server and opens one browser for them all
// (browser/fixture.mjs); the scenarios are in browser/, by theme. Each keeps
// a screenshot of its steps in the site's folder's parent.
//
// usage: node browser_test.mjs SOURCE_DIR DOS_PROGRAM_DIR WEB_PROGRAM_DIR SITE_DIR
// Exits 77 (skipped) when Chromium, the npm packages or the programs are
// missing. KITSORA_CHROMIUM names the browser when it is not on PATH.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { errors, offsite } from "./browser/fixture.mjs";
import "./browser/list-and-failures.mjs";
import "./browser/text-play.mjs";
import "./browser/keep-and-read.mjs";
import "./browser/virtual-reader.mjs";
import "./browser/dos-play.mjs";
import "./browser/start-times.mjs";
import "./browser/phones.mjs";
import "./browser/phone-views.mjs";
import "./browser/contrast.mjs";
import "./browser/offline.mjs";
import "./browser/two-builds.mjs";
import "./browser/swapped-builds.mjs";
import "./browser/from-disk.mjs";
import "./browser/first-visit.mjs";

// Over every page the scenarios opened.
describe("every page", () => {
  it("nothing was fetched from another host", () => assert.ok(offsite.length === 0, offsite.join("\n")));
  it("the page reported no errors", () => assert.ok(errors.length === 0, errors.join("\n")));
});
