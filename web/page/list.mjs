// The list of releases, which the site's build writes into the page (for
// each release its name, a picture of its first screen, a line on what the
// player gets and one on how it differs, and a link to play it in each
// mode): its links, made to go to their plays.
//
// linkTo(link, hash) makes a link of the page go to its place; near(mode,
// program) hears that the player may soon play a program in a mode: the
// pointer is over its link, or the focus on it.
export function linkList(linkTo, near) {
  for (const link of document.querySelectorAll("#releases a.play")) {
    const hash = link.hash.slice(1);
    const [mode, program] = hash.split("/");
    linkTo(link, hash);
    for (const event of ["pointerenter", "focus", "touchstart"])
      link.addEventListener(event, () => near(mode, program), { passive: true });
  }
}
