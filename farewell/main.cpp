// The bootdisk's closing screen, shown after the game has returned to DOS.
#include "console/console.hpp"

using namespace kitsora;

int main() {
  // Its thanks line is its own, so the console gets no version line; at the
  // end of input the wait simply gives way.
  Console con{{}, AtEnd::carryon};
  con.clearit();
  con.print("Thanks for playing! (Kitsora Simulator Beta 1.4.2 by Mossgrove on Github.)\n \n");
  con.print("It is now safe to turn off your computer. \n");
  con.print("(Press enter to exit to DOS.) \n");
  con.awaitenter();
  con.clearit();
  con.print("Note: This bootdisk is not intended to be used for system maintenance.\n");
  return 0;
}
