// The start of the web zip's page, which names the page's modules on its
// script tag (data-modules, written by the site's build). Sent by a web
// server, the page runs those modules; opened from disk, where a browser
// runs no module, it runs the same modules bundled as one classic script.
for (const src of location.protocol === "file:"
  ? ["disk/page.js"]
  : document.currentScript.dataset.modules.split(" ")) {
  const script = document.createElement("script");
  if (src.endsWith(".mjs")) script.type = "module";
  // In this order, as the page lists them.
  script.async = false;
  script.src = src;
  document.body.append(script);
}
