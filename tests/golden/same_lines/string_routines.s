; string_routines: copy, length, search and upper-case routines with rep movsb, repne scasb,
; cld, lea, loop and conditional jumps

!TERM	set	0			; string terminator
!LEN_SRC	set	22

data	segment
src	dc.b  "Copy me; I'm a string",!TERM
dst	db	32 dup (0)
semi	ds.w  1


code	segment
	assume 	data

; copy cx bytes from ds:si to es:di
copy_block		
	d+				; copy upward
	rep movs.b
	rts


; length of the TERM-terminated string at es:di, returned in cx
str_len		
	push	di
	move	#$0FFFF,cx
	move.b	#!TERM,al
	d+
	repne scas.b
	not	cx
	dec	cx
	pop	di
	rts


; upper-case cx characters at ds:si
upcase		
next_ch:
	lods.b
	cmp.b	#'a',al
	bcs	keep
	cmp.b	#'z',al
	bhi	keep
	sub.b	#$20,al
	move	 al,-1(si)
keep:	dbra	next_ch
	rts


start:
	move	#data,ax
	move	 ax,ds
	move	 ax,es
	lea	src,si
	lea	dst,di
	move	#!LEN_SRC+1,cx
	bsr	copy_block

	lea	dst,di			; find the ';' in the copy
	bsr	str_len
	move.b	#';',al			; the quoted ';' starts no comment
	repne scas.b
	bne	no_semi
	dec	di
	move	 di,semi
no_semi:
	lea	dst,si
	move	#!LEN_SRC,cx
	bsr	upcase
	move	#$4C00,ax
	trap	#$21


