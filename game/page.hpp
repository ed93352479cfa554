// The project page, where new releases are announced. Set when the game is
// built (KITSORA_PAGE_URL).
#pragma once

#include <string_view>

namespace kitsora {

inline constexpr std::string_view page = KITSORA_PAGE_URL;

} // namespace kitsora
