// What a transcript should show: exact text, and stretches of story lines
// whose words are checked elsewhere, only their shape here.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kitsora::test {

class Expected {
public:
  Expected& operator<<(const std::string& text);
  Expected& operator<<(const Expected& more);
  // `count` lines of story, each at most `widest` characters; no clearing.
  Expected& lines(int count, std::size_t widest);
  // Any number of story lines (at least one), each at most `widest`.
  Expected& story(std::size_t widest);

  struct Piece {
    std::string text;
    int count; // exact text when 0, -1 for any number of lines
    std::size_t widest;
  };
  std::vector<Piece> pieces;
};

testing::AssertionResult matches(const std::string& actual, const Expected& expected);

} // namespace kitsora::test
