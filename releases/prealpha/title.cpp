// The title screen of the Pre-Alpha releases that have one.
#include "game/banner.hpp"
#include "releases/prealpha/levels.hpp"
#include "releases/prealpha/screens.hpp"

namespace kitsora::prealpha {

template <class Int> bool title(Console& con, const Release& release) {
  Int choice = 0;
  con.clearit();
  unboxedbanner(con);
  con.print(" \n");
  con.print(playgame);
  con.print(exitgame);
  if (release.blankbelowmenu) {
    con.print(" \n");
  }
  // The version line stands on the title screen, below the menu.
  con.version();
  readentry(con, choice);
  if (choice == 1) {
    return true;
  }
  if (choice == 3 && release.goal == Goal::secondlevel) {
    con.clearit();
    secondlevel<Int>(con);
    return false;
  }
  con.signoff();
  return false;
}

template bool title<std::int16_t>(Console& con, const Release& release);
template bool title<std::int32_t>(Console& con, const Release& release);

} // namespace kitsora::prealpha
