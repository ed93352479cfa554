// The start and the end of a program built for the web. The program's main
// may wait on reads, so it runs as an asynchronous call, and its end is known
// when that call settles; or earlier, when the program quits from a read.
// The host's onExit hears of the end once, whichever way it came.
Module["noInitialRun"] = true;

// The bytes of a read that did not fit the program's buffer.
var kitsoraKept = new Uint8Array(0);

// Moves up to `room` kept bytes to `buffer`; how many.
function kitsoraTake(buffer, room) {
  var taken = kitsoraKept.subarray(0, room);
  HEAPU8.set(taken, buffer);
  kitsoraKept = kitsoraKept.subarray(taken.length);
  return taken.length;
}

// What a program that has quit waits on.
var kitsoraNever = new Promise(function () {});

var kitsoraEnded = false;
function kitsoraEnd(status) {
  if (kitsoraEnded) return;
  kitsoraEnded = true;
  if (Module["onExit"]) Module["onExit"](status);
}

var kitsoraInitialized = Module["onRuntimeInitialized"];
Module["onRuntimeInitialized"] = function () {
  if (kitsoraInitialized) kitsoraInitialized();
  ccall("main", "number", ["number", "number"], [0, 0], { async: true }).then(kitsoraEnd);
};
