; c_callable: Ideal-mode routines called from C in the medium model: arguments, saved
; registers and locals (whose pops TASM writes before each return), a macro whose parameter
; is read as a value, local @@ labels and external words
	IDEAL
	MODEL	MEDIUM,C

SCREENSEG	=	0a000h
STATUS_1	=	3dah

MACRO	WAITPORT port, bit
@@again:
	in	al,dx
	test	al,bit
	jz	@@again
ENDM

	DATASEG
EXTRN	TimeCount:WORD
EXTRN	linewidth:WORD
starttime	dw	?

	CODESEG

PROC	VL_WaitVBL	num:WORD
PUBLIC	VL_WaitVBL
	mov	dx,STATUS_1
	mov	cx,[num]
@@wait:
	in	al,dx
	test	al,8
	jnz	@@wait
	loop	@@wait
	ret
ENDP

PROC	VL_ScreenToScreen	source:WORD, dest:WORD, wide:WORD, height:WORD
PUBLIC	VL_ScreenToScreen
USES	SI,DI
	mov	ax,SCREENSEG
	mov	es,ax
	mov	si,[source]
	mov	di,[dest]
	mov	bx,[linewidth]
	sub	bx,[wide]
	mov	ax,[TimeCount]
	mov	[starttime],ax
@@line:
	mov	cx,[wide]
	rep	movsb
	add	si,bx
	dec	[height]
	jnz	@@line
	ret
ENDP

PROC	VL_Plain	NEAR
	xor	ax,ax
	ret
ENDP	VL_Plain

PROC	VL_Count
	LOCAL	@@tmp:WORD = LSIZE
	mov	[@@tmp],cx
	call	VL_Plain
	ret
ENDP
	END
