// Whether the page was opened from disk (file://…/index.html), from the web
// zip's folder, and what cannot run there. As text every release plays from
// disk; DOSBox runs in a worker, which a browser starts only for a page that
// a web server sends.
export const fromDisk = location.protocol === "file:";

// The folder of the page, as the player's system writes it.
function folder() {
  const path = decodeURIComponent(new URL(".", location.href).pathname).replace(/\/$/, "");
  return /^\/[A-Za-z]:/.test(path) ? path.slice(1).replace(/\//g, "\\") : path;
}

export function dosFromDisk() {
  return (
    "MS-DOS mode cannot run on a page opened from disk: the browser starts DOSBox only on a page that a web " +
    "server sends. Playing as text works here. To play in MS-DOS, serve this folder: in a terminal, run " +
    `python3 -m http.server -d "${folder()}" 8000 and open http://localhost:8000/ (README.TXT in the folder ` +
    "says more)."
  );
}
