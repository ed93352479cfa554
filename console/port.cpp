// What every port does alike: the buffering of what is printed.
#include "console/port.hpp"

namespace kitsora {

void Port::print(std::string_view text) {
  output.put(text, *this);
}

} // namespace kitsora
