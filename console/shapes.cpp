/*
 * Draws the frames and prompts as text printed through the Console it is given, keeping no state
 * of its own. Box rows share one pattern, a left end, a fill cut to the box's width and a right
 * end, while a text line works out its own padding.
 */
#include "console/shapes.hpp"

#include "console/text.hpp"

#include <algorithm>

namespace kitsora {

namespace {

// The fills cap the width: head() clips to their length, so a wider box needs longer strings here.
constexpr std::string_view hyphens =
    "--------------------------------------------------------------------";
constexpr std::string_view blanks =
    "                                                                    ";

std::string_view across(std::string_view fill, Box box) {
  return head(fill, box.width);
}

// A line of the box's width between its two ends.
void boxrow(Console& con, std::string_view left, std::string_view fill, Box box,
            std::string_view right) {
  con.print(left);
  con.print(across(fill, box));
  con.print(right);
}

} // namespace

void boxborder(Console& con, Box box) {
  boxrow(con, " ", hyphens, box, "\n");
}

void menuborder(Console& con, Box box) {
  boxrow(con, " ", hyphens, box, " \n");
}

void boxdivider(Console& con, Box box) {
  boxrow(con, "|", hyphens, box, "|\n");
}

void blankboxline(Console& con, Box box) {
  boxrow(con, "|", blanks, box, "|\n");
}

void boxline(Console& con, std::string_view text, Box box) {
  std::string_view filling = across(blanks, box);
  // The blank after the left frame counts towards the width, which must therefore be at least 1.
  // In a 68-wide box, 10 characters of text leave 67 - 10 = 57 blanks.
  filling.remove_prefix(1);
  con.print("| ");
  con.print(text);
  // Text longer than the filling is printed whole and pushes the right frame outwards.
  filling.remove_prefix(std::min(text.size(), filling.size()));
  con.print(filling);
  con.print("|\n");
}

void say(Console& con, std::string_view message) {
  con.clearit();
  con.print(rule);
  con.print(message);
}

void restartquestion(Console& con) {
  con.print("Restart? \n \n");
  con.print("1. Yes \n");
  con.print("2. No (Exit Game)\n");
}

bool restart(Console& con, std::string_view loss, Choice& answer) {
  con.clearit();
  con.print(rule);
  con.print(loss);
  con.print(rule);
  restartquestion(con);
  // Without a digit, `answer` keeps the caller's value, and that decides.
  con.readnumber(answer);
  if (answer == 1) {
    return true;
  }
  // This only prints; ending the program is left to the caller, told by false.
  con.signoff();
  return false;
}

} // namespace kitsora
