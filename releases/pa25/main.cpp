// Kitsora Simulator Pre-Alpha 2.5: the title screen and a charm encounter
// that cannot be won; berries are worth less and the charm stops at 100.
#include "releases/prealpha/levels.hpp"

using namespace kitsora;

namespace {

constexpr prealpha::Release pa25{
    .version = "\n(Kitsora Simulator Pre-Alpha 2.5 by Mossgrove on Github.) \n \n",
    .berry = 5,
    .goal = prealpha::Goal::cap,
    .menu = {.feed = "\n3. Try to feed her"},
    .blankbelowmenu = true,
};

} // namespace

int main() {
  Console con{pa25.version};
  if (prealpha::title<std::int16_t>(con, pa25)) {
    prealpha::firstlevel<std::int16_t>(con, pa25);
  }
  return 0;
}
