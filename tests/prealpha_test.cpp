// The Pre-Alpha releases 3.2 (16- and 32-bit), 3.1, 2.5 and 2.1, played
// through the built programs.
#include "tests/prealpha_screens.hpp"
#include "tests/transcript.hpp"

#include <cstdio>
#include <set>
#include <string>

namespace kitsora::test::prealpha {
namespace {

// A release as the player meets it: the keys that lead into its first level
// and what they show, up to the encounter header.
struct Program {
  std::string name;
  std::string version;
  Menu menu;
  std::string open;
  Expected opened;
};

Program pa32build(const std::string& name) {
  // The prologue takes the rest of the title's line, then four Enter presses.
  return {name, v32, Menu::feed, "1\n\n\n\n\n", Expected() << title(v32) << prologue() << header};
}
const Program pa32 = pa32build("kitsora-simulator-pa32");
const Program pa32win = pa32build("kitsora-simulator-pa32-win");
const Program pa31{"kitsora-simulator-pa31", v31, Menu::feed, "1\n",
                   Expected() << title(v31) << header};
const Program pa25{"kitsora-simulator-pa25", v25, Menu::tryfeed, "1\n",
                   Expected() << title(v25, true) << header};
const Program pa21{"kitsora-simulator-pa21", v21, Menu::compact, "", Expected() << header};

// What its opening keys show, to be followed by more.
Expected opened(const Program& p) {
  return p.opened;
}

std::string stats(const Program& p, Charm c = {}) {
  return charmstats(p.menu, c);
}

// A transcript from a program's start.
struct Case {
  const Program* program;
  std::string keys; // fed from the very start
  Expected shown;
};

// Pre-Alpha 3.2 is built with 32-bit integers for Windows and with 16-bit
// ones for DOS and the web; Linux has both. A case of a program the
// platform lacks is passed over, and said so; a test that passed over
// every case is reported skipped, not passed.
class PreAlpha : public testing::Test {
protected:
  void check(const Case& c) {
    if (!built(c.program->name)) {
      passedover.insert(c.program->name);
      return;
    }
    ++played;
    const Outcome r = run(c.program->name, c.keys);
    EXPECT_TRUE(matches(r.output, c.shown)) << c.program->name << " typed " << c.keys;
    EXPECT_EQ(r.status, 0) << c.program->name << " typed " << c.keys;
  }

