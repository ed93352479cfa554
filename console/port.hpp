// The port of the console to the platform it is built for: its buffers, its
// line ends, how it reads the keyboard, writes the screen, clears it and
// ends the program. Every port offers the same few calls, and PortOf says
// which; the one built is held to it here, so that a port that strays fails
// to build on its own platform rather than on the next one's.
#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>

#if defined(KITSORA_DOS)
#include "console/dos/port.hpp"
#elif defined(__EMSCRIPTEN__)
#include "console/web/port.hpp"
#elif defined(_WIN32)
#include "console/windows/port.hpp"
#else
#include "console/posix/port.hpp"
#endif

namespace kitsora {

template <class P>
concept PortOf = std::constructible_from<P, int, int> && // the keyboard's and the screen's handles
    requires(P port, std::string_view text, const char* data, std::size_t size) {
  { port.print(text) } -> std::same_as<void>; // text for the screen, buffered
  { port.flush() } -> std::same_as<void>;     // everything printed reaches the screen
  { port.clear() } -> std::same_as<void>;     // the screen clear, after what was printed
  // The next typed bytes; empty once the input has ended.
  { port.read() } -> std::same_as<std::string_view>;
  // Ends the program with status 0, once flushed; never returns
  // ([[noreturn]], which a concept cannot ask for).
  { port.quit() } -> std::same_as<void>;
  { port.write(data, size) } -> std::same_as<void>; // where the buffered output goes
};

static_assert(PortOf<Port>, "the console's port offers every call the console makes");

} // namespace kitsora
