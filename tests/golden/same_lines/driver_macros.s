; driver_macros: a device driver with macros, a REPT block, conditional assembly, listing
; directives, FAR procedures and their callers, retf and a FAR external
	.xlist
	
!DEBUG	set	0
!BUFSIZE	set	4
	EXTRN	LogWrite:FAR

SAVEREGS MACRO
	push	ax
	push	bx
	ENDM

RESTREGS MACRO
	pop	bx
	pop	ax
	ENDM

_TEXT	segment.b	PUBLIC
	assume 	_TEXT

header	dc.w  -1,-1
	dc.w  strategy
buffer	db	BUFSIZE dup (0)
	rept	2
	dc.b  $0FF
	endr

strategy 	
	SaveRegs
	cs:move	 es,reqptr+2
	IF DEBUG
	bsr	LogWrite
	ELSE
	nop
	ENDIF
	RestRegs
	rts


interrupt 	
	bsr	strategy
	bsr	strategy
	bra.s	done
done:	retf


helper		
	dbra	*
	move.b	#%101,al
	rts

reqptr	ds.l  1


