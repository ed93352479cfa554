// The failure box: what went wrong, in the words a player reads, and a
// "Try again" button where trying again may help.
const box = document.getElementById("failure");
const words = document.getElementById("failure-text");
const retry = document.getElementById("retry");

// again: what "Try again" does, or null where it cannot help.
export function showFailure(message, again) {
  words.textContent = message;
  retry.hidden = again === null;
  retry.onclick = () => {
    box.hidden = true;
    again();
  };
  box.hidden = false;
  if (again !== null) retry.focus();
}

export function hideFailure() {
  box.hidden = true;
}
