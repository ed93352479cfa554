// Kitsora Simulator Pre-Alpha 3.2: the title screen, the story, the charm
// and friendship encounters and the demo end. Built with 16-bit integers
// for MS-DOS and with 32-bit integers for the Windows console
// (KITSORA_INT_BITS).
#include "game/prologue/story.hpp"
#include "releases/prealpha/levels.hpp"

#include <cstdint>
#include <type_traits>

using namespace kitsora;

namespace {

static_assert(KITSORA_INT_BITS == 16 || KITSORA_INT_BITS == 32);
using Int = std::conditional_t<KITSORA_INT_BITS == 32, std::int32_t, std::int16_t>;

constexpr prealpha::Release pa32{
    .version = "\n(Kitsora Simulator Pre-Alpha 3.2 by Mossgrove on Github.) \n \n",
};

void prelude(Console& con) {
  prologue::tell(con);
  prealpha::firstlevel<Int>(con, pa32);
}

} // namespace

// Every ending returns 0.
int main() {
  Console con{pa32.version};
  if (prealpha::title<Int>(con, pa32)) {
    prelude(con);
  }
  return 0;
}
