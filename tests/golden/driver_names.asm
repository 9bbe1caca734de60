; driver_names: a device driver's request header as a structure, byte and word flags, register
; and size-text equates given again in each procedure, equates used in other letter case
STATUS_DONE	equ	0100h
Max_Units	=	2
ReqHdr	STRUC
rhLength	db	?
rhUnit	db	?
rhCommand	db	?
rhStatus	dw	?
rhReserved	db	8 dup (?)
ReqHdr	ENDS
REQ	equ	es:[bx]
_TEXT	SEGMENT
busy	db	0
units	dw	0
request	dd	?
saved	ReqHdr	<>
strategy:
	mov	word ptr cs:request, bx
	mov	busy, 1
	inc	units
	ret
@@arg	equ	word ptr [bp+4]
getunit:
	push	bp
	mov	bp, sp
	mov	ax, @@arg
	cmp	al, MAX_UNITS
	mov	REQ.rhStatus, status_done
	mov	al, REQ.rhUnit
	pop	bp
	ret
@@arg	equ	byte ptr [bp+6]
setflag:
	mov	@@arg, 0
	mov	busy, al
	test	busy, 80h
	mov	ax, type busy
	mov	cx, size ReqHdr
	ret
_TEXT	ENDS
	END
