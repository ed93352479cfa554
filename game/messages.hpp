// Messages that more than one level shows.
#pragma once

#include <string_view>

namespace kitsora {

inline constexpr std::string_view invalidoption = "Please choose a valid option!\n";
inline constexpr std::string_view blackedout = "You lost all of your health, you blacked out!\n";

} // namespace kitsora
