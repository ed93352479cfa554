// The stages of a play, each handing over to the next as its last act. When
// a stage returns, the game is over.
#pragma once

#include "console/console.hpp"
#include "console/shapes.hpp"
#include "game/release.hpp"

namespace kitsora {

void prelude(Console& con, const Release& release);
void firstlevel(Console& con, const Release& release);
void secondlevel(Console& con, const Release& release);
void firstchapter(Console& con, const Release& release);
void chapterend(Console& con, const Release& release);

// The level select in a box of the release's width; gives the choice, 0
// when no number was typed.
[[nodiscard]] Choice continuemenu(Console& con, Box box);
// Starts the stage that a Continue Menu choice names: 1, 2 or 3. False,
// with nothing started, for any other choice.
bool continueat(Console& con, const Release& release, Choice choice);

// The title screen's boxes, as drawn before the player picks from them.
void drawtitle(Console& con);

} // namespace kitsora
