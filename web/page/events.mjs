// What the plays do, told to whoever listens (the page's own modules listen
// to none of it): each event's detail is what it is about.
//   text-screen the screen of the plays as text has been made: the Screen
//   text-start  a play as text has a cleared screen
//   text-write  a program played as text has written: the text
//   text-exit   a program played as text has ended
//   dos-start   DOS runs: the emulator's handle (emulators' CommandInterface)
//   dos-write   DOS has written to its console: the text
//   dos-frame   DOS has drawn a frame on the screen
//   dos-stop    DOS has been stopped
export const events = new EventTarget();

export function tell(name, detail = null) {
  events.dispatchEvent(new CustomEvent(name, { detail }));
}
