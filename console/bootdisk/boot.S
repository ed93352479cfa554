# The bootdisk's boot sector: a FAT12 boot sector with the BIOS parameter
# block of a 1.44 MB floppy, whose code loads the start-up program from the
# eight reserved sectors behind it (startup.S) to 0060h:0000h and starts it
# there, the boot drive in DL, as the BIOS gave it.
  .intel_syntax noprefix
  .code16
  .text
  .globl _start
_start:
  jmp short start
  nop
  .ascii "KITSORA "             # the maker's name
  .word 512                     # bytes a sector
  .byte 1                       # sectors a cluster
  .word 9                       # reserved sectors: this one and the start-up's eight
  .byte 2                       # copies of the FAT
  .word 224                     # entries of the root folder
  .word 2880                    # sectors of the disk
  .byte 0xf0                    # media: a 3.5-inch floppy
  .word 9                       # sectors a FAT
  .word 18                      # sectors a track
  .word 2                       # heads
  .long 0                       # hidden sectors
  .long 0                       # sectors, where over 65535
  .byte 0                       # drive
  .byte 0
  .byte 0x29                    # the extended block's mark: serial, label, kind
  .long 0x4b495453              # serial number
  .ascii "KITSORA    "            # label
  .ascii "FAT12   "

start:
  cli
  xor ax, ax
  mov ds, ax
  mov ss, ax
  mov sp, 0x7c00
  sti
  cld
  ljmp 0, offset normal         # some BIOSes jump to 07C0h:0000h
normal:
  mov si, 3                     # tries, the drive reset between them
again:
  mov ax, 0x0060
  mov es, ax
  xor bx, bx
  mov ax, 0x0208                # read 8 sectors
  mov cx, 0x0002                # cylinder 0, sector 2
  xor dh, dh                    # head 0, the boot drive in DL
  int 0x13
  jnc loaded
  xor ah, ah
  int 0x13
  dec si
  jnz again
  mov si, offset failed
say:
  lodsb
  test al, al
  jz stop
  mov ah, 0x0e
  mov bx, 0x0007
  int 0x10
  jmp say
stop:
  cli
  hlt
  jmp stop
loaded:
  ljmp 0x0060, 0

failed:
  .asciz "The start-up program could not be read from the disk.\r\n"

  .org 510
  .word 0xaa55
