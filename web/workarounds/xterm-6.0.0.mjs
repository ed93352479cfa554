// xterm.js 6.0.0 sizes its rows and colours its screen by rules it writes
// into <style> elements: three, each made with document.createElement while
// Terminal.open() runs and put in place with appendChild on an element the
// terminal made, and rewritten later as the font size changes. The page's
// security policy (style-src 'self') refuses inline styles. So while the
// terminal opens, each element it makes keeps <style> elements out of the
// page, and their rules go into stylesheets made by script, which the
// policy allows, each kept up to date with its element.

export function openTerminal(terminal, parent) {
  const page = parent.ownerDocument;
  const styles = [];
  function keepStyles(node) {
    if (!(node instanceof HTMLStyleElement)) return Node.prototype.appendChild.call(this, node);
    styles.push(node);
    return node;
  }
  page.createElement = function (...args) {
    const element = Document.prototype.createElement.apply(this, args);
    element.appendChild = keepStyles;
    return element;
  };
  try {
    terminal.open(parent);
  } finally {
    delete page.createElement;
  }
  for (const element of styles) {
    const sheet = new CSSStyleSheet();
    page.adoptedStyleSheets = [...page.adoptedStyleSheets, sheet];
    const copy = () => sheet.replaceSync(element.textContent);
    new MutationObserver(copy).observe(element, { subtree: true, childList: true, characterData: true });
    copy();
  }
}
