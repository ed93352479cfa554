# FAULT.COM, for the tests: a program that asks DOS for its version (INT 21h
# AH=30h), a service the bootdisk's start-up does not provide, and then
# says that it went on, which it never should.
  .intel_syntax noprefix
  .code16
  .text
  .globl _start
_start:
  mov ah, 0x30
  int 0x21
  mov ah, 0x09
  mov dx, offset wenton
  int 0x21
  mov ax, 0x4c00
  int 0x21
wenton:
  .ascii "went on past the call\r\n$"
