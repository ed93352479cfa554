// Kitsora Simulator Beta 1.4.2: the title screen and its main menu.
#include "game/stages.hpp"

using namespace kitsora;

int main() {
  Console con{beta142.version};
  // A choice the menu does not offer, or a way back from the Continue Menu,
  // draws the title screen again.
  for (;;) {
    drawtitle(con);
    switch (con.readchoice()) {
    case 1: prelude(con, beta142); return 0;
    case 2:
      // Back to Main Menu, and every choice the menu does not offer.
      if (continueat(con, beta142, continuemenu(con, widebox))) {
        return 0;
      }
      break;
    case 3: con.signoff(); return 0;
    default: break;
    }
  }
}
