; hello_com: a .COM program (org 100h) that prints a $-terminated greeting with int 21h
; and returns the key pressed as its exit code

CR	equ	13
LF	equ	0Ah

code	segment
	assume	cs:code, ds:code, es:code, ss:code
	org	100h

start:	jmp	short main		; skip over the data

msg	db	'Hello, world!', CR, LF, '$'
prompt	db	"Press a key to leave...$"
keycode	db	?

main:
	mov	ah, 09h			; DOS: print string
	mov	dx, offset msg
	int	21h

	mov	dx, offset prompt
	mov	ah, 9
	int	21h

	mov	ah, 08h			; read a key, no echo
	int	21h
	mov	keycode, al
	cmp	al, 1Bh			; escape?
	je	quit
	call	newline

quit:	mov	al, keycode
	mov	ah, 4Ch			; terminate with return code
	int	21h

; print CR LF
newline	proc	near
	push	dx
	push	ax
	mov	ah, 02h
	mov	dl, CR
	int	21h
	mov	dl, LF
	int	21h
	pop	ax
	pop	dx
	ret
newline	endp

code	ends
	end	start
