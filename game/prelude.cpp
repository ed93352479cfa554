// The prologue: four story screens, then the first level.
#include "game/prologue/story.hpp"
#include "game/stages.hpp"

namespace kitsora {

void prelude(Console& con, const Release& release) {
  con.clearit();
  // Takes the line end left after the title screen's choice.
  con.awaitenter();
  for (const prologue::Screen& screen : prologue::screens) {
    for (std::string_view line : screen.lines) {
      con.print(line);
    }
    con.print(screen.closing);
    con.awaitenter();
    con.clearit();
  }
  firstlevel(con, release);
}

} // namespace kitsora
