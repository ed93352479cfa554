// The Continue Menu: a level select that starts a stage afresh.
#include "console/shapes.hpp"
#include "game/stages.hpp"

namespace kitsora {

namespace {

// A part of the menu below a divider: its heading, then its options, each
// followed by a blank line.
void section(Console& con, Box box, std::string_view heading, std::string_view options) {
  boxdivider(con, box);
  boxline(con, heading, box);
  blankboxline(con, box);
  boxline(con, options, box);
  blankboxline(con, box);
}

} // namespace

Choice continuemenu(Console& con, Box box) {
  con.clearit();
  menuborder(con, box);
  blankboxline(con, box);
  boxline(con, "Continue Menu:", box);
  blankboxline(con, box);
  section(con, box, "Introduction:", "1. First Level  2. Second Level");
  section(con, box, "Chapters:", "3. First Chapter");
  section(con, box, "Options:", "6. Back to Main Menu");
  menuborder(con, box);

  // Text that is no number leaves 0, and stays unread for whatever comes next.
  Choice choice = 0;
  con.readnumber(choice);
  return choice;
}

bool continueat(Console& con, const Release& release, Choice choice) {
  switch (choice) {
  case 1: firstlevel(con, release); return true;
  case 2: secondlevel(con, release); return true;
  case 3: firstchapter(con, release); return true;
  default: return false;
  }
}

} // namespace kitsora
