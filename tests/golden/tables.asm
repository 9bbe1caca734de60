; tables: data tables with nested DUP groups, ? reservations and mixed db/dw/dd lists of
; strings, hexadecimal, binary and decimal numbers

ROWS	=	4
COLS	equ	8

tables	segment	byte public 'DATA'

; lookup tables
hexdig	db	'0123456789ABCDEF'
masks	db	00000001b, 00000010b, 00000100b, 10000000b
hi_nib	db	11110000b
squares	dw	0, 1, 4, 9, 16, 25, 36, 49
powers	dd	1, 10h, 100h, 1000h, 10000h
vectors	dd	0F000FFF0h, 0
words	dw	0FFFFh, 7FFFh, -1, 1234h

; mixed lists
menu	db	'1) Start', 13, 10, "2) Don't quit", 13, 10, '$'
seps	db	';', ',', 0
header	db	'TBL', 1, ?, ?, 0
names	db	8 dup (' '), 0
pairs	dw	2 dup (0FFh, ?), 10
offsets	dw	offset hexdig, offset masks, offset menu
tablen	equ	$ - hexdig

; nested repetitions
grid	db	ROWS dup (COLS dup (0))
frame	db	2 dup (3 dup (1, 2), 0Ah)
cube	dw	2 dup (2 dup (2 dup (7)))
mixed	db	1, 2, 3 dup (4, 5), 6
deep	db	2 dup (2 dup (?))

; reservations
scratch	db	?
counter	dw	?
far_ptr	dd	?
stack_area	dw	256 dup (?)
pixels	db	COLS*ROWS dup (?)
pad	db	?, ?, ?
rec	dd	?, 5, ?

; a record of fields
point	label	word
px	dw	0
py	dw	0
pcolor	db	0Fh, ?		; colour and a spare byte
tables	ends
	end
