// What the player is told about the play: the status line under the screen,
// the prompt to turn a phone, and what a screen reader reads out; and the
// two controls that act on the play in view: "Read the screen again" and
// "Save transcript".

const status = document.getElementById("status");
const turn = document.getElementById("turn");

// What a screen reader reads out: a polite live region holding one
// announcement at a time, emptied a moment after it is read, so that the
// announcements of a play do not stay behind at the end of the page.
//
// What is said in one moment (the thanks a game ends with, the status line
// that the farewell is running, the farewell's own screen) is one
// announcement, its parts in the order they were said: Chromium hands
// additions to two live regions, or two additions at once, to the screen
// reader in no set order. So the status line is not a live region of its
// own: what it says is read out here, in its place among the screens.
//
// Orca drops a live-region message whose text is the one it was handed
// before ("believed to be duplicate message"), which would leave a screen
// drawn again (a choice the game does not offer) or read again silent.
// Every other announcement ends in a no-break space, which no screen reader
// reads, so no two in a row are the same text.
const spoken = document.getElementById("spoken");
// What is said within this many milliseconds of the last thing said is read
// with it, but nothing waits longer than `longest` to be read: Orca cuts
// short what it is reading for each new announcement, so the farewell
// coming on must not follow the game's thanks in an announcement of its own.
const together = 250;
const longest = 1000;
// How long an announcement stays in the region once it is there.
const stays = 4000;
// How long a screen reader is given to take up an announcement before the
// page moves the focus: Orca reads out a change of a live region a tenth of
// a second after it hears of it, but speaks a new focus at once, and then
// what the region said after it.
const takenUp = 1000;
let parts = [];
let since = 0;
let gathering = 0;
let emptying = 0;
let taking = 0;
let odd = false;
// What waits for all that has been said to be taken up (afterSaid()).
let waiting = [];

function speak(text) {
  if (text === "") return;
  if (parts.length === 0) since = performance.now();
  parts.push(text);
  clearTimeout(gathering);
  gathering = setTimeout(readOut, Math.max(0, Math.min(together, since + longest - performance.now())));
}

function readOut() {
  gathering = 0;
  const text = parts.join("\n");
  parts = [];
  odd = !odd;
  spoken.textContent = odd ? text : text + "\u00a0";
  clearTimeout(emptying);
  emptying = setTimeout(() => spoken.replaceChildren(), stays);
  clearTimeout(taking);
  taking = setTimeout(takenUpAll, takenUp);
}

function takenUpAll() {
  taking = 0;
  const then = waiting;
  waiting = [];
  for (const call of then) call();
}

// Calls `then` once all that has been said so far has been read out and
// taken up by a screen reader: at once when nothing is on its way.
export function afterSaid(then) {
  if (gathering === 0 && taking === 0) then();
  else waiting.push(then);
}

// The status line says WORDS, and they are read out among the screens.
export function say(words) {
  status.textContent = words;
  speak(words);
}

// The page's own prompt, for a play as text, is the one it is served with.
const textTurn = turn.textContent;

// The prompt to turn a phone: WORDS, or the page's own.
export function sayTurn(words = textTurn) {
  turn.textContent = words;
}

// Each of `texts` read out, in order.
export function announce(texts) {
  for (const text of texts) speak(text);
}

// Nothing left of what a play before said, nor of what it was to say.
export function hush() {
  clearTimeout(gathering);
  clearTimeout(emptying);
  clearTimeout(taking);
  gathering = 0;
  taking = 0;
  parts = [];
  waiting = [];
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
