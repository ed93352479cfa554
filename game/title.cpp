// The title screen: the game's name in a box, and the main menu in another.
#include "console/shapes.hpp"
#include "game/banner.hpp"
#include "game/stages.hpp"

namespace kitsora {

void drawtitle(Console& con) {
  con.clearit();
  boxborder(con, widebox);
  for (std::string_view row : kitsoraletters) {
    boxline(con, row, widebox);
  }
  blankboxline(con, widebox);
  for (std::string_view row : simulatorletters) {
    boxline(con, row, widebox);
  }
  blankboxline(con, widebox);
  boxborder(con, widebox);
  boxborder(con, widebox);
  blankboxline(con, widebox);
  boxline(con, "Simulate the interesting adventure between a Human, and a Kitsora!", widebox);
  blankboxline(con, widebox);
  boxline(con, "1. Play Game", widebox);
  boxline(con, "2. Continue", widebox);
  boxline(con, "3. Exit Game", widebox);
  blankboxline(con, widebox);
  boxborder(con, widebox);
}

} // namespace kitsora
