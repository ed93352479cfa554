// The console on POSIX hosts: file descriptors, with the screen cleared by
// the terminal's own control sequence.
#pragma once

#include "console/output.hpp"

#include <cstddef>
#include <string_view>

namespace kitsora {

class Port {
public:
  Port(int in, int out);
  void print(std::string_view text) { output.put(text, *this); }
  void flush() { output.flush(*this); }
  void clear();
  std::string_view read();
  [[noreturn]] void quit();

  // Where the buffered output goes.
  void write(const char* data, std::size_t size);

private:
  int infd;
  int outfd;
  bool outputbroken = false;
  Output<65536, LineEnd::lf> output;
  char input[4096];
};

} // namespace kitsora
