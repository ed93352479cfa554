// Chapter One: the player and the Kitsora talk their way out of the forest.
#include "console/shapes.hpp"
#include "game/chapter/player.hpp"
#include "game/stages.hpp"

namespace kitsora {

constexpr chapter::Telling chapterone{
    .heading = "Press Enter to go through dialogue.\n",
    .scenes = chapter::scenecount,
    .columns = chapter::columns,
};

void firstchapter(Console& con, const Release& release) {
  // The only clear of the chapter: from here on the text scrolls.
  con.clearit();
  con.print(release.chapter->heading);
  con.print(rule);
  chapter::tell(con, *release.chapter);
  chapterend(con, release);
}

} // namespace kitsora
