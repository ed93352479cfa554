// The console in a web page or in Node, as a WebAssembly module: the screen
// and the keyboard are the functions its host hands the module
// (kitsoraWrite and kitsoraRead), and a read waits for the player's next
// line without blocking the page. The output is the Linux build's, byte for
// byte, so that the page's terminal shows what a Linux terminal would.
#pragma once

#include "console/output.hpp"

#include <cstddef>
#include <string_view>

namespace kitsora {

class Port {
public:
  // One keyboard and one screen: the host's.
  Port(int in, int out);
  void print(std::string_view text) { output.put(text, *this); }
  void flush() { output.flush(*this); }
  void clear();
  std::string_view read();
  [[noreturn]] void quit();

  // Where the buffered output goes.
  void write(const char* data, std::size_t size);

private:
  bool ended = false; // the host has said the input is over
  Output<16384, LineEnd::lf> output;
  char input[4096];
};

} // namespace kitsora
