// Chapter One: the player and the Kitsora talk their way out of the forest.
#include "console/shapes.hpp"
#include "game/chapter/player.hpp"
#include "game/stages.hpp"

namespace kitsora {

void firstchapter(Console& con, const Release& release) {
  // The only clear of the chapter: from here on the text scrolls.
  con.clearit();
  con.print("Press Enter to go through dialogue.\n");
  con.print(rule);
  // Takes the line end of the choice that started the chapter.
  con.awaitenter();
  chapter::play(con, chapter::scenes, chapter::columns);
  chapterend(con, release);
}

} // namespace kitsora
