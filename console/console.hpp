// The console: the one place that talks to the keyboard and the screen.
//
// Output is gathered in a buffer and reaches the screen before the game would
// wait for a key, so the game plays the same at a terminal and through a pipe.
// Input is shared by all reads: whatever a read leaves on the typed line is
// taken by the next one. What differs between DOS, Windows and POSIX hosts
// lives in the port (console/port.hpp); the reads are the same everywhere.
#pragma once

#include "console/port.hpp"
#include "console/text.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace kitsora {

using Choice = std::int16_t;

// What the reads do once the keyboard has nothing more to give.
enum class AtEnd : std::uint8_t {
  endgame, // the game ends as Exit Game ends it: a cleared screen and the version line
  carryon, // the read gives up and the program goes on
};

class Console {
public:
  // `version` is the release's version line, printed by version() and when
  // the input ends the game.
  explicit Console(std::string_view version, AtEnd whenended = AtEnd::endgame, int in = 0,
                   int out = 1)
      : versionline(version), atend(whenended), port(in, out) {}
  ~Console() { port.flush(); }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void print(std::string_view text) { port.print(text); }
  // Prints `format` with its "%d" replaced by `value` in decimal.
  template <class Int> void print(std::string_view format, Int value);

  void clearit();
  void version();
  // How the game takes its leave: a cleared screen with the version line.
  void signoff();

  // Discards the rest of the current line, its line end included.
  void awaitenter();

  // Discards the rest of the current line, as awaitenter() does, but an
  // input that ends on that line is left for the next read to meet: what
  // was typed before the end still counts.
  void dropline();

  // Reads one blank-delimited token and converts its leading digits, with an
  // optional sign, modulo 2^N; a token without digits gives 0. Only the first
  // 99 characters of a token count. The blank after it stays unread.
  template <class Int = Choice> Int readchoice();

  // Reads a decimal number into `answer`, modulo 2^N. When no digit comes,
  // `answer` keeps its value, the text stays unread (a sign before it is
  // taken) and the result is false.
  template <class Int> bool readnumber(Int& answer);

private:
  static constexpr int end = -1;
  static constexpr std::size_t tokenlimit = 99;

  static bool isblank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }
  static bool isdigit(int c) { return c >= '0' && c <= '9'; }

  int peek() { return !unread.empty() || refill() ? static_cast<unsigned char>(unread[0]) : end; }
  void skip() { unread.remove_prefix(1); }
  // Takes the rest of the line, its line end included; false when the
  // input ends first.
  bool restofline();
  bool refill();
  // Skips blanks; at the end of input, false (when the game carries on).
  bool skipblanks();
  [[noreturn]] void endofinput();

  std::string_view versionline;
  AtEnd atend;
  bool inputended = false;
  std::string_view unread; // what the reads have not taken yet
  Port port;
};

// Numbers wrap as the release's integers do: the digits are gathered in the
// unsigned type of the same width, which wraps modulo 2^N, and then read as
// a two's complement value.
template <class Int> Int Console::readchoice() {
  using Bits = std::make_unsigned_t<Int>;
  if (!skipblanks()) {
    return 0;
  }
  Bits value = 0;
  bool negative = false;
  bool indigits = true;
  for (std::size_t taken = 0; peek() != end && !isblank(peek()); skip(), ++taken) {
    const int c = peek();
    if (taken >= tokenlimit) {
      continue; // the rest of an over-long token is read and dropped
    }
    if (taken == 0 && (c == '+' || c == '-')) {
      negative = c == '-';
    } else if (indigits && isdigit(c)) {
      value = static_cast<Bits>(value * 10u + static_cast<Bits>(c - '0'));
    } else {
      indigits = false;
    }
  }
  return static_cast<Int>(negative ? static_cast<Bits>(-value) : value);
}

template <class Int> bool Console::readnumber(Int& answer) {
  using Bits = std::make_unsigned_t<Int>;
  if (!skipblanks()) {
    return false;
  }
  bool negative = false;
  if (peek() == '+' || peek() == '-') {
    negative = peek() == '-';
    skip();
  }
  if (!isdigit(peek())) {
    return false;
  }
  Bits value = 0;
  for (; isdigit(peek()); skip()) {
    value = static_cast<Bits>(value * 10u + static_cast<Bits>(peek() - '0'));
  }
  answer = static_cast<Int>(negative ? static_cast<Bits>(-value) : value);
  return true;
}

template <class Int> void Console::print(std::string_view format, Int value) {
  const std::size_t at = format.find("%d");
  if (at == std::string_view::npos) {
    print(format);
    return;
  }
  char digits[24];
  char* last = digits + sizeof digits;
  char* first = last;
  using Bits = std::make_unsigned_t<Int>;
  Bits magnitude =
      value < 0 ? static_cast<Bits>(0u - static_cast<Bits>(value)) : static_cast<Bits>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10u);
    magnitude = static_cast<Bits>(magnitude / 10u);
  } while (magnitude != 0);
  if (value < 0) {
    *--first = '-';
  }
  print(head(format, at));
  print(std::string_view(first, static_cast<std::size_t>(last - first)));
  format.remove_prefix(at + 2);
  print(format);
}

} // namespace kitsora
