; c_callable: Ideal-mode routines called from C in the medium model: arguments, saved
; registers and locals (whose pops TASM writes before each return), a macro whose parameter
; is read as a value, local @@ labels and external words
	IDEAL
	MODEL	MEDIUM,C

!SCREENSEG	set	$0a000
!STATUS_1	set	$3da

MACRO	WAITPORT port, bit
@@again:
	in.b	dx,al
	test.b	bit,al
	beq	@@again
ENDM

	DATASEG
EXTRN	TimeCount:WORD
EXTRN	linewidth:WORD
starttime	ds.w  1

	CODESEG

VL_WaitVBL
PUBLIC	VL_WaitVBL
	move	#!STATUS_1,dx
	move	num,cx
@@wait:
	in.b	dx,al
	test.b	#8,al
	bne	@@wait
	dbra	@@wait
	rts


VL_ScreenToScreen
PUBLIC	VL_ScreenToScreen
USES	SI,DI
	move	#!SCREENSEG,ax
	move	ax,es
	move	source,si
	move	dest,di
	move	linewidth,bx
	sub	wide,bx
	move	TimeCount,ax
	move	ax,starttime
@@line:
	move	wide,cx
	rep movs.b
	add	bx,si
	dec	height
	bne	@@line
	rts


VL_Plain
	eor	ax,ax
	rts


VL_Count
	LOCAL	@@tmp:WORD = LSIZE
	move	cx,@@tmp
	bsr	VL_Plain
	rts


