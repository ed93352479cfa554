// Plays a script: each beat shown, then a wait for Enter; at a question, the
// player's answer picks the beats that follow.
#pragma once

#include "console/console.hpp"
#include "game/chapter/script.hpp"

namespace kitsora::chapter {

// Shows the beats one by one, `lead` printed before the first of them.
void play(Console& con, std::span<const Beat> beats, std::size_t width, std::string_view lead = {});

// Asks the question and plays the branch that the answer picks.
void ask(Console& con, const Question& question, std::size_t width);

void play(Console& con, std::span<const Scene> script, std::size_t width);

// Tells the chapter as a release tells it, from the line that started it to
// the wait after its last beat.
void tell(Console& con, const Telling& telling);

} // namespace kitsora::chapter
