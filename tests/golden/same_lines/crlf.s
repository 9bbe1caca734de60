; crlf: CR LF line ends in the source give CR LF line ends in the target

start:	move	#1,ax		; one
	rep movs.b
msg	dc.b  'ok',$0D,$0A
; indented comment
	rts

