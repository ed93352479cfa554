// The second level, the friendship encounter, started from the Continue
// Menu.
#include "tests/transcript.hpp"

namespace kitsora::test {
namespace {

// The first 2 picks Continue on the title, the second picks Second Level in the menu.
const std::string opensecond = "2\n2\n";
// Stops before the first stats panel, which each test adds itself along with what follows.
Expected opened() {
  return Expected() << title() << continuemenu() << gainedtrust;
}

// The hug at 0 is refused and costs nothing. Three pets at 10 each reach 30, where the same choice
// is accepted and adds 20, giving 50.
TEST(SecondLevel, HugsAreAvoidedUntilFriendshipThirty) {
  const Outcome r = play(opensecond + "2\n1\n1\n1\n2\n4\n");
  EXPECT_TRUE(
      matches(r.output, opened() << friendstats(100, 0) << message(avoided) << friendstats(100, 0)
                                 << message(enjoyed) << friendstats(100, 10) << message(enjoyed)
                                 << friendstats(100, 20) << message(enjoyed) << friendstats(100, 30)
                                 << message(hugged) << friendstats(100, 50) << goodbye));
}

// Nine pets are sent but friendship stops at 80: the eighth still adds its 10, the ninth adds
// nothing. The kiss costs 10 health, leaves friendship alone and lets the next pet count again.
TEST(SecondLevel, TheEighthPetCountsButLeavesTheRefusalAndAKissRestoresThePets) {
  const Outcome r = play(opensecond + times(9, "1\n") + "3\n1\n4\n");
  Expected e = opened() << friendstats(100, 0);
  // Ends at 70 because the eighth pet, which reaches 80, prints differently from the seven before
  // it.
  for (int friendship = 10; friendship <= 70; friendship += 10) {
    e << message(enjoyed) << friendstats(100, friendship);
  }
  // The eighth pet gives two messages with no panel between them; the second movedaway answers the
  // ninth pet.
  e << message(enjoyed) << message(movedaway) << friendstats(100, 80) << message(movedaway)
    << friendstats(100, 80) << message(kissed) << friendstats(90, 80);
  // The pet after the kiss reaches 90.
  e << message(enjoyed) << friendstats(90, 90) << goodbye;
  EXPECT_TRUE(matches(r.output, e));
}

// Eight pets make 80 and the hug's 20 makes exactly 100. No stats panel follows that hug: the
// dialogue screen comes straight after its message.
TEST(SecondLevel, FromEightyOneHugStartsTheChapterAtOnce) {
  const Outcome r = play(opensecond + times(8, "1\n") + "2\n");
  Expected e = opened() << friendstats(100, 0);
  for (int friendship = 10; friendship <= 70; friendship += 10) {
    e << message(enjoyed) << friendstats(100, friendship);
  }
  e << message(enjoyed) << message(movedaway) << friendstats(100, 80) << message(hugged) << dialogue
    << Expected().story(76) << goodbye;
  EXPECT_TRUE(matches(r.output, e));
}

// The keys in winsecond and the screens in wonsecond() describe the same play, so a change to one
// needs the matching change to the other.
TEST(SecondLevel, AHugPastOneHundredCountsTheSame) {
  const Outcome r = play(opensecond + winsecond);
  EXPECT_TRUE(matches(r.output, Expected() << title() << continuemenu() << wonsecond() << dialogue
                                           << Expected().story(76) << goodbye));
}

// The 4 given to times() is the number of bad answers sent, not the final 4 that exits; each one
// repeats the unchanged panel.
TEST(SecondLevel, InvalidChoicesCostNothing) {
  const Outcome r = play(opensecond + "0\n-1\n5\nabc\n4\n");
  EXPECT_TRUE(matches(r.output, opened() << friendstats(100, 0)
                                         << times(4, message(invalid) + friendstats(100, 0))
                                         << goodbye));
}

// Ten kisses from full health, the tenth going straight to the prompt.
Expected tenkisses() {
  Expected e;
  e << friendstats(100, 0);
  // Prints the nine panels from 90 down to 10. The tenth kiss brings health to 0, for which no
  // panel is shown.
  for (int health = 90; health > 0; health -= 10) {
    e << message(kissed) << friendstats(health, 0);
  }
  return e << message(kissed) << restartprompt(blackedout);
}

// The three pets before the kisses matter: had their count survived the restart, the refusal would
// come at the fifth new pet instead of the eighth, and friendship would start from 30 rather than
// 0.
TEST(SecondLevel, ARestartBringsBackFriendshipHealthAndAFullAllowance) {
  const Outcome r =
      play(opensecond + "1\n1\n1\n" + times(10, "3\n") + "1\n" + times(8, "1\n") + "4\n");
  Expected e = opened() << friendstats(100, 0) << message(enjoyed) << friendstats(100, 10)
                        << message(enjoyed) << friendstats(100, 20) << message(enjoyed)
                        << friendstats(100, 30);
  for (int health = 90; health > 0; health -= 10) {
    e << message(kissed) << friendstats(health, 30);
  }
  // A restart returns to the level's own opening, not to the title or the menu.
  e << message(kissed) << restartprompt(blackedout) << gainedtrust << friendstats(100, 0);
  for (int friendship = 10; friendship <= 70; friendship += 10) {
    e << message(enjoyed) << friendstats(100, friendship);
  }
  e << message(enjoyed) << message(movedaway) << friendstats(100, 80) << goodbye;
  EXPECT_TRUE(matches(r.output, e));
}

// Text ends the game here because no earlier 1 was given; the next test shows the other case.
TEST(SecondLevel, AnyRestartAnswerButOneEndsTheGame) {
  for (const char* answer : {"2\n", "0\n", "7\n", "abc\n"}) {
    const Outcome r = play(opensecond + times(10, "3\n") + answer);
    EXPECT_TRUE(matches(r.output, opened() << tenkisses() << goodbye)) << "answered " << answer;
  }
}

// The restart answer lives as long as the level: text at a later prompt
// keeps the 1 given before, restarts, and is then taken as an action.
TEST(SecondLevel, TextAtALaterRestartPromptKeepsTheEarlierYes) {
  const Outcome r = play(opensecond + times(10, "3\n") + "1\n" + times(10, "3\n") + "abc\n4\n");
  // The single abc accounts for both the second gainedtrust and the invalid message, which leaves
  // the 4 to exit.
  EXPECT_TRUE(matches(r.output, opened() << tenkisses() << gainedtrust << tenkisses() << gainedtrust
                                         << friendstats(100, 0) << message(invalid)
                                         << friendstats(100, 0) << goodbye));
}

TEST(SecondLevel, ExitEndsTheGame) {
  const Outcome r = play(opensecond + "4\n");
  EXPECT_TRUE(matches(r.output, opened() << friendstats(100, 0) << goodbye));
  // Matching output alone would not show that the program ended normally; a status of -1 means it
  // did not exit by itself.
  EXPECT_EQ(r.status, 0);
}

} // namespace
} // namespace kitsora::test
