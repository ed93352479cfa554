// Hard use of the built game: huge lines, endless redraws, a screen that
// has gone away, and bytes no keyboard would send.
#include "tests/transcript.hpp"

namespace kitsora::test {
namespace {

// However many zeros are joined, the token's value stays 0, which no menu offers.
const std::string block(65536, '0');
constexpr long hundredmegabytes = 1600; // blocks of 64 KiB

// What the game needs at most beyond a short play, in kilobytes: growth
// with the input would show as tens of megabytes.
constexpr long headroom = 4096;

// The baseline is measured on the same build, so whatever memory the build itself costs is in both
// figures.
long shortplaypeak() {
  return play("3\n").peakkilobytes;
}

TEST(Robust, AHundredMegabyteLineIsOneTokenReadInBoundedMemory) {
  const long baseline = shortplaypeak();
  struct Case {
    const char* where;
    std::string head;
    std::string chunk;
    std::string tail;
    Expected shown;
  };
  // No chunk holds a line end, so its 1600 copies form one token, and a token split in two would
  // show as an extra title. At the Continue Menu digits are consumed as 0 and lead back to the
  // title; letters are no number, stay in the input and are read again by the title, hence its
  // second drawing.
  const Case cases[] = {
      {"digits at the title screen", "", block, "\n3\n",
       Expected() << title() << title() << goodbye},
      {"letters at the title screen", "", std::string(65536, 'k'), " 3\n",
       Expected() << title() << title() << goodbye},
      {"digits at the Continue Menu", "2\n", block, "\n3\n",
       Expected() << title() << continuemenu() << title() << goodbye},
      {"letters at the Continue Menu, taken back by the title", "2\n", std::string(65536, 'k'),
       "\n3\n", Expected() << title() << continuemenu() << title() << title() << goodbye},
      {"a line at a story screen", "1\n", std::string(65536, 'x'), "\n",
       Expected() << title() << clear << "Game Plot:\n"
                  << Expected().lines(5, 63) << "\n"
                  << presstocontinue << clear << Expected().lines(7, 63) << "\n"
                  << presstocontinue << goodbye},
  };
  for (const Case& c : cases) {
    const Outcome r = runrepeated("kitsora-simulator", c.head, c.chunk, hundredmegabytes, c.tail);
    EXPECT_TRUE(matches(r.output, c.shown)) << c.where;
    // Keeping the line in memory would add about 102400 kilobytes, far beyond the headroom.
    EXPECT_LT(r.peakkilobytes, baseline + headroom) << c.where;
    EXPECT_EQ(r.status, 0) << c.where;
  }
}

TEST(Robust, AMillionRedrawsOfTheTitleScreen) {
  const long baseline = shortplaypeak();
  const Outcome r =
      runrepeated("kitsora-simulator", "", "x\n", 1'000'000, "3\n", Output::discarded);
  // One title comes before the first key and one after each x. The discarded output is counted but
  // not stored.
  EXPECT_EQ(r.outputsize, static_cast<long long>(title().size()) * 1'000'001 +
                              static_cast<long long>(goodbye.size()));
  EXPECT_LT(r.peakkilobytes, baseline + headroom);
  EXPECT_EQ(r.status, 0);
}

TEST(Robust, AScreenThatIsGoneDoesNotStopTheGame) {
  // The play runs through to a win, so the screens of both levels and the chapter are all written
  // to the missing output.
  const std::string keys =
      "1\n" + times(4, "\n") + winfirst + winsecond + chapterkeys("1\n", 2, "1\n");
  // Closed means no standard output from the start; hung up means a pipe without a reader, where
  // writes fail. With no output to compare, the exit status is the whole check.
  for (Output output : {Output::closed, Output::hungup}) {
    const Outcome r = run("kitsora-simulator", keys, output);
    EXPECT_EQ(r.status, 0);
  }
  EXPECT_EQ(run("farewell", "\n", Output::hungup).status, 0);
}

TEST(Robust, ControlCharactersAndHighBytesAreJustPartsOfATokenAndCRLFPlaysAsLF) {
  // The length 17 keeps the leading NUL. Three odd tokens each redraw the title, making four with
  // the first; the bare CRLF adds none. The CRLF after 1 counts as one line end, or a second story
  // screen would follow.
  const Outcome r = play(std::string("\0\n\x01\x1b[2J\x7f\n\xff\xfe\n\r\n1\r\n", 17));
  EXPECT_TRUE(matches(r.output, Expected() << times(4, title()) << clear << "Game Plot:\n"
                                           << Expected().lines(5, 63) << "\n"
                                           << presstocontinue << goodbye));
}

} // namespace
} // namespace kitsora::test
