# The bootdisk's start-up program, which the boot sector loads to
# 0060h:0000h from the disk's reserved sectors. It reads AUTOEXEC.BAT from
# the FAT12 root folder and runs each of its lines that names a .COM of the
# disk, in order, as a DOS would: the program at 2000h:0100h behind its
# program segment prefix, with an environment that names COMSPEC, and the
# few DOS services of INT 21h that the programs of console/dos/ call, made
# of the BIOS's (INT 10h, 13h, 16h):
#   09h  a message ended by '$'
#   3Fh  a read of standard input: a line from the keyboard, edited and
#        echoed as DOS's console does, or what the first serial port brings
#   40h  a write to the console
#   4Ah  the resize of the program's memory, which always fits
#   4Bh  EXEC of COMSPEC /C CLS alone: the screen clear
#   4Ch  the end of the program (INT 20h too)
# Any other call is named on the screen and the machine halts, as it does
# once the batch file is done. Everything written to the console is also
# sent to COM1, and a read takes COM1's bytes, where they come first, as DOS
# reads a redirected file: no echo, and a Ctrl+Z ends the read. Nothing is
# ever written to the disk.
  .intel_syntax noprefix
  .code16

  .set BUFFERS, 0x1000          # the FAT, the root folder, a sector, the batch file
  .set FAT, 0x0000
  .set ROOT, 0x1200
  .set SECTOR, 0x3000
  .set BATCH, 0x4000
  .set BATCHROOM, 0x2000
  .set ENVIRONMENT, 0x1f00      # the programs' environment
  .set PROGRAM, 0x2000          # the programs' segment, its PSP at offset 0
  .set PROGRAMROOM, 0xfe00      # the largest .COM, its stack above it

# The frame of INT 21h, from BP: what the handler pushed (GS, FS, ES, DS,
# then PUSHAD's) and the caller's IP, CS and FLAGS.
  .set CALLER_ES, 4
  .set CALLER_DS, 6
  .set CALLER_BX, 24
  .set CALLER_DX, 28
  .set CALLER_CX, 32
  .set CALLER_AX, 36
  .set CALLER_AH, 37
  .set CALLER_FLAGS, 44

  .text
  .globl _start
_start:
  cli
  mov ax, cs
  mov ds, ax
  xor ax, ax
  mov ss, ax
  mov sp, 0x7c00
  sti
  cld
  mov [drive], dl
  # The disk's shape, from the boot sector's parameter block at 0:7C00h.
  mov es, ax
  mov ax, es:[0x7c18]
  mov [sectorspertrack], ax
  mov ax, es:[0x7c1a]
  mov [heads], ax
  mov al, es:[0x7c0d]
  xor ah, ah
  mov [sectorspercluster], ax
  mov ax, es:[0x7c0e]
  mov [fatstart], ax
  mov ax, es:[0x7c16]
  mov [fatsectors], ax
  xor bh, bh
  mov bl, es:[0x7c10]
  mul bx
  add ax, [fatstart]
  mov [rootstart], ax
  mov ax, es:[0x7c11]
  mov [rootentries], ax
  add ax, 15
  shr ax, 4
  add ax, [rootstart]
  mov [datastart], ax
  # COM1, where the BIOS found one.
  mov ax, es:[0x400]
  mov [serial], ax
  call serialinit
  cli
  mov word ptr es:[0x21 * 4], offset dos
  mov es:[0x21 * 4 + 2], cs
  mov word ptr es:[0x20 * 4], offset ended
  mov es:[0x20 * 4 + 2], cs
  sti
  mov ax, 0x0003                # 80 by 25 text, cleared
  int 0x10
  # The environment: COMSPEC, and no program name.
  mov ax, ENVIRONMENT
  mov es, ax
  xor di, di
  mov si, offset environment
  mov cx, environmentsize
  rep movsb
  # The FAT and the root folder, whole.
  mov ax, BUFFERS
  mov es, ax
  mov di, FAT
  mov ax, [fatstart]
  mov cx, [fatsectors]
  call readsectors
  mov di, ROOT
  mov ax, [rootstart]
  mov cx, [rootentries]
  add cx, 15
  shr cx, 4
  call readsectors
  mov si, offset autoexec
  call find
  jnc 1f
  mov si, offset noautoexec
  call puts
  jmp halt
1:
  test bx, bx
  jnz 2f
  cmp cx, BATCHROOM
  jbe 3f
2:
  mov cx, BATCHROOM
3:
  mov [batchsize], cx
  mov dx, BATCHROOM / 512
  mov di, BATCH
  call loadfile

