// The text waiting to reach the screen, gathered so that a whole screen goes
// out in one write, with the line ends of the platform it runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kitsora {

enum class LineEnd : std::uint8_t {
  lf,   // as the game prints them
  crlf, // each "\n" goes out as "\r\n", as DOS and Windows text output has it
};

template <std::size_t Size, LineEnd ends> class Output {
public:
  // Adds `text`; `screen.write(data, size)` takes what no longer fits.
  template <class Screen> void put(std::string_view text, Screen& screen) {
    if constexpr (ends == LineEnd::lf) {
      if (text.size() > Size - length) {
        flush(screen);
        if (text.size() > Size) {
          screen.write(text.data(), text.size());
          return;
        }
      }
      for (const char c : text) {
        data[length++] = c;
      }
    } else {
      for (const char c : text) {
        if (Size - length < 2) {
          flush(screen);
        }
        if (c == '\n') {
          data[length++] = '\r';
        }
        data[length++] = c;
      }
    }
  }

  template <class Screen> void flush(Screen& screen) {
    if (length > 0) {
      screen.write(data, length);
      length = 0;
    }
  }

private:
  static_assert(Size >= 2, "a line end must fit");
  std::size_t length = 0;
  char data[Size];
};

} // namespace kitsora
