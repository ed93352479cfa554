// The page opened from disk (file://…/index.html). There the browser runs
// no module and fetches no file, but it runs classic scripts: the web zip
// carries the page's modules bundled as one classic script, disk/page.js,
// which starts with this one, and each file that the page fetches as a
// classic script that holds its bytes, disk/NAME.js. Here fetch() of such a
// file runs its script and answers with the bytes; a file the zip does not
// hold fails as a fetch fails.
(() => {
  const held = new Map();

  // What each script of disk/ calls: the file's name in the folder, and its
  // bytes in base64.
  window.kitsoraFile = (name, base64) => held.set(name, base64);

  const types = { ".json": "application/json", ".wasm": "application/wasm" };
  const folder = new URL(".", location.href).href;

  const run = (src) =>
    new Promise((ran, failed) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = () => {
        script.remove();
        ran();
      };
      script.onerror = () => {
        script.remove();
        failed(new TypeError("Failed to fetch"));
      };
      document.head.append(script);
    });

  window.fetch = async (resource) => {
    const url = new URL(resource instanceof Request ? resource.url : String(resource), location.href).href;
    if (!url.startsWith(folder)) throw new TypeError("Failed to fetch");
    const name = url.slice(folder.length).replace(/[?#].*/, "");
    if (!held.has(name)) await run(`disk/${name}.js`);
    const bytes = Uint8Array.from(atob(held.get(name)), (char) => char.charCodeAt(0));
    const type = types[name.slice(name.lastIndexOf("."))] ?? "application/octet-stream";
    return new Response(bytes, { headers: { "content-type": type } });
  };
})();
