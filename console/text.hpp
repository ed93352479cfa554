// Cutting texts without std::string_view::substr: its bounds check throws,
// and would bring the C++ library's exceptions into programs that use none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace kitsora {

// The first `count` characters of `text`, or all of it when it is shorter.
constexpr std::string_view head(std::string_view text, std::size_t count) {
  return {text.data(), std::min(count, text.size())};
}

} // namespace kitsora
