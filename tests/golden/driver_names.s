; driver_names: a device driver's request header as a structure, byte and word flags, register
; and size-text equates given again in each procedure, equates used in other letter case
!STATUS_DONE	set	$0100
!Max_Units	set	2
;ReqHdr	STRUC
!rhLength	set	0
!rhUnit	set	!rhLength+1
!rhCommand	set	!rhUnit+1
!rhStatus	set	!rhCommand+1
!rhReserved	set	!rhStatus+2
!ReqHdr	set	!rhReserved+8
;REQ	set	es:[bx]
_TEXT	segment

busy	dc.b  0
units	dc.w  0
request	ds.l  1
saved	ds.b  !ReqHdr
strategy:
	cs:move.w	 bx,request
	move.b	#1,busy
	inc.w	units
	rts

;@@arg	set	word ptr [bp+4]
getunit:
	push	bp
	move	 sp,bp
	move	4(bp),ax
	cmp.b	#!MAX_UNITS,al
	es:move.w	#!status_done,!rhStatus(bx)
	es:move.b	!rhUnit(bx),al
	pop	bp
	rts

;@@arg	set	byte ptr [bp+6]
setflag:
	move.b	#0,6(bp)
	move	 al,busy
	test.b	#$80,busy
	move	#1,ax
	move	#!ReqHdr,cx
	rts

