// The title screen: the game's name in a box, and the main menu in another.
#include "console/shapes.hpp"
#include "game/banner.hpp"
#include "game/stages.hpp"

namespace kitsora {

void drawtitle(Console& con) {
  con.clearit();
  con.print(boxborder);
  for (std::string_view row : kitsoraletters) {
    boxline(con, row);
  }
  con.print(blankboxline);
  for (std::string_view row : simulatorletters) {
    boxline(con, row);
  }
  con.print(blankboxline);
  con.print(boxborder);
  con.print(boxborder);
  con.print(blankboxline);
  con.print("| Simulate the interesting adventure between a Human, and a Kitsora! |\n");
  con.print(blankboxline);
  con.print("| 1. Play Game                                                       |\n");
  con.print("| 2. Continue                                                        |\n");
  con.print("| 3. Exit Game                                                       |\n");
  con.print(blankboxline);
  con.print(boxborder);
}

} // namespace kitsora
