; string_routines: copy, length, search and upper-case routines with rep movsb, repne scasb,
; cld, lea, loop and conditional jumps

TERM	equ	0			; string terminator
LEN_SRC	=	22

data	segment
src	db	"Copy me; I'm a string", TERM
dst	db	32 dup (0)
semi	dw	?
data	ends

code	segment
	assume	cs:code, ds:data, es:data

; copy cx bytes from ds:si to es:di
copy_block	proc	near
	cld				; copy upward
	rep	movsb
	ret
copy_block	endp

; length of the TERM-terminated string at es:di, returned in cx
str_len	proc	near
	push	di
	mov	cx, 0FFFFh
	mov	al, TERM
	cld
	repne	scasb
	not	cx
	dec	cx
	pop	di
	ret
str_len	endp

; upper-case cx characters at ds:si
upcase	proc	near
next_ch:
	lodsb
	cmp	al, 'a'
	jb	keep
	cmp	al, "z"
	ja	keep
	sub	al, 20h
	mov	[si-1], al
keep:	loop	next_ch
	ret
upcase	endp

start:
	mov	ax, data
	mov	ds, ax
	mov	es, ax
	lea	si, src
	lea	di, dst
	mov	cx, LEN_SRC + 1
	call	copy_block

	lea	di, dst			; find the ';' in the copy
	call	str_len
	mov	al, ';'			; the quoted ';' starts no comment
	repne	scasb
	jne	no_semi
	dec	di
	mov	semi, di
no_semi:
	lea	si, dst
	mov	cx, LEN_SRC
	call	upcase
	mov	ax, 4C00h
	int	21h
code	ends
	end	start
