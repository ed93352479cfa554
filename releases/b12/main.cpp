// Kitsora Simulator Beta 1.2: an unboxed title screen with its version line,
// a plain Continue Menu, and a chapter of five scenes.
#include "console/shapes.hpp"
#include "game/banner.hpp"
#include "game/stages.hpp"
#include "releases/betas.hpp"
#include "releases/playfromtitle.hpp"

using namespace kitsora;

namespace b12 {

void drawtitle(Console& con) {
  con.clearit();
  con.print("________________________________________________________________________________ \n");
  unboxedbanner(con);
  con.print(rule);
  con.print(tagline);
  con.print(playgame);
  con.print("2. Continue\n");
  // The blank after the last line end begins the line the version line ends.
  con.print("3. Exit Game \n ");
  con.version();
  con.print(rule);
}

Choice continuemenu(Console& con) {
  con.clearit();
  con.print(rule);
  con.print("Continue Menu:\n");
  con.print(rule);
  con.print("1. Continue at First Level (Game Intro)\n");
  con.print("2. Continue at Second Level (Game Intro)\n");
  con.print("3. Continue at First Chapter\n");
  con.print("4. Back to Main Menu \n");
  con.print(rule);
  Choice choice = 0;
  con.readnumber(choice);
  return choice;
}

} // namespace b12

int main() {
  Console con{beta12.version};
  playfromtitle(con, beta12,
                {.draw = b12::drawtitle, .continuemenu = b12::continuemenu, .back = 4});
  return 0;
}
