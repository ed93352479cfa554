/*
 * Runs the title and Continue Menu in a loop that only the back choice repeats.
 */
#include "releases/playfromtitle.hpp"

#include "game/stages.hpp"

namespace kitsora {

void playfromtitle(Console& con, const Release& release, const TitleScreen& title) {
  for (;;) {
    Choice choice = 0;
    title.draw(con);
    con.readnumber(choice);
    if (choice == 1) {
      // A stage returns once the game is over, so the title is not redrawn.
      prelude(con, release);
      return;
    }
    if (choice != 2) {
      con.signoff();
      return;
    }
    const Choice stage = title.continuemenu(con);
    if (stage != title.back) {
      continueat(con, release, stage);
      return;
    }
  }
}

} // namespace kitsora
