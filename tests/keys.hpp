// Keys a player types, shared by the transcripts and the table of programs.
#pragma once

#include <string>
#include <string_view>

namespace kitsora::test {

// `count` copies of `text`, one after another.
inline std::string times(int count, std::string_view text) {
  std::string all;
  for (int i = 0; i < count; ++i) {
    all += text;
  }
  return all;
}

// Chapter One of Beta 1.4.2 and 1.4 once its heading is up: Enter for the
// first beat and the question, the first answer, Enter for each of the
// `replybeats` beats of its reply and the 179 up to the worker's question,
// the second answer, and Enter for the reply and the three closing beats.
inline std::string chapterkeys(std::string_view first, int replybeats, std::string_view second) {
  return "\n\n" + std::string(first) + times(replybeats + 179, "\n") + std::string(second) +
         times(4, "\n");
}

// Scenes 1 to 5, as Beta 1.2 and 1.1 tell the chapter: Enter for the first
// beat and the question, the answer, and Enter for each of the `replybeats`
// beats of its reply and the 47 after it.
inline std::string firstfivescenekeys(std::string_view first, int replybeats) {
  return "\n\n" + std::string(first) + times(replybeats + 47, "\n");
}

} // namespace kitsora::test
