; crlf: CR LF line ends in the source give CR LF line ends in the target

start:	mov	ax, 1		; one
	rep	movsb
msg	db	'ok', 0Dh, 0Ah
		; indented comment
	ret
	end	start
