// Chapter One as a script: scenes of beats, two of them ending in a question
// whose answer picks the beats that follow. The words are kept once; how they
// are broken into lines is up to whoever plays them (see lines.hpp), so a
// release with a narrower text column can tell the same scenes again.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kitsora::chapter {

enum class Layout : std::uint8_t {
  flowing, // words joined by single blanks; broken into lines when played
  asis,    // printed exactly as written, line ends included
};

// One speech or one piece of narration, shown until the player presses
// Enter. A speech starts with its speaker ("Kitsora: ", "You: ", "Cashier: ",
// "Worker: "); narration is wrapped in parentheses.
struct Beat {
  std::string_view text;
  Layout layout = Layout::flowing;
};

// The beats that answer a question, and what is printed just before them.
struct Branch {
  std::int16_t answer; // the answer that picks this branch
  std::string_view lead;
  std::span<const Beat> beats;
};

// A question beat: its lines end with the numbered options, and the answer
// is typed instead of a plain Enter. The last branch is taken for every
// answer that no earlier branch names.
struct Question {
  std::string_view asked;
  std::span<const Branch> branches;

  const Branch& pick(std::int16_t answer) const {
    for (const Branch& branch : branches.first(branches.size() - 1)) {
      if (branch.answer == answer) {
        return branch;
      }
    }
    return branches.back();
  }
};

// A scene: its beats, then its question if it has one.
struct Scene {
  std::string_view name;
  std::span<const Beat> beats;
  const Question* question = nullptr;
};

// Chapter One is told in lines of at most this many characters.
inline constexpr std::size_t columns = 76;

// The scenes of Chapter One, in order.
extern const std::span<const Scene> scenes;
inline constexpr std::size_t scenecount = 14;

// The pieces of the first scene, for retelling it with another question.
extern const std::span<const Beat> firstwords;
extern const std::span<const Beat> knewit;
extern const std::span<const Beat> didntknow;

// The first question as it was asked in a 63-column chapter, with a blank
// on the line before each reply.
extern const Question narrowintelligence;

// How a release tells the chapter: the first scenes of the script, in a
// column of its own width.
struct Telling {
  std::string_view heading; // printed above the rule, on the cleared screen
  std::size_t scenes;       // how many scenes are told, from the first
  std::size_t columns;
  const Question* firstquestion = nullptr; // when asked otherwise than in the script
  // The wait that takes the rest of the line which started the chapter
  // comes after the first beat, instead of before it.
  bool waitsafterfirstbeat = false;
};

} // namespace kitsora::chapter