  void TearDown() override {
    std::string names;
    for (const std::string& name : passedover) {
      names += " " + name;
    }
    if (played == 0 && !passedover.empty()) {
      GTEST_SKIP() << "not built for this platform:" << names;
    }
    if (!passedover.empty()) {
      std::printf("passed over, not built for this platform:%s\n", names.c_str());
    }
  }

private:
  int played = 0;
  std::set<std::string> passedover;
};

// Ten bites, or ten rocks, from the start values; the message of the last
// one is cleared at once by the restart prompt.
Expected tenbites(const Program& p) {
  Expected e;
  e << stats(p);
  for (int health = 90; health > 0; health -= 10) {
    e << event(bitten) << stats(p, {.health = health});
  }
  return e << event(bitten) << restartprompt(blackedout);
}

Expected tenrocks(const Program& p) {
  Expected e;
  e << stats(p);
  for (int health = 90; health > 0; health -= 10) {
    e << event(rock) << stats(p, {.kitsorahealth = health});
  }
  return e << event(rock) << restartprompt(fainted);
}

// The second level as the unlisted title choice 3 opens it.
Expected secondopened(const Program& p) {
  return Expected() << title(p.version) << clear << opening << friendstats(0);
}

Expected tenkisses() {
  Expected e;
  for (int health = 90; health > 0; health -= 10) {
    e << say(kissed) << friendstats(0, health);
  }
  return e << say(kissed) << restartprompt(blackedout);
}

// Five berries and five pets win the first level; the second is won as in
// Beta 1.4.2 (winsecond): three pets and four hugs, 30, 50, 70, 90, 110.
const std::string charmed = times(5, "3\n") + times(5, "1\n");

Expected wonsecond(const Program& p) {
  Expected e;
  e << clear << opening << friendstats(0);
  for (int friendship = 10; friendship <= 30; friendship += 10) {
    e << say(enjoyed) << friendstats(friendship);
  }
  for (int friendship = 50; friendship <= 90; friendship += 20) {
    e << say(hugged) << friendstats(friendship);
  }
  return e << say(hugged) << demoend(p.version);
}

TEST_F(PreAlpha, AWinningPlayLeadsFromTheTitleThroughBothLevelsToTheDemoEnd) {
  for (const Program* p : {&pa32, &pa32win, &pa31}) {
    Expected e = opened(*p);
    e << stats(*p);
    for (int berries = 4; berries >= 0; --berries) {
      e << event(fed) << stats(*p, {.charm = (5 - berries) * 10, .berries = berries});
    }
    for (int charm = 60; charm <= 90; charm += 10) {
      e << event(petted) << stats(*p, {.charm = charm, .berries = 0});
    }
    // The winning pet's message is cleared at once.
    e << event(petted) << wonsecond(*p);
    check({p, p->open + charmed + winsecond + "1\n", e});
  }
}

TEST_F(PreAlpha, ABerryAtCharmNinetyWinsTooAndAHugFromEightyEndsTheDemo) {
  Expected e = opened(pa31);
  e << stats(pa31);
  for (int berries = 4; berries >= 2; --berries) {
    e << event(fed) << stats(pa31, {.charm = (5 - berries) * 10, .berries = berries});
  }
  for (int charm = 40; charm <= 90; charm += 10) {
    e << event(petted) << stats(pa31, {.charm = charm, .berries = 2});
  }
  e << event(fed) << clear << opening << friendstats(0);
  for (int friendship = 10; friendship <= 70; friendship += 10) {
    e << say(enjoyed) << friendstats(friendship);
  }
  e << say(enjoyed) << say(movedaway) << friendstats(80) << say(hugged) << demoend(v31);
  check({&pa31, "1\n3\n3\n3\n" + times(6, "1\n") + "3\n" + times(8, "1\n") + "2\nbye\n", e});
}

TEST_F(PreAlpha, TitleChoicesOtherThanOneAndThreeEndTheGameAndPreAlpha25EndsOnThreeToo) {
  std::vector<Case> cases;
  for (const Program* p : {&pa32, &pa32win, &pa31, &pa25}) {
    for (const char* keys : {"2\n", "0\n", "4\n", "5\n", "-1\n", "abc\n", "-x\n", "", "abc"}) {
      cases.push_back(
          {p, keys, Expected() << title(p->version, p == &pa25) << goodbye(p->version)});
    }
  }
  cases.push_back({&pa25, "3\n", Expected() << title(v25, true) << goodbye(v25)});
  for (const Case& c : cases) {
    check(c);
  }
}

TEST_F(PreAlpha, TheUnlistedThreeStartsTheSecondLevelOnACleanScreen) {
  for (const Program* p : {&pa32, &pa32win, &pa31}) {
    check({p, "3\n4\n", secondopened(*p) << goodbye(p->version)});
    check({p, "3\n" + winsecond + "7\n", Expected() << title(p->version) << wonsecond(*p)});
  }
}

TEST_F(PreAlpha, ThePrologueTakesTheRestOfTheTitleLineButPreAlpha31And25LeaveItToTheLevel) {
  for (const Program* p : {&pa32, &pa32win}) {
    check({p, "1 3\n\n\n\n\n4\n", opened(*p) << stats(*p) << goodbye(v32)});
  }
  check({&pa31, "1 3\n4\n",
         opened(pa31) << stats(pa31) << event(fed) << stats(pa31, {.charm = 10, .berries = 4})
                      << goodbye(v31)});
  check({&pa25, "1 3\n4\n",
         opened(pa25) << stats(pa25) << event(fed) << stats(pa25, {.charm = 5, .berries = 4})
                      << goodbye(v25)});
}

TEST_F(PreAlpha, SixtyFiveThousandFiveHundredThirtySevenIsOneOnlyWithSixteenBitIntegers) {
  check({&pa32, "65537\n\n\n\n\n65539\n4\n",
         opened(pa32) << stats(pa32) << event(fed) << stats(pa32, {.charm = 10, .berries = 4})
                      << goodbye(v32)});
  check({&pa32win, "65537\n", Expected() << title(v32) << goodbye(v32)});
  check({&pa32win, pa32win.open + "65539\n4\n",
         opened(pa32win) << stats(pa32win) << event(invalid) << stats(pa32win) << goodbye(v32)});
  check({&pa32, "3\n65537\n4\n",
         secondopened(pa32) << say(enjoyed) << friendstats(10) << goodbye(v32)});
  check({&pa32win, "3\n65537\n4\n", secondopened(pa32win) << friendstats(0) << goodbye(v32)});
}

// 32-bit numbers wrap modulo 2^32 as 16-bit ones wrap modulo 2^16: 2^32 + 1
// is 1, 2^31 is -2^31, which no menu offers.
TEST_F(PreAlpha, NumbersPastTwoToTheThirtyOneWrapInTheWindowsConsoleBuild) {
  check({&pa32win, "4294967297\n\n\n\n\n4294967299\n4\n",
         opened(pa32win) << stats(pa32win) << event(fed)
                         << stats(pa32win, {.charm = 10, .berries = 4}) << goodbye(v32)});
  check({&pa32win, "2147483648\n", Expected() << title(v32) << goodbye(v32)});
  check(
      {&pa32win, "3\n2147483649\n4294967297\n4\n",
       secondopened(pa32win) << friendstats(0) << say(enjoyed) << friendstats(10) << goodbye(v32)});
}

// 150 digits, longer than any input buffer of the DOS programs: still one
// number, 1, a pet that the Kitsora bites.
TEST_F(PreAlpha, AnOverLongNumberIsReadWholeAsOneNumber) {
  for (const Program* p : {&pa32, &pa32win, &pa31, &pa25, &pa21}) {
    check({p, p->open + std::string(149, '0') + "1\n4\n",
           opened(*p) << stats(*p) << event(bitten) << stats(*p, {.health = 90})
                      << goodbye(p->version)});
  }
}

TEST_F(PreAlpha, ChoicesTheFirstLevelDoesNotOfferCostNothingInEveryRelease) {
  for (const Program* p : {&pa32, &pa32win, &pa31, &pa25, &pa21}) {
    Expected e = opened(*p);
    e << stats(*p);
    for (int i = 0; i < 4; ++i) {
      e << event(invalid) << stats(*p);
    }
    check({p, p->open + "0\n5\n-1\n\n  \n65536\n4\n", e << goodbye(p->version)});
  }
}

TEST_F(PreAlpha, BerriesRaiseCharmByTheirWorthUntilNoneAreLeftAndPetsBiteBelowTwentyFive) {
  const std::pair<const Program*, int> berryworths[] = {{&pa31, 10}, {&pa25, 5}, {&pa21, 5}};
  for (const auto& [p, worth] : berryworths) {
    Expected e = opened(*p);
    e << stats(*p) << event(bitten) << stats(*p, {.health = 90});
    for (int berries = 4; berries >= 0; --berries) {
      e << event(fed)
        << stats(*p, {.charm = (5 - berries) * worth, .health = 90, .berries = berries});
    }
    e << event(noberries) << stats(*p, {.charm = 5 * worth, .health = 90, .berries = 0});
    check({p, p->open + "1\n" + times(6, "3\n") + "4\n", e << goodbye(p->version)});
  }
}

TEST_F(PreAlpha, PreAlpha25HoldsCharmAtOneHundredAndARockStillSetsItToZero) {
  Expected e = opened(pa25);
  e << stats(pa25);
  for (int berries = 4; berries >= 0; --berries) {
    e << event(fed) << stats(pa25, {.charm = (5 - berries) * 5, .berries = berries});
  }
  for (int charm = 35; charm <= 95; charm += 10) {
    e << event(petted) << stats(pa25, {.charm = charm, .berries = 0});
  }
  // 105 and 110 are shown as 100, and the level goes on.
  e << event(petted) << stats(pa25, {.charm = 100, .berries = 0}) << event(petted)
    << stats(pa25, {.charm = 100, .berries = 0}) << event(noberries)
    << stats(pa25, {.charm = 100, .berries = 0}) << event(rock)
    << stats(pa25, {.charm = 0, .kitsorahealth = 90, .berries = 0});
  check({&pa25, "1\n" + times(5, "3\n") + times(9, "1\n") + "3\n2\n4\n", e << goodbye(v25)});
}

TEST_F(PreAlpha, PreAlpha21PetsAddOneAndCharmGoesPastOneHundred) {
  Expected e = opened(pa21);
  e << stats(pa21);
  for (int berries = 4; berries >= 0; --berries) {
    e << event(fed) << stats(pa21, {.charm = (5 - berries) * 5, .berries = berries});
  }
  for (int charm = 26; charm <= 105; ++charm) {
    e << event(petted) << stats(pa21, {.charm = charm, .berries = 0});
  }
  check({&pa21, times(5, "3\n") + times(80, "1\n") + "4\n", e << goodbye(v21)});
}

TEST_F(PreAlpha, PreAlpha21CharmWrapsPast32767AndThenPetsBite) {
  std::string shown = header + stats(pa21);
  for (int berries = 4; berries >= 0; --berries) {
    shown += event(fed) + stats(pa21, {.charm = (5 - berries) * 5, .berries = berries});
  }
  for (int charm = 26; charm <= 32767; ++charm) {
    shown += event(petted) + stats(pa21, {.charm = charm, .berries = 0});
  }
  shown += event(petted) + stats(pa21, {.charm = -32768, .berries = 0}) + event(bitten) +
           stats(pa21, {.charm = -32768, .health = 90, .berries = 0}) + goodbye(v21);
  const Outcome r = runrepeated(pa21.name, times(5, "3\n"), "1\n", 32767 - 25 + 2, "4\n");
  EXPECT_TRUE(matches(r.output, Expected() << shown));
  EXPECT_EQ(r.status, 0);
}

TEST_F(PreAlpha, RestartPromptsOfTheFirstLevelTakeOneTwoOrTextAfterAnEarlierRestartToo) {
  std::vector<Case> cases;
  for (const Program* p : {&pa32win, &pa31}) {
    const std::string rocks = p->open + times(10, "2\n") + "1\n";
    const auto rocked = [p] { return opened(*p) << tenrocks(*p) << header; };
    const std::string bites = times(10, "1\n");
    cases.push_back(
        {p, p->open + bites + "2\n", opened(*p) << tenbites(*p) << goodbye(p->version)});
    cases.push_back(
        {p, p->open + bites + "abc\n", opened(*p) << tenbites(*p) << goodbye(p->version)});
    cases.push_back({p, rocks + bites + "1\n4\n",
                     rocked() << tenbites(*p) << header << stats(*p) << goodbye(p->version)});
    // The first level's answer starts again at 0 with every attempt.
    cases.push_back({p, rocks + bites + "abc\n", rocked() << tenbites(*p) << goodbye(p->version)});
    cases.push_back({p, rocks + bites + "2\n", rocked() << tenbites(*p) << goodbye(p->version)});
  }
  // Pre-Alpha 2.1 tells only once that the Kitsora has appeared.
  cases.push_back({&pa21, times(10, "2\n") + "1\n" + times(10, "1\n") + "1\n4\n",
                   opened(pa21) << tenrocks(pa21) << clear << tenbites(pa21) << clear << stats(pa21)
                                << goodbye(v21)});
  cases.push_back(
      {&pa21, times(10, "1\n") + "7\n", opened(pa21) << tenbites(pa21) << goodbye(v21)});
  for (const Case& c : cases) {
    check(c);
  }
}

TEST_F(PreAlpha, TheSecondLevelsRestartAnswerIsKeptSoTextRestartsAgainAfterAOne) {
  const std::string kisses = times(10, "3\n");
  for (const Program* p : {&pa32, &pa32win, &pa31}) {
    const std::string v = p->version;
    const auto again = [p] {
      return secondopened(*p) << tenkisses() << clear << opening << friendstats(0);
    };
    check({p, "3\n" + kisses + "2\n", secondopened(*p) << tenkisses() << goodbye(v)});
    check({p, "3\n" + kisses + "abc\n", secondopened(*p) << tenkisses() << goodbye(v)});
    check({p, "3\n" + kisses + "1\n" + kisses + "2\n", again() << tenkisses() << goodbye(v)});
    check({p, "3\n" + kisses + "1\n" + kisses + "1\n4\n",
           again() << tenkisses() << clear << opening << friendstats(0) << goodbye(v)});
    check({p, "3\n" + kisses + "1\n" + kisses + "abc\n4\n",
           again() << tenkisses() << clear << opening << friendstats(0) << goodbye(v)});
    // A word typed last, with no line end after it, restarts all the same;
    // only the read after it meets the end of the input.
    check({p, "3\n" + kisses + "1\n" + kisses + "abc",
           again() << tenkisses() << clear << opening << friendstats(0) << goodbye(v)});
  }
}

TEST_F(PreAlpha, TextAtTheActionReadIsDroppedWithItsLineAndRepeatsTheLastAction) {
  // At an attempt's start the choice is 0, which the first level refuses.
  for (const Program* q : {&pa31, &pa32win}) {
    check({q, q->open + "abc\n3\nxyz\n-q\n4\n",
           opened(*q) << stats(*q) << event(invalid) << stats(*q) << event(fed)
                      << stats(*q, {.charm = 10, .berries = 4}) << event(fed)
                      << stats(*q, {.charm = 20, .berries = 3}) << event(fed)
                      << stats(*q, {.charm = 30, .berries = 2}) << goodbye(q->version)});
  }
  const Program& p = pa31;
  // The text after 3 stops the next read; the 1 behind it goes with its line.
  check({&p, "1\n3abc 1\n4\n",
         opened(p) << stats(p) << event(fed) << stats(p, {.charm = 10, .berries = 4}) << event(fed)
                   << stats(p, {.charm = 20, .berries = 3}) << goodbye(v31)});
  // A restart sets the choice back to 0 as well.
  check({&pa21, times(10, "1\n") + "1\nabc\n4\n",
         opened(pa21) << tenbites(pa21) << clear << stats(pa21) << event(invalid) << stats(pa21)
                      << goodbye(v21)});
  // A word typed last, with no line end after it, is still an entry: the
  // berry is thrown once more before the input's end ends the game.
  for (const Program* q : {&pa32, &pa32win, &pa31, &pa25, &pa21}) {
    const int worth = q == &pa25 || q == &pa21 ? 5 : 10;
    check({q, q->open + "3\nabc",
           opened(*q) << stats(*q) << event(fed) << stats(*q, {.charm = worth, .berries = 4})
                      << event(fed) << stats(*q, {.charm = 2 * worth, .berries = 3})
                      << goodbye(q->version)});
  }
  // The second level does nothing for the 0 it starts with.
  for (const Program* q : {&pa32, &pa32win}) {
    check({q, "3\nabc\n1\nabc\n4\n",
           secondopened(*q) << friendstats(0) << say(enjoyed) << friendstats(10) << say(enjoyed)
                            << friendstats(20) << goodbye(v32)});
  }
}

TEST_F(PreAlpha, TheSecondLevelIgnoresOtherChoicesAndCountsPetsHugsAndKisses) {
  const Program& p = pa31;
  check({&p, "3\n5\n0\n-1\n1\n1\n2\n1\n2\n4\n",
         secondopened(p) << friendstats(0) << friendstats(0) << friendstats(0) << say(enjoyed)
                         << friendstats(10) << say(enjoyed) << friendstats(20) << say(avoided)
                         << friendstats(20) << say(enjoyed) << friendstats(30) << say(hugged)
                         << friendstats(50) << goodbye(v31)});
  // The eighth pet counts, but the refusal stays on the screen; a kiss
  // brings the pets back.
  Expected e = secondopened(p);
  for (int friendship = 10; friendship <= 70; friendship += 10) {
    e << say(enjoyed) << friendstats(friendship);
  }
  e << say(enjoyed) << say(movedaway) << friendstats(80) << say(movedaway) << friendstats(80)
    << say(kissed) << friendstats(80, 90) << say(enjoyed) << friendstats(90, 90);
  check({&p, "3\n" + times(9, "1\n") + "3\n1\n4\n", e << goodbye(v31)});
}

TEST_F(PreAlpha, TheDemoEndWaitsForOneEntryOfAnyKind) {
  for (const Program* p : {&pa32, &pa32win}) {
    for (const char* entry : {"1\n", "7\n", "word\n", "\n\n-\n", "1 4\n"}) {
      check({p, std::string("3\n") + winsecond + entry + "4\n",
             Expected() << title(v32) << wonsecond(*p)});
    }
  }
}

TEST_F(PreAlpha, TheEndOfInputEndsTheGameWithTheVersionLine) {
  const Case cases[] = {
      {&pa32, "1\n\n",
       Expected() << title(v32) << clear << "Game Plot:\n"
                  << Expected().lines(5, 63) << "\n"
                  << presstocontinue << clear << Expected().lines(7, 63) << "\n"
                  << presstocontinue << goodbye(v32)},
      {&pa21, "", opened(pa21) << stats(pa21) << goodbye(v21)},
      {&pa21, "3",
       opened(pa21) << stats(pa21) << event(fed) << stats(pa21, {.charm = 5, .berries = 4})
                    << goodbye(v21)},
      // The last word, with no line end, is the choice 0 the level starts with.
      {&pa25, "1\nab",
       opened(pa25) << stats(pa25) << event(invalid) << stats(pa25) << goodbye(v25)},
      {&pa31, "1\n" + times(10, "1\n"), opened(pa31) << tenbites(pa31) << goodbye(v31)},
      {&pa32win, "3\n1\n",
       secondopened(pa32win) << say(enjoyed) << friendstats(10) << goodbye(v32)},
      {&pa32, "3\n" + times(10, "3\n"), secondopened(pa32) << tenkisses() << goodbye(v32)},
      {&pa31, "3\n" + winsecond, Expected() << title(v31) << wonsecond(pa31) << goodbye(v31)},
  };
  for (const Case& c : cases) {
    check(c);
  }
}

} // namespace
} // namespace kitsora::test::prealpha
