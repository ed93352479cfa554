// Kitsora Simulator Pre-Alpha 3.1: the title screen leads straight into the
// charm encounter, without the story.
#include "releases/prealpha/levels.hpp"

using namespace kitsora;

namespace {

constexpr prealpha::Release pa31{
    .version = "\n(Kitsora Simulator Pre-Alpha 3.1 by Mossgrove on Github.) \n \n",
};

} // namespace

int main() {
  Console con{pa31.version};
  // The rest of the title's line is left for the level's first read.
  if (prealpha::title<std::int16_t>(con, pa31)) {
    prealpha::firstlevel<std::int16_t>(con, pa31);
  }
  return 0;
}
