// The console on MS-DOS, through the DOS functions of INT 21h.
#include "console/port.hpp"

#include <cstdint>
#include <string_view>

namespace kitsora {

namespace {

// INT 21h with AH = `function`: BX, CX and DX as given; AX comes back, and
// the carry flag tells of a failure.
struct Result {
  std::uint16_t ax;
  bool failed;
};
Result dos(std::uint8_t function, std::uint16_t bx, std::uint16_t cx, const void* dx) {
  std::uint16_t ax = static_cast<std::uint16_t>(function << 8);
  bool failed;
  asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed), "+b"(bx), "+c"(cx), "+d"(dx) : : "memory");
  return {ax, failed};
}

// The segment the program, its data and its stack share.
std::uint16_t ownsegment() {
  std::uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

// A byte of another segment.
char farbyte(std::uint16_t segment, std::uint16_t offset) {
  char c;
  const std::uint32_t at = offset;
  asm volatile("movw %1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(c) : "r"(segment), "r"(at));
  return c;
}

// The value of COMSPEC in the environment, which DOS keeps in a segment of
// its own named at offset 2Ch of the program segment prefix: a series of
// NAME=value strings ended by an empty one.
bool comspec(char* path, std::size_t room) {
  std::uint16_t environment;
  asm volatile("movw 0x2c, %0" : "=r"(environment));
  constexpr std::string_view name = "COMSPEC=";
  std::uint16_t at = 0;
  while (farbyte(environment, at) != '\0' && at < 32768) {
    std::size_t matched = 0;
    while (matched < name.size() && farbyte(environment, at) == name[matched]) {
      ++matched;
      ++at;
    }
    if (matched == name.size()) {
      std::size_t length = 0;
      for (char c; (c = farbyte(environment, at)) != '\0' && length + 1 < room; ++at) {
        path[length++] = c;
      }
      path[length] = '\0';
      return length > 0;
    }
    while (farbyte(environment, at) != '\0') {
      ++at;
    }
    ++at;
  }
  return false;
}

// The parameter block of EXEC: the environment to pass (0: this one), the
// command tail and the two file control blocks, each as offset and segment.
struct Exec {
  std::uint16_t environment;
  std::uint16_t tail;
  std::uint16_t tailsegment;
  std::uint16_t fcb1;
  std::uint16_t fcb1segment;
  std::uint16_t fcb2;
  std::uint16_t fcb2segment;
};

std::uint16_t near(const void* p) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

// Runs `program` with `block` (INT 21h AX = 4B00h). DOS may come back with
// every register changed, the stack's included, so the stack pointer is
// kept in the code segment, which alone survives.
void exec(const char* program, const Exec& block) {
  std::uint16_t ax = 0x4b00;
  const void* dx = program;
  const void* bx = &block;
  asm volatile("jmp 3f\n\t"
               "1: .long 0\n\t"
               "2: .word 0\n\t"
               "3:\n\t"
               "pushl %%ebp\n\t"
               "pushw %%ds\n\t"
               "pushw %%es\n\t"
               "pushw %%fs\n\t"
               "pushw %%gs\n\t"
               "movl %%esp, %%cs:1b\n\t"
               "movw %%ss, %%cs:2b\n\t"
               "int $0x21\n\t"
               "movw %%cs:2b, %%ss\n\t"
               "movl %%cs:1b, %%esp\n\t"
               "popw %%gs\n\t"
               "popw %%fs\n\t"
               "popw %%es\n\t"
               "popw %%ds\n\t"
               "popl %%ebp\n\t"
               "cld"
               : "+a"(ax), "+d"(dx), "+b"(bx)
               :
               : "ecx", "esi", "edi", "memory", "cc");
}

} // namespace

Port::Port(int keyboard, int screen)
    : in(static_cast<PortShape::Handle>(keyboard)), out(static_cast<PortShape::Handle>(screen)) {}

// "cls" through the command interpreter: COMSPEC /C CLS. The program first
// gives back the memory beyond its own 64 KB (DOS gave it all), so that the
// interpreter has room to run. A clear that cannot run is simply left out.
void Port::clear() {
  flush();
  const std::uint16_t segment = ownsegment();
  dos(0x4a, 0x1000, 0, nullptr); // ES is the program's segment
  char program[80] = "COMMAND.COM";
  comspec(program, sizeof program);
  static constexpr char tail[] = "\x07 /C CLS\r";
  const Exec block{0, near(tail), segment, 0x5c, segment, 0x6c, segment};
  exec(program, block);
}

// A line as the keyboard gives it, or what a redirected input holds. DOS
// text input ends at a Ctrl+Z.
std::string_view Port::read() {
  flush();
  if (inputended) {
    return {};
  }
  const Result got = dos(0x3f, in, sizeof input, input);
  if (got.failed) {
    return {};
  }
  std::size_t length = 0;
  while (length < got.ax && input[length] != '\x1a') {
    ++length;
  }
  inputended = length < got.ax;
  return {input, length};
}

void Port::quit() {
  asm volatile("int $0x21" : : "a"(0x4c00));
  __builtin_unreachable();
}

// A write that DOS refuses (carry set) or that takes nothing (a full
// disk) is left out: the game plays on.
void Port::write(const char* data, std::size_t size) {
  while (size > 0) {
    const Result put = dos(0x40, out, static_cast<std::uint16_t>(size), data);
    if (put.failed || put.ax == 0) {
      return;
    }
    data += put.ax;
    size -= put.ax;
  }
}

} // namespace kitsora
