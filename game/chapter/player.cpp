#include "game/chapter/player.hpp"

#include "game/chapter/lines.hpp"

namespace kitsora::chapter {

namespace {

void show(Console& con, const Beat& beat, std::size_t width) {
  if (beat.layout == Layout::asis) {
    con.print(beat.text);
    return;
  }
  breaklines(beat.text, width, [&con](std::string_view line) {
    con.print(line);
    con.print("\n");
  });
}

} // namespace

void play(Console& con, std::span<const Beat> beats, std::size_t width, std::string_view lead) {
  con.print(lead);
  for (const Beat& beat : beats) {
    show(con, beat, width);
    con.awaitenter();
  }
}

void ask(Console& con, const Question& question, std::size_t width) {
  con.print(question.asked);
  const Choice answer = con.readchoice();
  // The rest of the answer's line goes, so the reply follows at once.
  con.awaitenter();
  const Branch& branch = question.pick(answer);
  play(con, branch.beats, width, branch.lead);
}

void play(Console& con, std::span<const Scene> script, std::size_t width) {
  for (const Scene& scene : script) {
    play(con, scene.beats, width);
    if (scene.question != nullptr) {
      ask(con, *scene.question, width);
    }
  }
}

void tell(Console& con, const Telling& telling) {
  const Scene& opening = scenes.front();
  if (telling.waitsafterfirstbeat) {
    // The first beat, then the wait that takes the rest of the line which
    // started the chapter, before the beat's own wait.
    show(con, opening.beats.front(), telling.columns);
    con.awaitenter();
    con.awaitenter();
    play(con, opening.beats.subspan(1), telling.columns);
  } else {
    // Takes the line end of the choice that started the chapter.
    con.awaitenter();
    play(con, opening.beats, telling.columns);
  }
  ask(con, telling.firstquestion != nullptr ? *telling.firstquestion : *opening.question,
      telling.columns);
  play(con, scenes.subspan(1, telling.scenes - 1), telling.columns);
}

} // namespace kitsora::chapter
