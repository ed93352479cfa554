// The Continue Menu: a level select that starts a stage afresh.
#include "console/shapes.hpp"
#include "game/stages.hpp"

namespace kitsora {

Continued continuemenu(Console& con, const Release& release) {
  con.clearit();
  con.print(menuborder);
  con.print(blankboxline);
  con.print("| Continue Menu:                                                     |\n");
  con.print(blankboxline);
  con.print(boxdivider);
  con.print("| Introduction:                                                      |\n");
  con.print(blankboxline);
  con.print("| 1. First Level  2. Second Level                                    |\n");
  con.print(blankboxline);
  con.print(boxdivider);
  con.print("| Chapters:                                                          |\n");
  con.print(blankboxline);
  con.print("| 3. First Chapter                                                   |\n");
  con.print(blankboxline);
  con.print(boxdivider);
  con.print("| Options:                                                           |\n");
  con.print(blankboxline);
  con.print("| 6. Back to Main Menu                                               |\n");
  con.print(blankboxline);
  con.print(menuborder);

  // Text that is no number leaves 0 and stays unread for the title screen.
  Choice choice = 0;
  con.readnumber(choice);
  switch (choice) {
  case 1: firstlevel(con, release); return Continued::played;
  case 2: secondlevel(con, release); return Continued::played;
  case 3: firstchapter(con, release); return Continued::played;
  default: return Continued::backtotitle; // 6, Back to Main Menu, and all else
  }
}

} // namespace kitsora
