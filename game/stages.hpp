// The stages of a play, each handing over to the next as its last act. When
// a stage returns, the game is over.
#pragma once

#include "console/console.hpp"
#include "game/release.hpp"

namespace kitsora {

void prelude(Console& con, const Release& release);
void firstlevel(Console& con, const Release& release);
void secondlevel(Console& con, const Release& release);
void firstchapter(Console& con, const Release& release);
void chapterend(Console& con, const Release& release);

// What the player picked on the Continue Menu.
enum class Continued : std::uint8_t { backtotitle, played };
[[nodiscard]] Continued continuemenu(Console& con, const Release& release);

// The title screen's boxes, as drawn before the player picks from them.
void drawtitle(Console& con);

} // namespace kitsora
