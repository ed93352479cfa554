// The title screen, the Continue Menu and the prologue, played through the
// built game.
#include "tests/transcript.hpp"

namespace kitsora::test {
namespace {

TEST(Title, ExitGameLeavesTheVersionLineOnACleanScreen) {
  const Outcome r = play("3\n");
  EXPECT_TRUE(matches(r.output, Expected() << title() << goodbye));
  EXPECT_EQ(r.status, 0);
}

TEST(Title, ChoicesTheMenuDoesNotOfferDrawItAgainAndEmptyLinesDoNothing) {
  // The first title plus one redraw each for abc, 0, -1, 4 and 65540 makes six; the empty line and
  // the blank one are skipped without a redraw. 65540 is 65536 + 4, so it is refused even if only
  // its low 16 bits count.
  const Outcome r = play("abc\n0\n-1\n4\n\n  \n65540\n3\n");
  EXPECT_TRUE(matches(r.output, Expected() << times(6, title()) << goodbye));
}

TEST(Title, AThousandRedrawsStillLeadToThePrologue) {
  // One title at the start and one after each 9 gives 1001. The keys stop after the 1, so only the
  // first story screen follows.
  const Outcome r = play(times(1000, "9\n") + "1\n");
  EXPECT_TRUE(matches(r.output, Expected() << times(1001, title()) << clear << "Game Plot:\n"
                                           << Expected().story(63) << goodbye));
}

TEST(Title, PlayGameShowsTheFirstStoryScreenAtOnceWhateverFollowsOnTheLine) {
  // Each of these counts as 1: 65537 is 65536 + 1, and a sign, trailing letters or a carriage
  // return do not matter. What is left on the line, such as the 3 in "1 3", must neither dismiss
  // the story screen nor act as a choice.
  for (const char* line : {"1\n", "1abc\n", "65537\n", "1 3\n", "1 2\n", "+1\r\n"}) {
    const Outcome r = play(line);
    EXPECT_TRUE(matches(r.output, Expected() << title() << clear << "Game Plot:\n"
                                             << Expected().lines(5, 63) << "\n"
                                             << presstocontinue << goodbye))
        << "typed " << line;
  }
}

TEST(Prologue, FourEnterPressesLeadToTheFirstLevelAndTypedTextIsDiscarded) {
  // After the 1, each of the next four lines dismisses one story screen, whatever it holds, so the
  // first 4 is swallowed as an Enter and only the last 4 reaches the level.
  const Outcome r = play("1\n\n4\nhello there\n\n4\n");
  EXPECT_TRUE(matches(r.output, Expected() << title() << prologue() << wildkitsora
                                           << truststats(100, 100, 5, 0) << goodbye));
}

TEST(Prologue, ThreeEnterPressesLeaveTheLastScreenWaiting) {
  // With one Enter too few, the clear that prologue() adds after storyscreens() must not appear.
  const Outcome r = play("1\n\n\n\n");
  EXPECT_TRUE(matches(r.output, Expected() << title() << storyscreens() << goodbye));
}

TEST(ContinueMenu, OptionsItDoesNotOfferShowTheTitleAgain) {
  // Six trips, answered by 6, 4, 5, 0, -1 and 7. The empty line before the 7 is skipped by the
  // menu, so it adds no title of its own.
  const Outcome r = play("2\n6\n2\n4\n2\n5\n2\n0\n2\n-1\n2\n\n7\n3\n");
  EXPECT_TRUE(
      matches(r.output, Expected() << times(6, title() + continuemenu()) << title() << goodbye));
}

TEST(ContinueMenu, TextThatIsNoNumberIsTakenAgainByTheTitleScreen) {
  // abc costs two titles: one on leaving the menu, and one when the title screen reads the same
  // word and refuses it.
  EXPECT_TRUE(matches(play("2\nabc\n3\n").output,
                      Expected() << title() << continuemenu() << title() << title() << goodbye));
  // Only the word abc is used up by that refusal, so the 1 behind it on the same line then starts
  // the game.
  EXPECT_TRUE(matches(play("2\nabc 1\n").output, Expected() << title() << continuemenu() << title()
                                                            << title() << clear << "Game Plot:\n"
                                                            << Expected().lines(5, 63) << "\n"
                                                            << presstocontinue << goodbye));
}

TEST(ContinueMenu, FirstLevelStartsWithoutTheStory) {
  const Outcome r = play("2\n1\n4\n");
  EXPECT_TRUE(matches(r.output, Expected() << title() << continuemenu() << wildkitsora
                                           << truststats(100, 100, 5, 0) << goodbye));
}

TEST(ContinueMenu, SecondLevelTakesTheRestOfTheLineAsItsFirstChoice) {
  // The 3 left behind the menu's 2 is played as a kiss, which takes the first stat from 100 to 90
  // before the 4 is read.
  const Outcome r = play("2\n2 3\n4\n");
  EXPECT_TRUE(matches(r.output, Expected() << title() << continuemenu() << gainedtrust
                                           << friendstats(100, 0) << message(kissed)
                                           << friendstats(90, 0) << goodbye));
}

TEST(ContinueMenu, FirstChapterShowsItsFirstBeatWithoutAnotherEnter) {
  const Outcome r = play("2\n3\n");
  EXPECT_TRUE(matches(r.output, Expected() << title() << continuemenu() << dialogue
                                           << Expected().story(76) << goodbye));
}

TEST(ContinueMenu, AThousandTripsThereAndBack) {
  const Outcome r = play(times(1000, "2\n6\n") + "3\n");
  EXPECT_TRUE(
      matches(r.output, Expected() << times(1000, title() + continuemenu()) << title() << goodbye));
}

// Wherever the keyboard runs dry, the game ends as Exit Game ends it.
TEST(EndOfInput, EndsTheGameWithTheVersionLineWhereverItComes) {
  struct Case {
    const char* where;
    std::string input;
    // Holds the screens up to the point where input ends, without the closing line, which the loop
    // below appends for every case.
    Expected before;
  };
  const Case cases[] = {
      {"title screen", "", Expected() << title()},
      {"title screen, half a line", "   ", Expected() << title()},
      {"Continue Menu", "2\n", Expected() << title() << continuemenu()},
      {"first level", "2\n1\n",
       Expected() << title() << continuemenu() << wildkitsora << truststats(100, 100, 5, 0)},
      {"restart prompt", "2\n1\n" + times(10, "1\n"),
       [] {
         // Built in a lambda because the screens come from a loop: nine bites take health from 100
         // down to 10, each followed by the stats.
         Expected e;
         e << title() << continuemenu() << wildkitsora << truststats(100, 100, 5, 0);
         for (int health = 90; health > 0; health -= 10) {
           e << message(bitten) << truststats(100, health, 5, 0);
         }
         // The tenth bite leaves no health, so the restart prompt takes the place of the stats.
         return e << message(bitten) << restartprompt(blackedout);
       }()},
      {"second level", "2\n2\n",
       Expected() << title() << continuemenu() << gainedtrust << friendstats(100, 0)},
      {"chapter question", "2\n3\n\n\n",
       Expected() << title() << continuemenu() << dialogue << Expected().story(76) << intelligence},
  };
  for (const Case& c : cases) {
    const Outcome r = play(c.input);
    EXPECT_TRUE(matches(r.output, Expected() << c.before << goodbye)) << c.where;
    EXPECT_EQ(r.status, 0) << c.where;
  }
}

} // namespace
} // namespace kitsora::test
