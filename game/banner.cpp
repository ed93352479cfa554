#include "game/banner.hpp"

namespace kitsora {

namespace {

void rows(Console& con, std::span<const std::string_view> word) {
  for (std::string_view row : word) {
    con.print(row);
    con.print("\n");
  }
  // A row of the letters' width with only blanks in it.
  con.print("                                                        \n");
}

} // namespace

void unboxedbanner(Console& con) {
  rows(con, kitsoraletters);
  rows(con, simulatorletters);
}

} // namespace kitsora
