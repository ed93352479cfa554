// The Continue Menu: a level select that starts a stage afresh.
#include "console/shapes.hpp"
#include "game/stages.hpp"

namespace kitsora {

Choice continuemenu(Console& con, Box box) {
  con.clearit();
  menuborder(con, box);
  blankboxline(con, box);
  boxline(con, "Continue Menu:", box);
  blankboxline(con, box);
  boxdivider(con, box);
  boxline(con, "Introduction:", box);
  blankboxline(con, box);
  boxline(con, "1. First Level  2. Second Level", box);
  blankboxline(con, box);
  boxdivider(con, box);
  boxline(con, "Chapters:", box);
  blankboxline(con, box);
  boxline(con, "3. First Chapter", box);
  blankboxline(con, box);
  boxdivider(con, box);
  boxline(con, "Options:", box);
  blankboxline(con, box);
  boxline(con, "6. Back to Main Menu", box);
  blankboxline(con, box);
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