# Each line of the batch file in turn.
nextline:
  call getline
  jc halt
  mov si, offset line
  call skipblanks
  cmp byte ptr [si], '@'
  jne 1f
  inc si
  call skipblanks
1:
  call getword
  mov di, offset word
  mov si, offset cls
  call same
  jne 2f
  call clearscreen
  jmp nextline
2:
  mov si, offset rem
  call same
  je nextline
  mov si, offset echo
  call same
  je nextline
  call comname
  jc nextline
  mov si, offset name
  call find
  jc nextline
  test bx, bx
  jnz nextline
  cmp cx, PROGRAMROOM
  ja nextline
  call run
  jmp nextline

halt:
  cli
  hlt
  jmp halt

# Runs the program of the disk whose first cluster is AX and size CX bytes,
# and comes back when it ends.
run:
  mov [cluster], ax
  mov [programsize], cx
  mov ax, PROGRAM
  mov es, ax
  xor di, di
  xor ax, ax
  mov cx, 128
  rep stosw
  mov word ptr es:[0x00], 0x20cd        # INT 20h, where a RET at the top goes
  mov word ptr es:[0x02], 0xa000        # the end of the program's memory
  mov word ptr es:[0x16], PROGRAM       # its parent: itself
  mov di, 0x18                          # the handles: the console's three, AUX, PRN
  mov ax, 0x0101
  stosw
  mov ax, 0x0001
  stosw
  mov al, 0x02
  stosb
  mov al, 0xff
  mov cx, 15
  rep stosb
  mov word ptr es:[0x2c], ENVIRONMENT
  mov word ptr es:[0x32], 20
  mov word ptr es:[0x34], 0x18
  mov word ptr es:[0x36], PROGRAM
  mov word ptr es:[0x50], 0x21cd        # INT 21h, RETF
  mov byte ptr es:[0x52], 0xcb
  mov al, ' '
  mov di, 0x5d                          # two blank file control blocks
  mov cx, 11
  rep stosb
  mov di, 0x6d
  mov cx, 11
  rep stosb
  mov byte ptr es:[0x81], 0x0d          # an empty command tail
  mov dx, [programsize]
  add dx, 511
  shr dx, 9
  mov di, 0x100
  mov ax, [cluster]
  call loadfile
  mov word ptr [linesize], 0
  mov word ptr [lineread], 0
  mov byte ptr [returncode], 0
  mov [stack], sp
  cli
  mov ax, PROGRAM
  mov ds, ax
  mov es, ax
  mov ss, ax
  mov sp, 0xfffe
  mov word ptr [0xfffe], 0
  sti
  push ax
  push 0x100
  xor ax, ax
  xor bx, bx
  mov cx, 0x00ff
  xor dx, dx
  mov si, 0x100
  xor di, di
  xor bp, bp
  retf

# The end of a program, by INT 20h or INT 21h AH=4Ch: back to the batch
# file, on the start-up's own stack.
ended:
  cli
  xor ax, ax
  mov ss, ax
  mov sp, cs:[stack]
  mov ax, cs
  mov ds, ax
  sti
  cld
  ret

# AH=4Ch: the end, its return code kept as DOS keeps it for ERRORLEVEL.
leave:
  mov [returncode], al
  jmp ended

# INT 21h.
dos:
  sti
  pushad
  push ds
  push es
  push fs
  push gs
  mov bp, sp
  push cs
  pop ds
  cld
  cmp ah, 0x40
  je write
  cmp ah, 0x3f
  je read
  cmp ah, 0x09
  je message
  cmp ah, 0x4a
  je done
  cmp ah, 0x4b
  je exec
  cmp ah, 0x4c
  je leave
unsupported:
  mov si, offset unknowncall
  call puts
  mov al, [bp + CALLER_AH]
  call puthex
  mov si, offset unknownend
  call puts
  jmp halt
done:
  and word ptr [bp + CALLER_FLAGS], 0xfffe   # the carry clear: done
  pop gs
  pop fs
  pop es
  pop ds
  popad
  iret

# AH=40h: CX bytes from DS:DX to the console, whichever the handle.
write:
  mov es, [bp + CALLER_DS]
  mov si, [bp + CALLER_DX]
  mov cx, [bp + CALLER_CX]
  mov [bp + CALLER_AX], cx
  jcxz done
1:
  mov al, es:[si]
  inc si
  call putc
  loop 1b
  jmp done

# AH=09h: DS:DX up to a '$'.
message:
  mov es, [bp + CALLER_DS]
  mov si, [bp + CALLER_DX]
1:
  mov al, es:[si]
  inc si
  cmp al, '$'
  je done
  call putc
  jmp 1b

