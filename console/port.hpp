// The port of the console to the platform it is built for: its buffers, its
// line ends, how it reads the keyboard, writes the screen, clears it and
// ends the program. Every port offers the same few calls:
//
//   Port(int in, int out);            the keyboard's and the screen's handles
//   void print(std::string_view);     text for the screen, buffered
//   void flush();                     everything printed reaches the screen
//   void clear();                     the screen clear, after what was printed
//   std::string_view read();          the next typed bytes; empty once the input has ended
//   [[noreturn]] void quit();         ends the program with status 0, once flushed
#pragma once

#if defined(KITSORA_DOS)
#include "console/dos/port.hpp"
#elif defined(_WIN32)
#include "console/windows/port.hpp"
#else
#include "console/posix/port.hpp"
#endif
