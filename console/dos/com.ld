/* A DOS .COM program: DOS loads the file at offset 0x100 of one segment,
   behind the program segment prefix, and starts it there; the stack runs
   down from the top of the same 64 KB. */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
EXTERN(_start)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : { *(.text.start) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  /* Zero-filled data is written out as zeros: DOS clears nothing. */
  .data : { *(.data .data.*) *(.bss .bss.*) *(COMMON) }
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*) }

  /* Nothing runs before main: there is no global state to set up. */
  ASSERT(SIZEOF(.init_array) == 0, "a global needs setting up at start-up")
  /* Room for the stack: the program keeps the top 16 KB of its segment. */
  ASSERT(. <= 0xC000, "the program leaves too little room for its stack")
}
