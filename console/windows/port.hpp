// The console on Windows: the C library's standard handles in binary mode,
// with the line ends a Windows console program writes, and the screen
// cleared by the command interpreter.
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
  Output<16384, LineEnd::crlf> output;
  char input[4096];
};

} // namespace kitsora
