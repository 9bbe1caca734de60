; hello_com: a .COM program (org 100h) that prints a $-terminated greeting with int 21h
; and returns the key pressed as its exit code

!CR	set	13
!LF	set	$0A

code	segment

	assume 	code
	org	$100

start:	bra.s	main		; skip over the data

msg	dc.b  'Hello, world!',!CR,!LF,'$'
prompt	dc.b  "Press a key to leave...$"
keycode	ds.b  1

main:
	move.b	#$09,ah			; DOS: print string
	move	#:msg,dx
	trap	#$21

	move	#:prompt,dx
	move.b	#9,ah
	trap	#$21

	move.b	#$08,ah			; read a key, no echo
	trap	#$21
	move	 al,keycode
	cmp.b	#$1B,al			; escape?
	beq	quit
	bsr	newline

quit:	move.b	keycode,al
	move.b	#$4C,ah			; terminate with return code
	trap	#$21

; print CR LF
newline		
	push	dx
	push	ax
	move.b	#$02,ah
	move.b	#!CR,dl
	trap	#$21
	move.b	#!LF,dl
	trap	#$21
	pop	ax
	pop	dx
	rts


