// The end of Chapter One, left on the screen when the game is over.
#include "game/page.hpp"
#include "game/stages.hpp"

namespace kitsora {

void chapterend(Console& con, const Release&) {
  con.clearit();
  con.print("Thanks for playing Chapter 1 of Kitsora Simulator! I hope you enjoyed it.\n");
  con.print("Unfortunately, this is all that's been written as of now.\n");
  con.print("Stay tuned to the Github Page of Kitsora Simulator for newer releases!\n");
  con.print(page);
  con.print("\n");
  con.version();
}

} // namespace kitsora
