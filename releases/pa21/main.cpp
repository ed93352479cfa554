// Kitsora Simulator Pre-Alpha 2.1: the charm encounter alone, with no title
// screen and no end to the charm a Kitsora can gain.
#include "releases/prealpha/levels.hpp"

using namespace kitsora;

namespace {

constexpr prealpha::Release pa21{
    .version = "\n(Kitsora Simulator MS-DOS Pre-Alpha 2.1 by Mossgrove on Github.) \n \n",
    .berry = 5,
    .pet = 1,
    .goal = prealpha::Goal::none,
    .menu =
        {
            .question = "\nWhat will you do?:",
            .feed = "\n3. Try to feed her\n",
            .exit = "4. Exit game\n",
        },
    .headeronrestart = false,
};

} // namespace

int main() {
  Console con{pa21.version};
  prealpha::firstlevel<std::int16_t>(con, pa21);
  return 0;
}
