	.model large
	.fardata tex
t	dw 4 dup (?)
	.fardata?
b	db ?
	.code
	assume es:@fardata
N	equ 4
CRLF	equ 13,10
da	equ t+N*2
	comm near cf:byte, far cb:word:10
flag	db 0
fv	df 0
M	MACRO flag, ch, v
	or flag, 80h
	mov al, ch
	db ch, '&v&'
	inc v
	ret
	ENDM
	mov eax, [ebx+ecx*N]
	mov dx, offset cs:flag
	mov al, low offset flag
	mov al, 8 shl 2 mod 3
	lea si, [bx+offset t]
	jmp fv
	mov word ptr da, 1
	db CRLF
X	=	1,2
s32	segment para public use32 'CODE'
r	segment word at 0F000h