# AH=4Bh: EXEC, which the programs call for COMSPEC /C CLS alone; a command
# tail of anything else is a call not provided.
exec:
  cmp byte ptr [bp + CALLER_AX], 0
  jne unsupported
  mov es, [bp + CALLER_ES]
  mov bx, [bp + CALLER_BX]
  les si, es:[bx + 2]
  mov cl, es:[si]
  xor ch, ch
  inc si
  call tailblanks
  mov di, offset clstail
1:
  mov al, [di]
  test al, al
  jz 2f
  jcxz unsupported
  mov ah, es:[si]
  or ah, 0x20                   # small letters; '/' and ' ' stay as they are
  cmp ah, al
  jne unsupported
  inc si
  inc di
  dec cx
  jmp 1b
2:
  call tailblanks
  jcxz 3f
  cmp byte ptr es:[si], 0x0d
  jne unsupported
3:
  call clearscreen
  mov word ptr [bp + CALLER_AX], 0
  jmp done

tailblanks:
  jcxz 1f
  cmp byte ptr es:[si], ' '
  jne 1f
  inc si
  dec cx
  jmp tailblanks
1:
  ret

# AH=3Fh: up to CX bytes to DS:DX. What is left of a line typed earlier
# comes first; else the first byte from COM1 or the keyboard decides: COM1's
# bytes are taken as they come, up to a line's end or a Ctrl+Z, and the
# keyboard gives a line edited on the screen.
read:
  mov es, [bp + CALLER_DS]
  mov di, [bp + CALLER_DX]
  mov cx, [bp + CALLER_CX]
  xor bx, bx
  jcxz 5f
  mov ax, [lineread]
  cmp ax, [linesize]
  jb 4f
1:
  call serialready
  jnz 2f
  mov ah, 0x01
  int 0x16
  jnz 3f
  call idle
  jmp 1b
2:
  call serialready
  jnz 21f
  call idle
  jmp 2b
21:
  call serialget
  stosb
  inc bx
  cmp al, 0x0a
  je 5f
  cmp al, 0x1a
  je 5f
  cmp bx, cx
  jb 2b
  jmp 5f
3:
  call editline
4:
  mov si, [lineread]
  cmp si, [linesize]
  jae 5f
  cmp bx, cx
  jae 5f
  mov al, [line + si]
  stosb
  inc word ptr [lineread]
  inc bx
  jmp 4b
5:
  mov [bp + CALLER_AX], bx
  jmp done

# A line from the keyboard into `line`, as DOS's console takes it: each key
# echoed (a control key as ^ and its letter), Backspace taking back the last
# one, a beep when the line is full, and Enter ending it with CR LF.
editline:
  push bx
  push cx
  xor si, si
1:
  xor ah, ah
  int 0x16
  cmp al, 0x0d
  je 4f
  cmp al, 0x08
  je 3f
  test al, al                   # a key of no character: an arrow, a function key
  jz 1b
  cmp al, 0xe0
  je 1b
  cmp si, 126
  jae 2f
  mov [line + si], al
  inc si
  cmp al, ' '
  jae 11f
  push ax
  mov al, '^'
  call screen
  pop ax
  add al, '@'
11:
  call screen
  jmp 1b
2:
  mov al, 0x07
  call screen
  jmp 1b
3:
  test si, si
  jz 1b
  dec si
  cmp byte ptr [line + si], ' '
  jae 31f
  call rubout
31:
  call rubout
  jmp 1b
4:
  mov word ptr [line + si], 0x0a0d
  add si, 2
  mov [linesize], si
  mov word ptr [lineread], 0
  mov al, 0x0d
  call screen
  mov al, 0x0a
  call screen
  pop cx
  pop bx
  ret

rubout:
  mov al, 0x08
  call screen
  mov al, ' '
  call screen
  mov al, 0x08
  jmp screen

# A wait for the keyboard or COM1: a few polls, then a halt until the next
# interrupt (the timer's at the latest).
idle:
  dec byte ptr [polls]
  jnz 1f
  sti
  hlt
1:
  ret

# AL to the screen and to COM1; every register kept.
putc:
  call screen
  jmp serialput

# AL to the screen, by the BIOS's teletype.
screen:
  pusha
  mov ah, 0x0e
  mov bx, 0x0007
  int 0x10
  popa
  ret

# The text at DS:SI, up to a zero, to the console.
puts:
  lodsb
  test al, al
  jz 1f
  call putc
  jmp puts
1:
  ret

puthex:
  push ax
  shr al, 4
  call 1f
  pop ax
  and al, 0x0f
