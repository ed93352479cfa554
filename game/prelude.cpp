// The prologue: four story screens, then the first level.
#include "game/prologue/story.hpp"
#include "game/stages.hpp"

namespace kitsora {

void prelude(Console& con, const Release& release) {
  prologue::tell(con);
  firstlevel(con, release);
}

} // namespace kitsora
