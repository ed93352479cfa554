// Where Chromium is, for the browser test and the page's benchmark: the
// program a variable names (NAMED), or else chromium on PATH. null when
// there is none to run.
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";

function runnable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

export function findChromium(named) {
  const given = process.env[named];
  if (given) return runnable(given) ? given : null;
  for (const dir of (process.env.PATH ?? "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"]) if (runnable(join(dir, name))) return join(dir, name);
  return null;
}