1:
  push bx
  mov bx, offset hexdigits
  xlat
  pop bx
  jmp putc

clearscreen:
  pusha
  mov ax, 0x0600
  mov bh, 0x07
  xor cx, cx
  mov dx, 0x184f
  int 0x10
  mov ah, 0x02
  xor bh, bh
  xor dx, dx
  int 0x10
  popa
  ret

# COM1: 115200 bits a second, 8 bits, no parity, one stop bit, and no
# interrupts. Its FIFOs are left as the BIOS set them: turning them on
# empties them, and a byte may have come before the start-up.
serialinit:
  mov dx, [serial]
  test dx, dx
  jz 1f
  inc dx
  xor al, al
  out dx, al                    # interrupts off
  add dx, 2
  mov al, 0x80
  out dx, al                    # the divisor's latch
  sub dx, 3
  mov al, 1
  out dx, al
  inc dx
  xor al, al
  out dx, al
  add dx, 2
  mov al, 0x03
  out dx, al                    # 8N1
  inc dx
  mov al, 0x03
  out dx, al                    # DTR and RTS
1:
  ret

# ZF clear where a byte from COM1 waits; every register kept.
serialready:
  push ax
  push dx
  mov dx, [serial]
  test dx, dx
  jz 1f
  add dx, 5
  in al, dx
  test al, 0x01
1:
  pop dx
  pop ax
  ret

serialget:
  push dx
  mov dx, [serial]
  in al, dx
  pop dx
  ret

# AL to COM1, where there is one and it takes it in a while; every
# register kept.
serialput:
  pusha
  mov bl, al
  mov dx, [serial]
  test dx, dx
  jz 2f
  add dx, 5
  mov cx, 0xffff
1:
  in al, dx
  test al, 0x20
  jnz 11f
  loop 1b
  jmp 2f
11:
  sub dx, 5
  mov al, bl
  out dx, al
2:
  popa
  ret

# The sector at AX (counted from the disk's start) into BUFFERS:SECTOR, by
# cylinder, head and sector, tried five times.
readsector:
  pusha
  push es
  xor dx, dx
  div word ptr [sectorspertrack]
  mov cl, dl
  inc cl
  xor dx, dx
  div word ptr [heads]
  mov ch, al
  mov dh, dl
  mov dl, [drive]
  mov ax, BUFFERS
  mov es, ax
  mov bx, SECTOR
  mov si, 5
1:
  mov ax, 0x0201
  int 0x13
  jnc 2f
  xor ah, ah
  int 0x13
  dec si
  jnz 1b
  mov si, offset unreadable
  call puts
  jmp halt
2:
  pop es
  popa
  ret

# CX sectors from AX on to ES:DI, DI moved past them.
readsectors:
  jcxz 2f
1:
  call readsector
  push ds
  push si
  push cx
  mov si, BUFFERS
  mov ds, si
  mov si, SECTOR
  mov cx, 256
  rep movsw
  pop cx
  pop si
  pop ds
  inc ax
  loop 1b
2:
  ret

# The file whose first cluster is AX to ES:DI, along its chain in the FAT,
# DX sectors at most.
loadfile:
  cmp ax, 2
  jb 1f
  cmp ax, 0xff8
  jae 1f
  cmp dx, 0
  jle 1f
  push ax
  push dx
  sub ax, 2
  mul word ptr [sectorspercluster]
  add ax, [datastart]
  mov cx, [sectorspercluster]
  call readsectors
  pop dx
  pop ax
  sub dx, [sectorspercluster]
  call nextcluster
  jmp loadfile
1:
  ret

# The cluster after AX in the FAT (12 bits an entry).
nextcluster:
  push es
  push bx
  push cx
  mov cx, ax
  mov bx, ax
  shr bx, 1
  add bx, ax
  mov ax, BUFFERS
  mov es, ax
  mov ax, es:[bx + FAT]
  test cl, 1
  jz 1f
  shr ax, 4
1:
  and ax, 0x0fff
  pop cx
  pop bx
  pop es
  ret

# The root folder's entry of the 11-character name at DS:SI: carry clear
# and its first cluster in AX and size in BX:CX where it is there.
find:
  push es
  push di
  mov ax, BUFFERS
  mov es, ax
  mov di, ROOT
  mov dx, [rootentries]
1:
  cmp byte ptr es:[di], 0
  je 3f
  test byte ptr es:[di + 11], 0x18      # a folder or the label
  jnz 2f
  push si
  push di
  mov cx, 11
  repe cmpsb
  pop di
  pop si
  je 4f
2:
  add di, 32
  dec dx
  jnz 1b
3:
  pop di
  pop es
  stc
  ret
