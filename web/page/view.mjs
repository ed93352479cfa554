// How large the text screen is drawn: at a text size the player picks,
// relative to the browser's own (so that it grows with the browser's zoom),
// or fitted to the page, as large as the room allows for all 80 columns,
// and, where the play fills the window, all 25 rows. A screen larger than
// its room scrolls in its box, and the line being typed is kept in view.
// The choice is remembered. Until the player makes one, a phone held
// upright starts at 75%, 12 px at the browser's usual size, the least that
// reads well, scrolling sideways (80 columns fitted to its width would be
// smaller still); held sideways, or on any other touch screen, the page is
// fitted; elsewhere the text is at the browser's size.
import { touch } from "./keys.mjs";

const remembered = "kitsora-text-size";

function recall() {
  try {
    return localStorage.getItem(remembered);
  } catch {
    return null;
  }
}

function remember(choice) {
  try {
    localStorage.setItem(remembered, choice);
  } catch {
    // A browser that keeps nothing (storage switched off) keeps the choice
    // for as long as the page is open.
  }
}

// The room for a screen (the text screen's box, or the DOS canvas, each with
// a frame of its own) on the stage, in CSS px: across, and down where the
// play fills the window (else Infinity). A stage that may grow (--fill:
// grow) has the room left between the end's buttons and the controls as
// well; one of its own height (both) has just that.
export function roomFor(frame) {
  const stage = document.getElementById("stage");
  const style = getComputedStyle(frame);
  const fill = getComputedStyle(stage).getPropertyValue("--fill").trim();
  const across = stage.clientWidth - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
  if (fill !== "both" && fill !== "grow") return { across, down: Infinity };
  let down = stage.clientHeight - parseFloat(style.borderTopWidth) - parseFloat(style.borderBottomWidth);
  if (fill === "grow") {
    const ended = document.getElementById("ended");
    const below = document.querySelector("#player .controls").getBoundingClientRect().top;
    down += below - ended.getBoundingClientRect().bottom - parseFloat(getComputedStyle(ended).marginBottom);
  }
  return { across, down };
}

export function sizeTheScreen() {
  const choices = document.getElementById("text-size");
  const stage = document.getElementById("stage");
  const box = document.getElementById("text-screen");
  const screen = document.getElementById("terminal");
  const options = [...choices.options].map((option) => option.value);
  const upright = matchMedia("(orientation: portrait) and (max-width: 40rem)");
  // Each choice is its words: "Fit the page", first, or a percentage.
  const fitted = options[0];
  const unpicked = () => (touch ? (upright.matches ? "75%" : fitted) : "100%");
  // A choice kept by an older page is "fit", or a number: 0.75 for 75%.
  const older = recall() ?? "";
  const kept = older === "fit" ? fitted : /^[\d.]+$/.test(older) ? `${Number(older) * 100}%` : older;
  let picked = options.includes(kept);
  // The page's own choice is made quietly: the list is changed only where
  // it must be, so that a screen reader has no change to tell.
  const first = picked ? kept : unpicked();
  if (choices.value !== first) choices.value = first;

  const fit = () => {
    if (choices.value !== fitted) {
      screen.style.setProperty("--screen-text", `${parseFloat(choices.value) / 100}rem`);
      return;
    }
    if (box.hidden) return;
    // The screen's size is in proportion to its text's: the room over the
    // screen's size at the present text size gives the text size that fills
    // it.
    const size = parseFloat(getComputedStyle(screen).fontSize);
    const { width, height } = screen.getBoundingClientRect();
    if (width === 0 || height === 0) return;
    const { across, down } = roomFor(box);
    const fitting = Math.min((across / width) * size, (down / height) * size);
    // Eighths of a pixel, rounded down, leave the screen a little short of
    // its room rather than a fraction over it, which would scroll.
    const next = `${Math.max(1, Math.floor(fitting * 8) / 8)}px`;
    if (screen.style.getPropertyValue("--screen-text") !== next) screen.style.setProperty("--screen-text", next);
  };

  // The cursor, where the player types, stays in the box's view. Out of
  // view below or above (a screen cleared, the cursor back at its top), it
  // is brought to the view's bottom edge, and to its right edge where it is
  // out of view across: what the program wrote before it, the menu or a
  // last line, shows above it and to its left.
  const keepInView = () => {
    const cursor = screen.querySelector(".cursor");
    if (cursor === null || box.hidden) return;
    const view = box.getBoundingClientRect();
    const at = cursor.getBoundingClientRect();
    const top = view.top + box.clientTop;
    const left = view.left + box.clientLeft;
    const bottom = top + box.clientHeight;
    const right = left + box.clientWidth;
    if (at.bottom > bottom || at.top < top) box.scrollTop += Math.ceil(at.bottom - bottom);
    if (at.right > right || at.left < left) box.scrollLeft += Math.ceil(at.right - right);
  };
  new MutationObserver(keepInView).observe(screen, {
    subtree: true,
    childList: true,
    characterData: true,
    attributes: true,
  });
  new ResizeObserver(keepInView).observe(box);

  // Sized before the browser paints, whenever the room or the screen
  // changes: the screen never shows at one size and then jumps to another.
  const watch = new ResizeObserver(fit);
  watch.observe(document.getElementById("player"));
  watch.observe(stage);
  watch.observe(screen);
  const resize = (choice) => {
    choices.value = choice;
    fit();
    keepInView();
  };
  choices.addEventListener("change", () => {
    picked = true;
    remember(choices.value);
    resize(choices.value);
  });
  // A phone turned before the player has picked a size takes the size of
  // the way it is now held.
  upright.addEventListener("change", () => {
    if (!picked) resize(unpicked());
  });
  fit();
}
