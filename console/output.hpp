// The text waiting to reach the screen, gathered so that a whole screen goes
// out in one write, with the line ends of the platform it runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
      if (!text.empty()) { // an empty view may have no data at all
        std::memcpy(data + length, text.data(), text.size());
      }
      length += text.size();
    } else {
      // A local count, which the stores into the buffer cannot change.
      std::size_t at = length;
      for (const char c : text) {
        if (Size - at < 2) {
          length = at;
          flush(screen);
          at = 0;
        }
        if (c == '\n') {
          data[at++] = '\r';
        }
        data[at++] = c;
      }
      length = at;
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
