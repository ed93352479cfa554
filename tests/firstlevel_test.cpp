// The first level, the trust encounter, started from the Continue Menu.
#include "tests/transcript.hpp"

namespace kitsora::test {
namespace {

// The keys that open the first level from the title screen.
const std::string openfirst = "2\n1\n";
// Each call builds a new value, so a test can go on appending to it without changing what another
// test expects. Without a trust stats screen at its end, it also fits a play that continues with
// any state.
Expected opened() {
  return Expected() << title() << continuemenu() << wildkitsora;
}

// The arguments of truststats run Kitsora's health, the player's health, berries, trust. Two
// berries bring trust to 20, where a pet still bites and costs 10 health; the third berry brings
// it to 30, and from there each pet adds 10.
TEST(FirstLevel, PettingBitesBelowTrustThirtyAndTenTurnsWin) {
  const Outcome r = play(openfirst + "3\n3\n1\n3\n" + times(7, "1\n") + "4\n");
  Expected e = opened();
  e << truststats(100, 100, 5, 0) << message(fed) << truststats(100, 100, 4, 10) << message(fed)
    << truststats(100, 100, 3, 20) << message(bitten) << truststats(100, 90, 3, 20) << message(fed)
    << truststats(100, 90, 2, 30);
  // Six of the seven pets show stats, 40 to 90. The seventh would make 100, which wins, so no
  // trust screen follows it and the final 4 is typed in the second level.
  for (int trust = 40; trust <= 90; trust += 10) {
    e << message(petted) << truststats(100, 90, 2, trust);
  }
  // The winning message is cleared at once for the second level.
  e << message(petted) << clear << gainedtrust << friendstats(100, 0) << goodbye;
  EXPECT_TRUE(matches(r.output, e));
}

// A berry is worth 10 like a pet, so 90 becomes 100 and the level is won by the other route. The 4
// then leaves the second level.
TEST(FirstLevel, FeedingAtTrustNinetyWinsToo) {
  const Outcome r = play(openfirst + toninety + "3\n4\n");
  EXPECT_TRUE(matches(r.output, Expected()
                                    << title() << continuemenu() << ninety() << message(fed)
                                    << clear << gainedtrust << friendstats(100, 0) << goodbye));
}

// The rock takes 10 from the Kitsora and all 90 of the trust, but leaves the two berries. The pet
// after it proves the reset: at trust 0 it bites, where at 90 it would have won.
TEST(FirstLevel, ARockAtTrustNinetyStartsTrustOverAndHurtsTheKitsora) {
  const Outcome r = play(openfirst + toninety + "2\n1\n4\n");
  EXPECT_TRUE(matches(r.output, Expected() << title() << continuemenu() << ninety() << message(rock)
                                           << truststats(90, 100, 2, 0) << message(bitten)
                                           << truststats(90, 90, 2, 0) << goodbye));
}

TEST(FirstLevel, ASixthBerryFindsNoneLeft) {
  const Outcome r = play(openfirst + times(6, "3\n") + "4\n");
  Expected e = opened();
  e << truststats(100, 100, 5, 0);
  // Trust follows from the berries thrown: with 4 left it is (5 - 4) * 10 = 10, with none left 50.
  // The sixth 3 changes neither number.
  for (int berries = 4; berries >= 0; --berries) {
    e << message(fed) << truststats(100, 100, berries, (5 - berries) * 10);
  }
  e << message(noberries) << truststats(100, 100, 0, 50) << goodbye;
  EXPECT_TRUE(matches(r.output, e));
}

TEST(FirstLevel, ChoicesItDoesNotOfferCostNothing) {
  // The berry comes first so that the stats differ from the start values, and a refused choice
  // that reset or repeated something would show. 65541 is 65536 + 5, so in 16 bits it is 5, which
  // is no option either.
  const Outcome r = play(openfirst + "3\n0\n5\n-1\nabc\n65541\n\n4\n");
  Expected e = opened();
  e << truststats(100, 100, 5, 0) << message(fed) << truststats(100, 100, 4, 10);
  // Five refusals for 0, 5, -1, abc and 65541. The empty line is skipped without a message, so it
  // must not be counted here.
  for (int i = 0; i < 5; ++i) {
    e << message(invalid) << truststats(100, 100, 4, 10);
  }
  EXPECT_TRUE(matches(r.output, e << goodbye));
}

TEST(FirstLevel, TwoChoicesOnOneLineMakeTwoTurns) {
  // The first read stops after the 1 and leaves the 3 on the line for the next turn, so the stats
  // between the two turns must appear as well.
  const Outcome r = play(openfirst + "1 3\n4\n");
  EXPECT_TRUE(matches(r.output, opened() << truststats(100, 100, 5, 0) << message(bitten)
                                         << truststats(100, 90, 5, 0) << message(fed)
                                         << truststats(100, 90, 4, 10) << goodbye));
}

TEST(FirstLevel, ExitOnTheFirstTurnEndsTheGame) {
  const Outcome r = play(openfirst + "4\n");
  EXPECT_TRUE(matches(r.output, opened() << truststats(100, 100, 5, 0) << goodbye));
  EXPECT_EQ(r.status, 0);
}

// Ten bites, or ten rocks, from the start values; the tenth goes straight
// to the restart prompt.
Expected tenbites() {
  Expected e;
  e << truststats(100, 100, 5, 0);
  // Shows the nine screens from 90 down to 10. The tenth bite brings health to 0 and gets no stats
  // screen, so its message is added after the loop.
  for (int health = 90; health > 0; health -= 10) {
    e << message(bitten) << truststats(100, health, 5, 0);
  }
  return e << message(bitten) << restartprompt(blackedout);
}

// Rocks lower the first number, the Kitsora's health, and end in the fainting message instead of
// the blackout. Trust is 0 from the start, so its reset cannot be seen here.
Expected tenrocks() {
  Expected e;
  e << truststats(100, 100, 5, 0);
  for (int health = 90; health > 0; health -= 10) {
    e << message(rock) << truststats(health, 100, 5, 0);
  }
  return e << message(rock) << restartprompt(fainted);
}

TEST(FirstLevel, ARestartBringsBackEveryStartValue) {
  // Two berries and a rock first, so that the restart has something to undo.
  const Outcome r = play(openfirst + "3\n3\n" + times(10, "1\n") + "1\n4\n");
  Expected e = opened();
  e << truststats(100, 100, 5, 0) << message(fed) << truststats(100, 100, 4, 10) << message(fed)
    << truststats(100, 100, 3, 20);
  // Trust stays at 20, below the 30 a pet needs, so all ten pets bite and the berries stay at 3
  // until the restart.
  for (int health = 90; health > 0; health -= 10) {
    e << message(bitten) << truststats(100, health, 3, 20);
  }
  e << message(bitten) << restartprompt(blackedout) << wildkitsora << truststats(100, 100, 5, 0)
    << goodbye;
  EXPECT_TRUE(matches(r.output, e));
}

// The second round is ten bites from full health, which matches only if the restart also restored
// the Kitsora's health. Both losses lead to the same prompt, and a 1 there returns to the
// encounter, not to the title.
TEST(FirstLevel, TenRocksFaintTheKitsoraAndTheRestartPromptOffersAnotherGo) {
  const Outcome r = play(openfirst + times(10, "2\n") + "1\n" + times(10, "1\n") + "1\n4\n");
  EXPECT_TRUE(matches(r.output, opened() << tenrocks() << wildkitsora << tenbites() << wildkitsora
                                         << truststats(100, 100, 5, 0) << goodbye));
}

TEST(FirstLevel, TheRestartAnswerIsANumberAndOnlyOneGivesAnotherGo) {
  // An empty `after` means that the goodbye screen follows the prompt directly.
  struct Answer {
    const char* typed;
    Expected after; // what follows the restart prompt
  };
  const Answer answers[] = {
      {"1\n", Expected() << wildkitsora << truststats(100, 100, 5, 0)},
      {"2\n", {}},
      {"0\n", {}},
      {"7\n", {}},
      {"abc\n", {}},
      {"-1\n", {}},
      // 65537 is 1 in 16 bits; the x after it is left for the level, whose
      // first choice it is, and no option.
      {"65537x\n", Expected() << wildkitsora << truststats(100, 100, 5, 0) << message(invalid)
                              << truststats(100, 100, 5, 0)},
  };
  for (const Answer& a : answers) {
    // Every answer gets a play of its own. No 4 is typed after it, so where the level restarts it
    // is the end of the input that brings up the goodbye screen.
    const Outcome r = play(openfirst + times(10, "1\n") + a.typed);
    EXPECT_TRUE(matches(r.output, opened() << tenbites() << a.after << goodbye))
        << "answered " << a.typed;
  }
}

} // namespace
} // namespace kitsora::test
