; tables: data tables with nested DUP groups, ? reservations and mixed db/dw/dd lists of
; strings, hexadecimal, binary and decimal numbers

!ROWS	set	4
!COLS	set	8

tables	segment.b	public

; lookup tables
hexdig	dc.b  '0123456789ABCDEF'
masks	dc.b  %00000001,%00000010,%00000100,%10000000
hi_nib	dc.b  %11110000
squares	dc.w  0,1,4,9,16,25,36,49
powers	dc.l  1,$10,$100,$1000,$10000
vectors	dc.l  $0F000FFF0,0
words	dc.w  $0FFFF,$7FFF,-1,$1234

; mixed lists
menu	dc.b  '1) Start',13,10,"2) Don't quit",13,10,'$'
seps	dc.b  ';',',',0
header	db	'TBL', 1, ?, ?, 0
names	db	8 dup (' '), 0
pairs	dw	2 dup (0FFh, ?), 10
offsets	dc.w  :hexdig,:masks,:menu
!tablen	set	*-hexdig

; nested repetitions
grid	db	ROWS dup (COLS dup (0))
frame	db	2 dup (3 dup (1, 2), 0Ah)
cube	dw	2 dup (2 dup (2 dup (7)))
mixed	db	1, 2, 3 dup (4, 5), 6
deep	db	2 dup (2 dup (?))

; reservations
scratch	ds.b  1
counter	ds.w  1
far_ptr	ds.l  1
stack_area	ds.w  256
pixels	ds.b  !COLS*!ROWS
pad	ds.b  3
rec	dd	?, 5, ?

; a record of fields
point
px	dc.w  0
py	dc.w  0
pcolor	db	0Fh, ?		; colour and a spare byte


