// What the player is told about the play: the status line under the screen,
// the prompt to turn a phone, and what a screen reader reads out.
const status = document.getElementById("status");
const turn = document.getElementById("turn");
const spoken = document.getElementById("spoken");

export function say(words) {
  status.textContent = words;
}

export function sayTurn(words) {
  turn.textContent = words;
}

// Read out as plain text: without the terminal's control sequences.
export function speak(text) {
  spoken.textContent = text
    .replace(/\x1b\[[0-9;?]*[A-Za-z]/g, "")
    .replace(/\x1b./g, "")
    .trim();
}
