// Kitsora Simulator Beta 1.4: the title screen of Beta 1.4.2, where every
// choice but Play Game and Continue ends the game, and a narrower Continue
// Menu that ends the program on a choice it does not offer.
#include "game/stages.hpp"
#include "releases/betas.hpp"
#include "releases/playfromtitle.hpp"

using namespace kitsora;

int main() {
  Console con{beta14.version};
  playfromtitle(con, beta14,
                {
                    .draw = drawtitle,
                    .continuemenu = [](Console& c) { return continuemenu(c, narrowbox); },
                    .back = 6,
                });
  return 0;
}
