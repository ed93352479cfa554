// Breaking a beat's words into the lines that a text column holds.
#pragma once

#include "console/text.hpp"

#include <cstddef>
#include <string_view>

namespace kitsora::chapter {

// Calls `line` with each line of `words` in turn: as many words as fit in
// `width` characters, broken at the blanks between them. A word longer
// than the column stands on a line of its own.
template <class Line> void breaklines(std::string_view words, std::size_t width, Line&& line) {
  while (!words.empty()) {
    std::size_t end = words.size();
    if (end > width) {
      end = words.rfind(' ', width);
      if (end == std::string_view::npos || end == 0) {
        end = words.find(' ');
      }
    }
    const std::string_view shown = head(words, end);
    line(shown);
    words.remove_prefix(shown.size());
    while (!words.empty() && words.front() == ' ') {
      words.remove_prefix(1);
    }
  }
}

} // namespace kitsora::chapter
