; procedures with frames, macro parameters, text equates that bring operands
	.model	small, c
REGS	equ	<ax, bx>
N	equ	4
$add	db	0
uses	dw	0
DOSCALL	macro	fn, s
	mov	ah, fn
	mov	dx, offset s
	xor	fn, fn
	int	21h
	endm
strlen	proc	uses si di, str:word
	local	tmp:word
	mov	si, str
	lea	di, [bx+10h]
	lea	di, [bx+N]
	mov	REGS
	mov	al, $add
	rep	stos uses
	ret
strlen	endp
	IDEAL
PROC	g near uses si, x:word ; c
	ARG	y:byte
	jmp	[far_l]
	retf
ENDP
far_l	label	far
