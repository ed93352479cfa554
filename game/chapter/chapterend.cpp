// The end of the chapter, left on the screen when the game is over.
#include "game/page.hpp"
#include "game/stages.hpp"

namespace kitsora {

void chapterend(Console& con, const Release& release) {
  con.clearit();
  con.print(release.end.thanks);
  con.print(release.end.unfortunately);
  con.print(release.end.staytuned);
  con.print(page);
  con.print(release.end.afterpage);
  con.version();
}

} // namespace kitsora