4:
  mov ax, es:[di + 26]
  mov cx, es:[di + 28]
  mov bx, es:[di + 30]
  pop di
  pop es
  clc
  ret

# The next line of the batch file into `line`, in capitals, ended by a
# zero; carry set at the file's end (its size, or a Ctrl+Z).
getline:
  mov si, [batchread]
  cmp si, [batchsize]
  jb 1f
  stc
  ret
1:
  push es
  mov ax, BUFFERS
  mov es, ax
  mov di, offset line
  xor cx, cx
2:
  cmp si, [batchsize]
  jae 5f
  mov al, es:[si + BATCH]
  inc si
  cmp al, 0x1a
  je 4f
  cmp al, 0x0a
  je 5f
  cmp al, 0x0d
  je 2b
  cmp al, 'a'
  jb 3f
  cmp al, 'z'
  ja 3f
  sub al, 'a' - 'A'
3:
  cmp cx, 126
  jae 2b
  mov [di], al
  inc di
  inc cx
  jmp 2b
4:
  mov si, [batchsize]
5:
  mov byte ptr [di], 0
  mov [batchread], si
  pop es
  clc
  ret

skipblanks:
  cmp byte ptr [si], ' '
  je 1f
  cmp byte ptr [si], 0x09
  jne 2f
1:
  inc si
  jmp skipblanks
2:
  ret

# The command's word at SI into `word`, ended by a zero.
getword:
  push es
  push ds
  pop es
  mov di, offset word
  mov cx, 63
1:
  lodsb
  cmp al, ' '
  je 2f
  cmp al, 0x09
  je 2f
  test al, al
  jz 2f
  stosb
  loop 1b
2:
  xor al, al
  stosb
  pop es
  ret

# ZF set where the text at DI (ended by a zero) is the one at SI.
same:
  push si
  push di
1:
  mov al, [si]
  cmp al, [di]
  jne 2f
  inc si
  inc di
  test al, al
  jnz 1b
2:
  pop di
  pop si
  ret

# The command's word as the 11 characters of a file's name in `name`:
# A:\ and its like taken off, .COM added where it has no extension; carry
# set where it names no .COM.
comname:
  push es
  push ds
  pop es
  mov si, offset word
  cmp byte ptr [si + 1], ':'
  jne 1f
  add si, 2
1:
  cmp byte ptr [si], '\\'
  jne 2f
  inc si
2:
  mov di, offset name
  mov cx, 11
  mov al, ' '
  rep stosb
  mov di, offset name
  mov cx, 8
3:
  lodsb
  test al, al
  jz 5f
  cmp al, '.'
  je 6f
  cmp al, '\\'
  je 9f
  jcxz 9f
  stosb
  dec cx
  jmp 3b
5:
  cmp di, offset name
  je 9f
  mov word ptr [name + 8], 'C' | 'O' << 8
  mov byte ptr [name + 10], 'M'
  jmp 8f
6:
  cmp di, offset name
  je 9f
  mov di, offset com
  mov cx, 4
  repe cmpsb
  jne 9f
  mov word ptr [name + 8], 'C' | 'O' << 8
  mov byte ptr [name + 10], 'M'
8:
  pop es
  clc
  ret
9:
  pop es
  stc
  ret

hexdigits: .ascii "0123456789ABCDEF"
autoexec: .ascii "AUTOEXEC", "BAT"
cls: .asciz "CLS"
rem: .asciz "REM"
echo: .asciz "ECHO"
com: .asciz "COM"
clstail: .asciz "/c cls"
environment:
  .ascii "COMSPEC=A:\\COMMAND.COM\0\0"
  .word 0
  .set environmentsize, . - environment
noautoexec: .asciz "There is no AUTOEXEC.BAT on the disk.\r\n"
unreadable: .asciz "The disk could not be read.\r\n"
unknowncall: .asciz "unsupported DOS call 21h AH="
unknownend: .asciz "h\r\n"

drive: .byte 0
polls: .byte 0
serial: .word 0
sectorspertrack: .word 0
heads: .word 0
sectorspercluster: .word 0
fatstart: .word 0
fatsectors: .word 0
rootstart: .word 0
rootentries: .word 0
datastart: .word 0
batchsize: .word 0
batchread: .word 0
cluster: .word 0
programsize: .word 0
stack: .word 0
linesize: .word 0
lineread: .word 0
name: .fill 12, 1, 0
word: .fill 64, 1, 0
line: .fill 128, 1, 0

  # The return code of the program that ended last, in the last byte of
  # the eight sectors, at 15FFh, where a debugger finds it.
  .org 4095
returncode: .byte 0
