// The stages of the Pre-Alpha releases. Each is built for the width of the
// release's integers, std::int16_t or std::int32_t; each ends the game when
// it returns.
#pragma once

#include "console/console.hpp"
#include "releases/prealpha/release.hpp"

namespace kitsora::prealpha {

// The title screen and its choice; true when the player chose to play. The
// unlisted 3 starts the second level in the releases that have one, and
// every other choice ends the game.
template <class Int> [[nodiscard]] bool title(Console& con, const Release& release);

// The charm encounter, on a cleared screen.
template <class Int> void firstlevel(Console& con, const Release& release);

// The friendship encounter and the demo end screen; the caller has cleared
// the screen.
template <class Int> void secondlevel(Console& con);

} // namespace kitsora::prealpha
