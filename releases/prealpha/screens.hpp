// The screen elements and the reads that both Pre-Alpha levels share.
#pragma once

#include "console/console.hpp"
#include "console/shapes.hpp"

#include <string_view>
#include <type_traits>

namespace kitsora::prealpha {

// The short rule holds a line with one blank after it; the plain one does not.
inline constexpr std::string_view shortrule = "_____________________________\n \n";
inline constexpr std::string_view plainshortrule = "_____________________________\n";
inline constexpr std::string_view eventprefix = "Current event: ";

// Reads a number into `value`. Text that is not a number leaves `value` as
// it was and is dropped with the rest of its line, so that the next read
// waits for new input. Such text is an entry all the same, even when the
// input ends right after it: the caller acts on it, and only the next read
// meets the end.
template <class Int> void readentry(Console& con, Int& value) {
  if (!con.readnumber(value)) {
    con.dropline();
  }
}

// Changes a counter as the release's integers do: in the unsigned type of
// the same width, so that a counter without a limit wraps instead of
// overflowing.
template <class Int> void add(Int& counter, int by) {
  using Bits = std::make_unsigned_t<Int>;
  counter = static_cast<Int>(static_cast<Bits>(static_cast<Bits>(counter) + static_cast<Bits>(by)));
}

// The encounter header: the short rule, the event prefix and the Kitsora
// that has appeared.
void encounterheader(Console& con);

// Shows the loss and asks for a new attempt; true when the player answers 1.
// Text keeps the answer it had. Any answer but 1 ends the game with the
// version line.
template <class Int> bool restartprompt(Console& con, std::string_view loss, Int& answer) {
  con.clearit();
  con.print(shortrule);
  con.print(loss);
  con.print(shortrule);
  restartquestion(con);
  readentry(con, answer);
  if (answer == 1) {
    return true;
  }
  con.signoff();
  return false;
}

} // namespace kitsora::prealpha
