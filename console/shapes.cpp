#include "console/shapes.hpp"

namespace kitsora {

void boxline(Console& con, std::string_view text) {
  // The blank box line holds exactly the frame and the blanks to fill with.
  const std::size_t inside = blankboxline.size() - 3;
  con.print(blankboxline.substr(0, 2));
  con.print(text);
  if (text.size() + 1 < inside) {
    con.print(blankboxline.substr(2, inside - 1 - text.size()));
  }
  con.print(blankboxline.substr(blankboxline.size() - 2));
}

void say(Console& con, std::string_view message) {
  con.clearit();
  con.print(rule);
  con.print(message);
}

bool restart(Console& con, std::string_view loss, Choice& answer) {
  con.clearit();
  con.print(rule);
  con.print(loss);
  con.print(rule);
  con.print("Restart? \n \n");
  con.print("1. Yes \n");
  con.print("2. No (Exit Game)\n");
  con.readnumber(answer);
  if (answer == 1) {
    return true;
  }
  con.clearit();
  con.version();
  return false;
}

} // namespace kitsora
