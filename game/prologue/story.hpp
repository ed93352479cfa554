// The story that leads up to the first encounter, four screens of it.
#pragma once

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

} // namespace kitsora::prologue
