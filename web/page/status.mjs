// What the player is told about the play: the status line under the screen,
// the prompt to turn a phone, and what a screen reader reads out; and the
// two controls that act on the play in view: "Read the screen again" and
// "Save transcript".

const status = document.getElementById("status");
const turn = document.getElementById("turn");
// A polite live region that reads out what is added to it: each
// announcement is a paragraph of its own, so a screen reader reads each new
// one whole, and never again one it has read.
const spoken = document.getElementById("spoken");
// The announcements kept in it; older ones go, unread again.
const kept = 40;

export function say(words) {
  status.textContent = words;
}

// The page's own prompt, for a play as text, is the one it is served with.
const textTurn = turn.textContent;

// The prompt to turn a phone: WORDS, or the page's own.
export function sayTurn(words = textTurn) {
  turn.textContent = words;
}

// Each of `texts` read out, in order.
export function announce(texts) {
  for (const text of texts) {
    if (text === "") continue;
    const paragraph = document.createElement("p");
    paragraph.textContent = text;
    spoken.append(paragraph);
  }
  while (spoken.childElementCount > kept) spoken.firstElementChild.remove();
}

// Nothing left of the announcements of a play before.
export function hush() {
  spoken.replaceChildren();
}

// The play the controls act on: its announcer (lib/announcer.mjs), its
// transcript (lib/transcript.mjs) and the name of the file to keep it in.
let inView = null;

export function playInView(play) {
  inView = play;
}

const readAgain = document.getElementById("read-again");
const saveTranscript = document.getElementById("save-transcript");
// A mouse click leaves the keyboard where it was (in the game), as on the
// on-screen keys; a keyboard press works as well.
for (const button of [readAgain, saveTranscript])
  button.addEventListener("mousedown", (event) => event.preventDefault());

readAgain.addEventListener("click", () => {
  if (inView !== null) announce([inView.announcer.screen()]);
});

saveTranscript.addEventListener("click", () => {
  if (inView === null) return;
  const link = document.createElement("a");
  link.href = URL.createObjectURL(inView.transcript.blob());
  link.download = inView.transcriptName;
  link.click();
  // The download has taken the file's bytes once the click has been handled.
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});
