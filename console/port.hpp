// The port of the console to the platform it is built for. The calls are
// the same everywhere and declared here once; each platform's port.hpp
// gives its PortShape (the handles, the buffer sizes and the line ends),
// and its port.cpp how it reads the keyboard, writes the screen, clears it
// and ends the program. Which port that is, the build says
// (KITSORA_PORT_HEADER, from the table of platforms in
// cmake/platforms.cmake, for every target that links the console).
#pragma once

#ifndef KITSORA_PORT_HEADER
#error "KITSORA_PORT_HEADER names the port's header; the console's build sets it"
#endif
#include KITSORA_PORT_HEADER

#include "console/output.hpp"

#include <cstddef>
#include <string_view>

namespace kitsora {

class Port {
public:
  // The keyboard's and the screen's handles.
  Port(int in, int out);
  // Text for the screen, buffered. Out of line: a print is a call, not a
  // copy of the buffering in every place that prints, which would not fit
  // the DOS segment.
  void print(std::string_view text);
  // Everything printed reaches the screen.
  void flush() { output.flush(*this); }
  // The screen clear, after what was printed.
  void clear();
  // The next typed bytes; empty once the input has ended. Everything printed
  // reaches the screen before the player is made to wait; bytes already at
  // hand need no wait, and no flush.
  std::string_view read();
  // Ends the program with status 0, once flushed.
  [[noreturn]] void quit();

  // Where the buffered output goes.
  void write(const char* data, std::size_t size);

private:
  PortShape::Handle in;
  PortShape::Handle out;
  bool inputended = false;   // the keyboard has nothing more to give
  bool outputbroken = false; // the screen takes no more: what is printed is dropped
  Output<PortShape::outputsize, PortShape::lineend> output;
  char input[PortShape::inputsize];
};

} // namespace kitsora
