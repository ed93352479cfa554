// The story screens, each waiting for Enter, on the way into a first level.
#include "game/prologue/story.hpp"

namespace kitsora::prologue {

void tell(Console& con) {
  con.clearit();
  // Takes the line end left after the title screen's choice.
  con.awaitenter();
  for (const Screen& screen : screens) {
    for (std::string_view line : screen.lines) {
      con.print(line);
    }
    con.print(screen.closing);
    con.awaitenter();
    con.clearit();
  }
}

} // namespace kitsora::prologue
