// Chapter One, its end screen, and whole plays from the title screen to it.
#include "tests/transcript.hpp"

namespace kitsora::test {
namespace {

// The two answers typed in a play of the chapter, and what they bring.
struct Answers {
  std::string first;
  int replybeats;
  int replylines;
  std::string second;
  std::string workerreply;
};

// The chapter as shown, from its heading to the last beat. The first reply
// is `replylines` lines, after an empty line.
Expected chapter(int replylines, const std::string& workerreply) {
  Expected e;
  e << dialogue;
  e.story(76) << intelligence << "\n";
  e.lines(replylines, 76).story(76) << workerasks << workerreply;
  return e.story(76);
}

TEST(Chapter, AnswerOneThenOneTakesTheShortBranchAndTheWorkerSpeaksPlainly) {
  const Outcome r = play("2\n3\n" + chapterkeys("1\n", 2, "1\n"));
  EXPECT_TRUE(matches(r.output, Expected() << title() << continuemenu() << chapter(3, workerfine)
                                           << endscreen()));
  EXPECT_EQ(r.status, 0);
}

TEST(Chapter, AnswerTwoThenTwoTakesTheLongBranchAndTheFreeFabletPuff) {
  const Outcome r = play("2\n3\n" + chapterkeys("2\n", 3, "2\n"));
  EXPECT_TRUE(matches(r.output, Expected() << title() << continuemenu() << chapter(5, workerworried)
                                           << endscreen()));
}

TEST(Chapter, AnyOtherAnswerTakesTheLastBranch) {
  const Answers cases[] = {
      {"abc\n", 3, 5, "9\n", workerunsure},
      {"0\n", 3, 5, "0\n", workerunsure},
      {"-1\n", 3, 5, "xyz\n", workerunsure},
      // The rest of the answer's line is dropped, not read as later keys.
      {"1 2 3\n", 2, 3, "2 1\n", workerworried},
      // Empty lines at a question only keep it waiting.
      {"\n\n1\n", 2, 3, "\n65537\n", workerfine},
      {std::string(150, '1') + "\n", 3, 5, std::string(120, '2') + "\n", workerunsure},
  };
  for (const Answers& c : cases) {
    const Outcome r = play("2\n3\n" + chapterkeys(c.first, c.replybeats, c.second));
    EXPECT_TRUE(matches(r.output, Expected()
                                      << title() << continuemenu()
                                      << chapter(c.replylines, c.workerreply) << endscreen()))
        << "answered " << c.first << " and " << c.second;
  }
}

TEST(Chapter, TakesOneEnterPressPerBeatAndNoMore) {
  // One press fewer than the chapter's keys leaves the last beat waiting.
  std::string keys = chapterkeys("1\n", 2, "1\n");
  keys.pop_back();
  const Outcome r = play("2\n3\n" + keys);
  EXPECT_TRUE(matches(r.output, Expected() << title() << continuemenu() << chapter(3, workerfine)
                                           << goodbye));
}

TEST(WholeGame, FromTheTitleThroughEveryStageToTheEndScreen) {
  const Answers cases[] = {
      {"1\n", 2, 3, "1\n", workerfine},
      {"2\n", 3, 5, "2\n", workerworried},
  };
  for (const Answers& c : cases) {
    const std::string keys = "1\n" + times(4, "\n") + winfirst + winsecond +
                             chapterkeys(c.first, c.replybeats, c.second);
    const Outcome r = play(keys);
    const Expected e = Expected() << title() << prologue() << wonfirst() << wonsecond()
                                  << chapter(c.replylines, c.workerreply) << endscreen();
    EXPECT_TRUE(matches(r.output, e)) << "answered " << c.first << " and " << c.second;
    EXPECT_EQ(r.status, 0);
    // The game is over: keys after the end screen change nothing.
    EXPECT_EQ(play(keys + "1\n3\n").output, r.output);
  }
}

TEST(WholeGame, ALineEndedWithCarriageReturnsPlaysTheSame) {
  std::string keys = "1\n" + times(4, "\n") + winfirst + winsecond + chapterkeys("2\n", 3, "1\n");
  std::string crlf;
  for (char c : keys) {
    crlf += c == '\n' ? "\r\n" : std::string(1, c);
  }
  EXPECT_EQ(play(crlf).output, play(keys).output);
}

} // namespace
} // namespace kitsora::test
