# A stand-in DOS program for working on the page before the real releases are
# built: it prints the text appended after it (ended by '$'), reads a line and
# shows it back, then returns to DOS.
        .code16
        .text
        .globl _start
_start:
        mov     $text, %dx
        mov     $0x09, %ah              # print the '$'-ended text
        int     $0x21
        movb    $80, line               # room for 80 typed characters
        mov     $line, %dx
        mov     $0x0a, %ah              # buffered line input, echoed by DOS
        int     $0x21
        mov     $typed, %dx
        mov     $0x09, %ah
        int     $0x21
        xor     %bx, %bx
        movb    line+1, %bl             # count of characters typed
        movb    $'$', line+2(%bx)
        mov     $line+2, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $crlf, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4c00, %ax
        int     $0x21
typed:  .ascii  "\r\nYou typed: $"
crlf:   .ascii  "\r\n$"
        .set    line, 0x8000            # well past the text, inside the segment
text:
