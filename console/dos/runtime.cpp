// The start of a DOS program, and the few routines of the C library that the
// compiler calls on its own (copies, fills and compares of memory): nothing
// else of a C library is linked.
#include <bits/functexcept.h>
#include <cstddef>

// DOS starts a .COM with all segment registers on its one segment and the
// stack at its top. The code uses 32-bit registers and addresses, which an
// 8086 or an 80286 does not have: the start first tells the processor by
// the top four bits of FLAGS (always set on an 8086, always clear on an
// 80286 in real mode, free on an 80386), in 16-bit instructions alone, and
// on an older one says so and ends with status 1. FLAGS is put back as DOS
// gave it (the interrupt flag among them), the upper half of ESP is
// cleared, and main's result becomes the exit status.
asm(R"(
  .section .text.start, "ax", @progbits
  .globl _start
_start:
  .code16
  pushfw
  pushfw
  popw %ax
  andw $0x0fff, %ax
  pushw %ax
  popfw
  pushfw
  popw %ax
  andw $0xf000, %ax
  cmpw $0xf000, %ax
  je .Lolder
  orw $0x7000, %ax
  pushw %ax
  popfw
  pushfw
  popw %ax
  testw $0x7000, %ax
  jz .Lolder
  popfw
  .code16gcc
  movzwl %sp, %esp
  call main
  movb $0x4c, %ah
  int $0x21
  .code16
.Lolder:
  movw $.Lneeds386, %dx
  movb $0x09, %ah
  int $0x21
  movw $0x4c01, %ax
  int $0x21
.Lneeds386:
  .ascii "Kitsora Simulator needs an 80386 or later.\r\n$"
  .code16gcc
  .text
)");

extern "C" {

void* memcpy(void* to, const void* from, std::size_t size) {
  auto* t = static_cast<unsigned char*>(to);
  const auto* f = static_cast<const unsigned char*>(from);
  while (size-- > 0) {
    *t++ = *f++;
  }
  return to;
}

void* memmove(void* to, const void* from, std::size_t size) {
  auto* t = static_cast<unsigned char*>(to);
  const auto* f = static_cast<const unsigned char*>(from);
  if (t < f) {
    while (size-- > 0) {
      *t++ = *f++;
    }
  } else {
    while (size-- > 0) {
      t[size] = f[size];
    }
  }
  return to;
}

void* memset(void* to, int value, std::size_t size) {
  auto* t = static_cast<unsigned char*>(to);
  while (size-- > 0) {
    *t++ = static_cast<unsigned char>(value);
  }
  return to;
}

int memcmp(const void* left, const void* right, std::size_t size) {
  const auto* l = static_cast<const unsigned char*>(left);
  const auto* r = static_cast<const unsigned char*>(right);
  for (; size > 0; --size, ++l, ++r) {
    if (*l != *r) {
      return *l < *r ? -1 : 1;
    }
  }
  return 0;
}

void* memchr(const void* in, int value, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(in);
  for (; size > 0; --size, ++p) {
    if (*p == static_cast<unsigned char>(value)) {
      return const_cast<unsigned char*>(p);
    }
  }
  return nullptr;
}

std::size_t strlen(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') {
    ++length;
  }
  return length;
}

} // extern "C"

// What the C++ library calls where it would throw (a string_view taken out of
// its range): there are no exceptions, so the program ends at once.
namespace std {
void __throw_out_of_range_fmt(const char*, ...) {
  asm volatile("int $0x21" : : "a"(0x4cff));
  __builtin_unreachable();
}
} // namespace std
