#include "console/shapes.hpp"

#include <algorithm>

namespace kitsora {

void boxline(Console& con, std::string_view text) {
  // The blanks after "| " up to the closing frame.
  const std::string_view filling = blankboxline.substr(2, blankboxline.size() - 4);
  con.print("| ");
  con.print(text);
  con.print(filling.substr(std::min(text.size(), filling.size())));
  con.print("|\n");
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
  con.signoff();
  return false;
}

} // namespace kitsora
