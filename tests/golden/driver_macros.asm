; driver_macros: a device driver with macros, a REPT block, conditional assembly, listing
; directives, FAR procedures and their callers, retf and a FAR external
	.xlist
	.386
DEBUG	equ	0
BUFSIZE	=	4
	EXTRN	LogWrite:FAR

SAVEREGS MACRO
	push	ax
	push	bx
	ENDM

RESTREGS MACRO
	pop	bx
	pop	ax
	ENDM

_TEXT	SEGMENT BYTE PUBLIC 'CODE'
	ASSUME	cs:_TEXT, ds:_TEXT

header	dw	-1, -1
	dw	strategy
buffer	db	BUFSIZE dup (0)
	REPT	2
	db	0FFh
	ENDM

strategy PROC FAR
	SaveRegs
	mov	cs:reqptr[2], es
	IF DEBUG
	call	LogWrite
	ELSE
	nop
	ENDIF
	RestRegs
	ret
strategy ENDP

interrupt PROC FAR
	call	strategy
	call	far ptr strategy
	jmp	short done
done:	retf
interrupt ENDP

helper	PROC NEAR
	loop	$
	mov	al, 101b
	ret
helper	ENDP
reqptr	dd	?
_TEXT	ENDS
	END
