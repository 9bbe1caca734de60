; forms whose meaning the translation cannot be sure of
	.386
BUF	equ	old_vec[2]
ENTRY	equ	start
LEN	equ	InBuf + 1
W1	=	THIS WORD
	dw	0
Color	ENUM	RED, GREEN
Show	PROCDESC PASCAL :WORD
Entry2	LABEL	PROC
code	segment
	assume	cs:code, ds:code
	IF	X
	assume	ds:nothing
	ENDIF
old_vec	dw	0, 0
jv	dd	start
c1	dd	3F800000r, 12z
start:	mov	ax, [bx+si-offset old_vec]
	mov	al, [bx-'a']
	mov	ax, BUF
	mov	[bx], 0
	movs	es:[di], byte ptr cs:[si]
	jmp	$+2
	jmp	near ptr start
	call	Show, ax, bx
	mov	al, .TYPE W1
	PUSHSTATE
	.radix	16
	mov	cx, 10
	POPSTATE
	mov	cx, 10
patch:	mov	dx, 1234h
	inc	word ptr patch+1
@FarP	MACRO	name, reg
name	PROC	FAR
	mov	byte ptr [reg], 0
	push	reg
	ENDM
	@FarP	handler, di
	ret
prev	equ	word ptr $-2
	mov	cs:prev, ax
code	ends
	end
