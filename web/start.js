// The start of the web zip's page. Sent by a web server, the page runs its
// modules; opened from disk, where a browser runs no module, it runs the
// same modules bundled as one classic script.
for (const src of location.protocol === "file:" ? ["disk/page.js"] : ["MODULES"]) {
  const script = document.createElement("script");
  if (src.endsWith(".mjs")) script.type = "module";
  // In this order, as the page lists them.
  script.async = false;
  script.src = src;
  document.body.append(script);
}
