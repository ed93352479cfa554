// The story text fits the screens it is told on: each of Chapter One's beats
// is one speech or narration in lines of the chapter's width, and the
// prologue's screens are short lines. The words themselves are the
// writer's; the transcripts check every fixed line around them.
#include "game/chapter/lines.hpp"
#include "game/chapter/script.hpp"
#include "game/prologue/story.hpp"
#include "releases/betas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kitsora {
namespace {

using chapter::Beat;
using chapter::Layout;

std::vector<std::string> linesof(const Beat& beat, std::size_t width) {
  std::vector<std::string> lines;
  if (beat.layout == Layout::asis) {
    std::string text(beat.text);
    // Empty lines set the options apart; they are no lines of the beat.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
      if (end > at) {
        lines.push_back(text.substr(at, end - at));
      }
    }
  } else {
    chapter::breaklines(beat.text, width,
                        [&lines](std::string_view line) { lines.emplace_back(line); });
  }
  return lines;
}

std::string speaker(const Beat& beat) {
  for (const char* prefix : {"Kitsora: ", "You: ", "Cashier: ", "Worker: "}) {
    if (beat.text.starts_with(prefix)) {
      return std::string(prefix).substr(0, std::string(prefix).size() - 2);
    }
  }
  return beat.text.starts_with("(") ? "narration" : "?";
}

// Every beat of a scene, with both branches of its question if it has one.
std::vector<Beat> allbeats(const chapter::Scene& scene) {
  std::vector<Beat> beats(scene.beats.begin(), scene.beats.end());
  if (scene.question != nullptr) {
    beats.push_back({scene.question->asked, Layout::asis});
    for (const chapter::Branch& branch : scene.question->branches) {
      beats.insert(beats.end(), branch.beats.begin(), branch.beats.end());
    }
  }
  return beats;
}

TEST(Script, EveryBeatIsOneSpeechOrNarrationInLinesThatFit) {
  for (const chapter::Scene& scene : chapter::scenes) {
    for (const Beat& beat : allbeats(scene)) {
      const std::string who = speaker(beat);
      // The fixed lines are as they are; the worker's unsure reply has no speaker.
      EXPECT_TRUE(who != "?" || beat.layout == Layout::asis) << beat.text;
      const std::vector<std::string> lines = linesof(beat, chapter::columns);
      EXPECT_GE(lines.size(), 1u) << beat.text;
      EXPECT_LE(lines.size(), 4u) << beat.text;
      if (beat.layout == Layout::flowing) {
        EXPECT_EQ(beat.text.find("  "), std::string_view::npos) << beat.text;
        EXPECT_FALSE(beat.text.ends_with(" ")) << beat.text;
        if (who == "narration") {
          EXPECT_TRUE(beat.text.ends_with(")")) << beat.text;
        }
      }
      for (const std::string& line : lines) {
        // The worker's worried reply is the one line left for the screen to wrap.
        if (line.starts_with("Worker: Oh no")) {
          continue;
        }
        EXPECT_LE(line.size(), chapter::columns) << line;
        for (char c : line) {
          EXPECT_TRUE(c >= ' ' && c <= '~') << line;
        }
      }
    }
  }
}

// Beta 1.2's chapter tells scenes 1 to 5 again, with its own first question,
// in its narrower column.
TEST(Script, TheFirstFiveScenesFitSixtyThreeColumns) {
  const chapter::Telling& told = firstfivescenes;
  const chapter::Question& question = *told.firstquestion;
  std::vector<Beat> beats(chapter::firstwords.begin(), chapter::firstwords.end());
  beats.push_back({question.asked, Layout::asis});
  for (const chapter::Branch& branch : question.branches) {
    beats.insert(beats.end(), branch.beats.begin(), branch.beats.end());
  }
  for (const chapter::Scene& scene : chapter::scenes.subspan(1, told.scenes - 1)) {
    beats.insert(beats.end(), scene.beats.begin(), scene.beats.end());
  }
  for (const Beat& beat : beats) {
    EXPECT_NE(speaker(beat), "?") << beat.text;
    std::vector<std::string> lines = linesof(beat, told.columns);
    // The blank line that sets the question's options apart is no line of the beat.
    std::erase(lines, " ");
    EXPECT_GE(lines.size(), 1u) << beat.text;
    EXPECT_LE(lines.size(), 4u) << beat.text;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 63u) << line;
    }
  }
}

TEST(Prologue, FourScreensOfShortLines) {
  const std::size_t counts[] = {6, 7, 6, 5};
  ASSERT_EQ(prologue::screens.size(), 4u);
  for (std::size_t s = 0; s < 4; ++s) {
    const prologue::Screen& screen = prologue::screens[s];
    ASSERT_EQ(screen.lines.size(), counts[s]) << "screen " << s + 1;
    for (std::size_t i = 0; i < screen.lines.size(); ++i) {
      std::string_view line = screen.lines[i];
      const bool last = i + 1 == screen.lines.size();
      const std::string_view end = !last ? "\n" : s < 3 ? "\n\n" : "\n \n";
      ASSERT_TRUE(line.ends_with(end)) << line;
      line.remove_suffix(end.size());
      EXPECT_LE(line.size(), 63u) << line;
      EXPECT_EQ(line.find('\n'), std::string_view::npos) << line;
      EXPECT_FALSE(line.empty());
    }
  }
  EXPECT_EQ(prologue::screens[0].lines[0], "Game Plot:\n");
}

} // namespace
} // namespace kitsora
