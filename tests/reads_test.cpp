// How typed text turns into choices and numbers, read straight from the
// console.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unistd.h>

namespace kitsora {
namespace {

// A console reading `typed` and writing into a pipe of its own; at the end
// of the typed text its reads give up instead of ending the program.
class Typed {
public:
  // The whole text goes into the pipe before anything reads it, so it must fit the pipe's buffer,
  // or write() would block for ever.
  explicit Typed(const std::string& typed) {
    int in[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(write(in[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    // With the only write end closed, a read past the last byte meets the end of input instead of
    // waiting for more.
    close(in[1]);
    input = in[0];
    con.emplace("version\n", AtEnd::carryon, input, out[1]);
  }
  ~Typed() {
    // The console goes first, while the descriptors it was given are still open.
    con.reset();
    close(input);
    close(out[0]);
    close(out[1]);
  }
  // What the console has printed, once it is done.
  std::string shown() {
    con.reset();
    // The loop below ends only when no write end is left open; the -1 keeps the destructor from
    // closing that number again. From here on con is empty and must not be used.
    close(out[1]);
    out[1] = -1;
    std::string all;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
      all.append(buffer, static_cast<std::size_t>(got));
    }
    return all;
  }
  std::optional<Console> con;

private:
  int input;
  int out[2];
};

TEST(Reads, ChoicesTakeTheLeadingDigitsOfEachTokenModulo65536) {
  struct Case {
    const char* token;
    Choice choice;
  };
  // Values wrap into 16 bits: 65538 - 65536 = 2, 32768 - 65536 = -32768, -32769 + 65536 = 32767.
  // One sign may lead; without a digit right after it the choice is 0, as for "+-1".
  const Case cases[] = {
      {"1", 1},          {"01", 1},           {"+1", 1},         {"1abc", 1},
      {"1.9", 1},        {"3abc", 3},         {"abc", 0},        {"+", 0},
      {"-x", 0},         {"+-1", 0},          {"-1", -1},        {"-3", -3},
      {"65537", 1},      {"65538", 2},        {"32768", -32768}, {"-32769", 32767},
      {"4294967297", 1}, {"\x01\x7f\xff", 0}, {"7\x80", 7},
  };
  std::string typed;
  for (const Case& c : cases) {
    typed += std::string(c.token) + "\n";
  }
  // All tokens share one console, so a read that left part of "1abc" behind would shift the
  // answers after it.
  Typed t(typed);
  for (const Case& c : cases) {
    EXPECT_EQ(t.con->readchoice(), c.choice) << "typed " << c.token;
  }
}

TEST(Reads, AnOverLongTokenCountsItsFirst99CharactersAndIsOneChoice) {
  // 98 zeros and the 7 fill the 99 characters. A counted nine would change the 7, and nines left
  // over as a token of their own would come before the 5.
  Typed t(std::string(98, '0') + "7" + std::string(51, '9') + " 5\n");
  EXPECT_EQ(t.con->readchoice(), 7);
  EXPECT_EQ(t.con->readchoice(), 5);
}

TEST(Reads, ANulByteIsJustACharacterOfItsToken) {
  // The explicit length carries the text past its NUL; the split literal keeps \0 and 2 from
  // joining into one octal escape.
  Typed t(std::string("4\0"
                      "2 8\n",
                      5));
  EXPECT_EQ(t.con->readchoice(), 4);
  EXPECT_EQ(t.con->readchoice(), 8);
}

TEST(Reads, EmptyLinesAndCarriageReturnsAreSkippedAndTheWaitEndsAtTheLineFeed) {
  Typed t("\r\n\r\n\t\v\f 12\r\n5 rest of the line\r\n7\n");
  // This read must leave the line end behind: had it taken it, the wait would swallow the line
  // with the 5.
  EXPECT_EQ(t.con->readchoice(), 12);
  t.con->awaitenter(); // takes the "\r\n" left after 12
  EXPECT_EQ(t.con->readchoice(), 5);
  t.con->awaitenter();
  EXPECT_EQ(t.con->readchoice(), 7);
}

TEST(Reads, NumbersWrapAsSixteenBitValues) {
  struct Case {
    const char* typed;
    std::int16_t number;
  };
  const Case cases[] = {
      {"65537", 1}, {"-1", -1}, {"+5", 5}, {"32768", -32768}, {"12abc", 12}, {"007", 7},
  };
  for (const Case& c : cases) {
    Typed t(std::string(c.typed) + "\n");
    // No case expects 42, so a read that stores nothing is noticed.
    std::int16_t number = 42;
    t.con->readnumber(number);
    EXPECT_EQ(number, c.number) << "typed " << c.typed;
  }
}

TEST(Reads, TextThatIsNoNumberIsLeftForTheNextRead) {
  Typed t("abc 5\n+-1\n");
  std::int16_t number = 42;
  // Asking for a number again would fail on the same abc; it takes readchoice() to get past it, as
  // 0.
  EXPECT_FALSE(t.con->readnumber(number));
  EXPECT_EQ(number, 42);
  EXPECT_EQ(t.con->readchoice(), 0); // abc
  EXPECT_EQ(t.con->readchoice(), 5);
  // Of "+-1" only the "+" goes; the next read finds -1.
  EXPECT_FALSE(t.con->readnumber(number));
  EXPECT_EQ(number, 42);
  EXPECT_TRUE(t.con->readnumber(number));
  EXPECT_EQ(number, -1);
}

TEST(Reads, ThirtyTwoBitNumbersWrapModulo2To32) {
  Typed t("65537 4294967297 2147483648 65537\n");
  // The width follows the variable's type: 65537 stays whole here, where 16 bits would make it 1.
  std::int32_t number = 0;
  t.con->readnumber(number);
  EXPECT_EQ(number, 65537);
  t.con->readnumber(number);
  EXPECT_EQ(number, 1);
  t.con->readnumber(number);
  EXPECT_EQ(number, INT32_MIN);
  EXPECT_EQ(t.con->readchoice<std::int32_t>(), 65537);
}

TEST(Reads, AtTheEndOfInputNothingIsReadAndNothingWaits) {
  Typed t("9");
  std::int16_t number = 42;
  EXPECT_EQ(t.con->readchoice(), 9);
  t.con->awaitenter();
  // The end of input gives the same 0 as a word without digits.
  EXPECT_EQ(t.con->readchoice(), 0);
  t.con->readnumber(number);
  EXPECT_EQ(number, 42);
}

TEST(Output, NumbersAreWrittenInPlainDecimal) {
  Typed t("");
  t.con->print("Health: %d\n", std::int16_t{100});
  t.con->print("%d|", std::int16_t{0});
  t.con->print("%d|", std::int16_t{-1});
  t.con->print("%d|", std::int16_t{-32768});
  t.con->print("%d|", std::int16_t{32767});
  t.con->print("%d|", INT32_MIN);
  t.con->clearit();
  t.con->version();
  EXPECT_EQ(t.shown(), "Health: 100\n0|-1|-32768|32767|-2147483648|\x1b[H\x1b[2Jversion\n");
}

} // namespace
} // namespace kitsora
