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
header	dc.b  'TBL',1
	ds.b  2
	dc.b  0
names	rept 8
	dc.b  ' '
	endr
	dc.b  0
pairs	rept 2
	dc.w  $0FF
	ds.w  1
	endr
	dc.w  10
offsets	dc.w  :hexdig,:masks,:menu
!tablen	set	*-hexdig

; nested repetitions
grid	rept !ROWS
	rept !COLS
	dc.b  0
	endr
	endr
frame	rept 2
	rept 3
	dc.b  1,2
	endr
	dc.b  $0A
	endr
cube	rept 2
	rept 2
	rept 2
	dc.w  7
	endr
	endr
	endr
mixed	dc.b  1,2
	rept 3
	dc.b  4,5
	endr
	dc.b  6
deep	rept 2
	ds.b  2
	endr

; reservations
scratch	ds.b  1
counter	ds.w  1
far_ptr	ds.l  1
stack_area	ds.w  256
pixels	ds.b  !COLS*!ROWS
pad	ds.b  3
rec	ds.l  1
	dc.l  5
	ds.l  1

; a record of fields
point
px	dc.w  0
py	dc.w  0
pcolor	dc.b  $0F
	ds.b  1		; colour and a spare byte
