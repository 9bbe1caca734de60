; hello.asm - prints a greeting and returns to DOS (a small .EXE for TASM)
DOSSEG
        .MODEL SMALL
        .STACK 100h

CR      equ 13
LF      equ 10

_DATA   SEGMENT WORD PUBLIC 'DATA'
msg     db 'Hello, World!',CR,LF,'$'
count   dw 3
_DATA   ENDS

_TEXT   SEGMENT WORD PUBLIC 'CODE'
        ASSUME cs:_TEXT, ds:_DATA
main    PROC near
        mov ax, _DATA           ; address the data segment
        mov ds, ax
        mov cx, count
again:  mov dx, offset msg
        mov ah, 9               ; DOS: print a '$'-terminated string
        int 21h
        loop again
        mov ax, 4C00h           ; DOS: end the program
        int 21h
main    ENDP
_TEXT   ENDS
        END main
