; exe_segments: an .EXE with stack, data and code segments (SEGMENT, ASSUME, PROC, ENDP, END)
; and value and register equates

BUFLEN	=	64
MAXTRY	equ	3
COUNTER	equ	cx			; loop counter register
ARGPTR	equ	[bp+4]

stack_seg	segment	para stack 'STACK'
	dw	128 dup (?)
stack_seg	ends

data_seg	SEGMENT WORD PUBLIC 'DATA'
greeting	db	'Type your name: $'
buffer	db	BUFLEN, ?, BUFLEN dup (0)
tries	dw	MAXTRY
crlf	db	13, 10, '$'
data_seg	ENDS

code_seg	segment	para public 'CODE'
	ASSUME	cs:code_seg, ds:data_seg, ss:stack_seg

main	proc	far
	mov	ax, data_seg		; set up the data segment
	mov	ds, ax
	mov	es, ax

	mov	COUNTER, MAXTRY
again:
	mov	dx, offset greeting
	call	print
	lea	dx, buffer
	mov	ah, 0Ah			; buffered keyboard input
	int	21h
	cmp	byte ptr buffer+1, 0
	jne	got_name
	dec	COUNTER
	jnz	again

got_name:
	mov	bx, offset buffer
	push	bx
	call	show
	mov	ax, 4C00h
	int	21h
main	endp

; print the $-terminated text at ds:dx
print	PROC	NEAR
	mov	ah, 9
	int	21h
	ret
print	ENDP

show	proc
	push	bp
	mov	bp, sp
	mov	si, ARGPTR
	mov	cl, [si+1]
	xor	ch, ch
	mov	dx, offset crlf
	call	print
	pop	bp
	ret	2
show	endp

code_seg	ends
	END	main
