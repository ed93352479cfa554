// Kitsora Simulator Beta 1.4: the title screen of Beta 1.4.2, where every
// choice but Play Game and Continue ends the game, and a narrower Continue
// Menu that ends the program on a choice it does not offer.
#include "game/stages.hpp"
#include "releases/betas.hpp"

using namespace kitsora;

int main() {
  Console con{beta14.version};
  for (;;) {
    Choice choice = 0;
    drawtitle(con);
    con.readnumber(choice);
    if (choice == 1) {
      prelude(con, beta14);
      return 0;
    }
    if (choice != 2) {
      con.signoff();
      return 0;
    }
    const Choice stage = continuemenu(con, narrowbox);
    if (stage != 6) { // Back to Main Menu
      continueat(con, beta14, stage);
      return 0;
    }
  }
}
