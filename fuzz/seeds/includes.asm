; every file of the include folder, and the names they define
	include deep.inc
	include self.inc
	include long.inc
	include CASE.INC
	include pipe.inc
	include zero.inc
	include dir.inc
	mov ax, DEEP0
	mov ax, DEEP63
	mov ax, DEEP64
	mov bx, SELF
	mov cx, CASE_SEG
	db LONG_NAME
