/*
 * Prints an encounter's opening lines, leaving the screen clearing to the caller.
 */
#include "releases/prealpha/screens.hpp"

namespace kitsora::prealpha {

void encounterheader(Console& con) {
  con.print(shortrule);
  con.print(eventprefix);
  con.print("a Wild Kitsora has appeared!\n");
}

} // namespace kitsora::prealpha
