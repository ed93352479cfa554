// The shape of the story text: Chapter One's scenes, beats, speakers and
// lines, and the prologue's screens. The words themselves are the writer's;
// the transcripts check every fixed line around them.
#include "game/chapter/lines.hpp"
#include "game/chapter/script.hpp"
#include "game/prologue/story.hpp"
#include "releases/betas.hpp"

#include <gtest/gtest.h>

#include <map>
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

TEST(Script, FourteenScenesWithTheirBeatsAndSpeakers) {
  struct Shape {
    std::size_t beats; // without the replies to a question
    std::map<std::string, int> speakers;
  };
  const Shape shapes[] = {
      {3, {{"Kitsora", 2}, {"You", 1}}},
      {10, {{"Kitsora", 4}, {"You", 2}, {"narration", 4}}},
      {17, {{"Kitsora", 6}, {"You", 5}, {"narration", 6}}},
      {10, {{"Kitsora", 4}, {"You", 4}, {"narration", 2}}},
      {10, {{"You", 4}, {"Kitsora", 3}, {"narration", 3}}},
      {25, {{"narration", 11}, {"You", 10}, {"Kitsora", 4}}},
      {11, {{"narration", 5}, {"Kitsora", 3}, {"You", 3}}},
      {14, {{"Kitsora", 7}, {"You", 6}, {"narration", 1}}},
      {16, {{"Kitsora", 9}, {"You", 6}, {"narration", 1}}},
      {20, {{"narration", 8}, {"Kitsora", 7}, {"You", 5}}},
      {28, {{"You", 13}, {"narration", 10}, {"Kitsora", 3}, {"Cashier", 2}}},
      {18, {{"narration", 9}, {"You", 7}, {"Kitsora", 2}}},
      {1, {{"Worker", 1}}},
      {3, {{"narration", 2}, {"You", 1}}},
  };
  ASSERT_EQ(chapter::scenes.size(), std::size(shapes));
  for (std::size_t i = 0; i < std::size(shapes); ++i) {
    const chapter::Scene& scene = chapter::scenes[i];
    std::map<std::string, int> speakers;
    for (const Beat& beat : scene.beats) {
      ++speakers[speaker(beat)];
    }
    if (scene.question != nullptr) {
      ++speakers[speaker({scene.question->asked})];
    }
    EXPECT_EQ(scene.beats.size() + (scene.question != nullptr ? 1 : 0), shapes[i].beats)
        << scene.name;
    EXPECT_EQ(speakers, shapes[i].speakers) << scene.name;
  }
}

TEST(Script, TheFirstAnswerPicksAPathOf189Or190Beats) {
  const chapter::Question& first = *chapter::scenes[0].question;
  for (const auto& [answer, total] : {std::pair{1, 189}, {2, 190}, {0, 190}, {7, 190}}) {
    std::size_t beats = 0;
    for (const chapter::Scene& scene : chapter::scenes) {
      beats += scene.beats.size();
      if (scene.question != nullptr) {
        const chapter::Question& q = *scene.question;
        beats += 1 + q.pick(static_cast<std::int16_t>(&q == &first ? answer : 1)).beats.size();
      }
    }
    EXPECT_EQ(beats, static_cast<std::size_t>(total)) << "answer " << answer;
  }
}

TEST(Script, TheFirstQuestionsRepliesAreShapedAsTheKitsoraAndThePlayerSpeak) {
  auto shape = [](std::span<const Beat> beats) {
    std::vector<std::pair<std::string, std::size_t>> lines;
    for (const Beat& beat : beats) {
      lines.emplace_back(speaker(beat), linesof(beat, chapter::columns).size());
    }
    return lines;
  };
  using Shape = std::vector<std::pair<std::string, std::size_t>>;
  EXPECT_EQ(shape(chapter::knewit), (Shape{{"Kitsora", 2}, {"You", 1}}));
  EXPECT_TRUE(chapter::knewit[1].text.starts_with("You: ("));
  EXPECT_EQ(shape(chapter::didntknow), (Shape{{"Kitsora", 2}, {"Kitsora", 2}, {"You", 1}}));
  EXPECT_EQ(chapter::scenes[0].beats.data(), chapter::firstwords.data());
}

TEST(Script, EveryBeatIsOneSpeechOrNarrationInLinesThatFit) {
  int fourliners = 0;
  for (const chapter::Scene& scene : chapter::scenes) {
    for (const Beat& beat : allbeats(scene)) {
      const std::string who = speaker(beat);
      // The fixed lines are as they are; the worker's unsure reply has no speaker.
      EXPECT_TRUE(who != "?" || beat.layout == Layout::asis) << beat.text;
      const std::vector<std::string> lines = linesof(beat, chapter::columns);
      EXPECT_GE(lines.size(), 1u) << beat.text;
      EXPECT_LE(lines.size(), 4u) << beat.text;
      if (beat.layout == Layout::flowing) {
        fourliners += lines.size() == 4 ? 1 : 0;
        EXPECT_TRUE(lines.size() < 4 || (who == "Kitsora" && scene.name == "Why the Kitsora helps"))
            << beat.text;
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
  EXPECT_EQ(fourliners, 1);
}

// The older release with the narrower column tells scenes 1 to 5 again.
TEST(Script, TheFirstFiveScenesFitSixtyThreeColumns) {
  EXPECT_EQ(linesof(chapter::firstwords[0], 63).size(), 2u);
  std::vector<Beat> beats;
  for (const chapter::Scene& scene : chapter::scenes.first(5)) {
    const std::vector<Beat> more = allbeats(scene);
    beats.insert(beats.end(), more.begin(), more.end());
  }
  for (const Beat& beat : beats) {
    if (beat.layout == Layout::flowing) {
      const std::vector<std::string> lines = linesof(beat, 63);
      EXPECT_LE(lines.size(), 4u) << beat.text;
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 63u) << line;
      }
    }
  }
  const Beat& last = chapter::scenes[4].beats.back();
  EXPECT_EQ(speaker(last), "narration") << "scene 5 ends with the walk after the scent";
}

// Beta 1.2's chapter: scenes 1 to 5, its own first question, 63 columns.
TEST(Script, TheFiveSceneTellingHas52Or53BeatsInSixtyThreeColumns) {
  const chapter::Telling& told = firstfivescenes;
  const chapter::Question& question = *told.firstquestion;
  std::size_t later = 0;
  for (const chapter::Scene& scene : chapter::scenes.subspan(1, told.scenes - 1)) {
    EXPECT_EQ(scene.question, nullptr) << scene.name;
    later += scene.beats.size();
  }
  EXPECT_EQ(later, 47u);
  for (const auto& [answer, total] : {std::pair{1, 52u}, {2, 53u}, {9, 53u}}) {
    const std::size_t opening = chapter::firstwords.size() + 1;
    EXPECT_EQ(opening + question.pick(static_cast<std::int16_t>(answer)).beats.size() + later,
              total)
        << "answer " << answer;
  }
  EXPECT_EQ(question.branches[0].lead, "\n");
  EXPECT_EQ(question.branches[1].lead, " \n");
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
