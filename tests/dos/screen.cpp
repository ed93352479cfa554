// SCREEN.COM, for the tests: writes what the DOS screen shows, the text of
// the 25 rows of 80 columns in video memory at B800:0000, one line per row
// without its trailing blanks.
#include "console/console.hpp"

#include <cstdint>

namespace {

char onscreen(std::uint16_t row, std::uint16_t column) {
  const std::uint32_t at = (row * 80u + column) * 2u;
  char c;
  asm volatile("movw $0xb800, %%ax\n\tmovw %%ax, %%fs\n\tmovb %%fs:(%1), %0"
               : "=q"(c)
               : "r"(at)
               : "ax");
  return c;
}

} // namespace

int main() {
  kitsora::Console con{{}, kitsora::AtEnd::carryon};
  for (std::uint16_t row = 0; row < 25; ++row) {
    char line[80];
    std::uint16_t length = 0;
    for (std::uint16_t column = 0; column < 80; ++column) {
      line[column] = onscreen(row, column);
      if (line[column] != ' ') {
        length = static_cast<std::uint16_t>(column + 1);
      }
    }
    con.print({line, length});
    con.print("\n");
  }
  return 0;
}
