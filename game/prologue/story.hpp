// The story that leads up to the first encounter, four screens of it.
#pragma once

#include "console/console.hpp"

#include <span>
#include <string_view>

namespace kitsora::prologue {

// A story screen: its lines, line ends included, then the line that asks
// for Enter.
struct Screen {
  std::span<const std::string_view> lines;
  std::string_view closing;
};

extern const std::span<const Screen> screens;

// Tells the story from a cleared screen, taking the rest of the line that
// chose it; leaves the screen cleared for the level that follows.
void tell(Console& con);

} // namespace kitsora::prologue
