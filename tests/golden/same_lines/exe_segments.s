; exe_segments: an .EXE with stack, data and code segments (SEGMENT, ASSUME, PROC, ENDP, END)
; and value and register equates

!BUFLEN	set	64
!MAXTRY	set	3
;COUNTER	set	cx			; loop counter register
;ARGPTR	set	[bp+4]

stack_seg	segment	
	ds.w  128


data_seg	segment.w	PUBLIC
greeting	dc.b  'Type your name: $'
buffer	db	BUFLEN, ?, BUFLEN dup (0)
tries	dc.w  !MAXTRY
crlf	dc.b  13,10,'$'


code_seg	segment	
	assume 	data_seg

main		
	move	#data_seg,ax		; set up the data segment
	move	 ax,ds
	move	 ax,es

	move	#!MAXTRY,cx
again:
	move	#:greeting,dx
	bsr	print
	lea	buffer,dx
	move.b	#$0A,ah			; buffered keyboard input
	trap	#$21
	cmp.b	#0,buffer+1
	bne	got_name
	dec	cx
	bne	again

got_name:
	move	#:buffer,bx
	push	bx
	bsr	show
	move	#$4C00,ax
	trap	#$21


; print the $-terminated text at ds:dx
print		
	move.b	#9,ah
	trap	#$21
	rts


show	
	push	bp
	move	 sp,bp
	move	4(bp),si
	move.b	1(si),cl
	eor.b	 ch,ch
	move	#:crlf,dx
	bsr	print
	pop	bp
	rts	#2




