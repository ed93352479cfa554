// The keys of a play: what it takes of a key pressed on the page, and the
// on-screen keys, the digits, Backspace and Enter, shown at once on a touch
// screen and by the toggle anywhere.

// A touch screen, where the on-screen keys are the way to type.
export const touch = navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches;

// A key a play takes, by the browser's name for it (KeyboardEvent.key):
// Backspace, Enter or a character; else null.
export const playKey = (event) =>
  event.key === "Backspace" || event.key === "Enter" || [...event.key].length === 1 ? event.key : null;

// The on-screen keys, by those names.
const names = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Backspace", "Enter"];
// What a key shows, where it is not its name.
const shows = { Backspace: "\u232b" };

// press(name) hears each key the player presses.
export function onScreenKeys(press) {
  const keys = document.getElementById("keys");
  const toggle = document.getElementById("keys-toggle");
  for (const name of names) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = shows[name] ?? name;
    if (name in shows) button.setAttribute("aria-label", name);
    button.className = button.textContent.length > 1 ? "key word" : "key";
    // A mouse click leaves the keyboard where it was (in the game); a tap or
    // a keyboard press on the button works as well.
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", () => press(name));
    keys.append(button);
  }
  const show = (shown) => {
    keys.hidden = !shown;
    toggle.setAttribute("aria-pressed", String(shown));
  };
  toggle.addEventListener("click", () => show(keys.hidden));
  show(touch);
}
