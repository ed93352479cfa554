// Built into every program of the fuzzing build only: each read and write
// of the console passes through here (the linker's --wrap), so that a
// program that prints more than its input could explain, such as a loop
// that repeats a screen without reading, ends as a crash the fuzzer keeps.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <sys/types.h>

extern "C" ssize_t __real_read(int fd, void* data, std::size_t size);
extern "C" ssize_t __real_write(int fd, const void* data, std::size_t size);

namespace {
// The largest screen any key brings up is the title screen, some 1.6 KB
// for the two bytes of a rejected choice; a play shows far less per byte.
constexpr unsigned long long allowance = 65536;
constexpr unsigned long long perbyte = 2048;
unsigned long long taken = 0;
unsigned long long shown = 0;
} // namespace

extern "C" ssize_t __wrap_read(int fd, void* data, std::size_t size) {
  const ssize_t got = __real_read(fd, data, size);
  if (got > 0) {
    taken += static_cast<unsigned long long>(got);
  }
  return got;
}

extern "C" ssize_t __wrap_write(int fd, const void* data, std::size_t size) {
  shown += size;
  if (shown > allowance + perbyte * taken) {
    std::fprintf(stderr, "output of %llu bytes after %llu bytes of input\n", shown, taken);
    std::abort();
  }
  return __real_write(fd, data, size);
}
