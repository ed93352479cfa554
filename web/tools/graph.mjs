// The imports between the page's modules, read from their sources: for the
// page's head, which names ahead every module its modules import, and to
// keep out import circles. Only imports of paths (./, ../) are followed; a
// module that is not there (one the build writes) imports nothing.
import { existsSync, readFileSync } from "node:fs";
import { join, posix } from "node:path";

// Imports written out in full: `import … from "…"` and `import "…"` at the
// start of a line, and `import("…")`, run when the module asks.
const staticImport = /^import\s(?:[^;]*?\sfrom\s)?"(\.{1,2}\/[^"]+)"/gm;
const dynamicImport = /\bimport\("(\.{1,2}\/[^"]+)"\)/g;

// What the module `path` (from the folder `root`) imports, each by its path
// from `root`: { static, dynamic }. `file` is where the module is, when it
// is not there: a module that imports as if it were (the test hooks).
export function importsOf(root, path, file = join(root, path)) {
  if (!existsSync(file)) return { static: [], dynamic: [] };
  const source = readFileSync(file, "utf8");
  const paths = (pattern) => [...source.matchAll(pattern)].map((m) => posix.join(posix.dirname(path), m[1]));
  return { static: paths(staticImport), dynamic: paths(dynamicImport) };
}

// The modules `roots` and every module that they import before they run,
// directly or not, each after the first that imports it (depth first).
// Given `early`, a module that one of them imports only when it runs
// (import()) comes right after what it imports before, where it is among
// `early`.
export function modulesOf(root, roots, early = new Set()) {
  const found = new Set();
  const visit = (path) => {
    if (found.has(path)) return;
    found.add(path);
    const { static: before, dynamic } = importsOf(root, path);
    for (const name of before) visit(name);
    for (const name of dynamic) if (early.has(name)) visit(name);
  };
  for (const path of roots) visit(path);
  return found;
}

// Whether a module of `modules` imports `path` before it runs.
export const importedBy = (root, modules, path) =>
  [...modules].some((module) => importsOf(root, module).static.includes(path));

// The first import circle among `modules` and what they import, either way
// (a module that imports, itself or through others, a module that imports
// it): the modules around it, the first named again at the end, or null.
export function importCircle(root, modules) {
  const done = new Set();
  const visit = (path, trail) => {
    if (trail.includes(path)) return [...trail.slice(trail.indexOf(path)), path];
    if (done.has(path)) return null;
    const { static: before, dynamic } = importsOf(root, path);
    for (const name of [...before, ...dynamic]) {
      const circle = visit(name, [...trail, path]);
      if (circle !== null) return circle;
    }
    done.add(path);
    return null;
  };
  for (const path of modules) {
    const circle = visit(path, []);
    if (circle !== null) return circle;
  }
  return null;
}
