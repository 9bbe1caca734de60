; vocabulary: every keyword of the vocabulary and every register, each at least once
.8086
.186
.286
.386
.486
	INCLUDE	defs.inc
limit	equ	10
count	=	5

data	SEGMENT
msg	db	1, 2, 3
wtab	dw	5
dtab	dd	7
bbuf	db	?
wbuf	dw	?
dbuf	dd	?
buf	LABEL	byte
data	ENDS

code	SEGMENT
	ASSUME	ds:NOTHING
	ORG	100h
main	PROC
top:
; each register stands where a misread name would change the output
	add	ax, bx
	sub	bx, ax
	cmp	dx, cx
	and	cx, dx
	or	ebx, eax
	xor	eax, ebx
	adc	edx, ecx
	sbb	ecx, edx
	test	ah, al
	xchg	al, ah
	cmpxchg	bh, bl
	xadd	bl, bh
	rcl	ax, cl
	movzx	ax, ch
	movsx	dx, dl
	ror	dh, 1
	lar	ax, si
	lsl	ax, di
	arpl	ax, bp
	bt	ax, sp
	btc	eax, ebp
	btr	eax, esi
	bts	eax, esp
	shld	eax, edi, 4
	mov	eax, CR0
	mov	eax, CR2
	mov	eax, CR3
	mov	eax, DR0
	mov	eax, DR1
	mov	eax, DR2
	mov	eax, DR3
	mov	eax, DR6
	mov	eax, DR7
	mov	eax, TR3
	mov	eax, TR4
	mov	eax, TR5
; memory operands, segment overrides and the other instructions with operands
	bound	ax, [bx+si+4]
	ins	byte ptr es:[di], dx
	outs	dx, ds:[si]
	movs	es:[di], cs:[si]
	cmps	byte ptr [si], [di]
	lods	byte ptr ss:[si]
	scas	byte ptr [di]
	push	word ptr [bp+4]
	pop	word ptr [bx]
	inc	word ptr [bx+2]
	dec	byte ptr [si]
	not	cx
	neg	ax
	negs	bx
	mul	bl
	imul	ax, bx, 5
	div	cx
	idiv	byte ptr [di]
	shrd	ax, bx, cl
	rol	ax, 1
	sar	ax, 1
	shr	ax, cl
	rcr	ax, 1
	sal	bx, 1
	shl	bx, cl
	bswap	eax
	in	al, dx
	out	dx, al
	enter	4, 0
	int	21h
	into
	xlat	byte ptr [bx]
	lea	si, [bx+2]
	lfs	si, [bx]
	lgs	di, [bx+si]
	lss	sp, msg
	lds	si, dword ptr [bp+6]
	les	bx, [si]
	lldt	ax
	lmsw	ax
	lgdt	dtab
	lidt	[bx]
	ltr	ax
	sgdt	[si]
	sidt	[di]
	sldt	ax
	smsw	ax
	str	ax
	verr	ax
	verw	ax
; set on condition
	setnbe	al
	seta	ah
	setae	bl
	setnb	bh
	setnc	cl
	setbe	ch
	setse	dl
	setna	dh
	setge	byte ptr [bx]
	setnl	byte ptr [si]
	setle	byte ptr [di]
	setng	byte ptr [bp+2]
	sete	byte ptr fs:[bx]
	setz	byte ptr gs:[si]
	setnz	[bx+si+4]
	setne	[bp+di]
	setpo	[bx]
	setnp	[si]
	setpe	[di]
	setp	[bx+2]
	setnae	msg
	setb	bbuf
	setc	byte ptr msg
	setno	al
	setnge	al
	setczx	al
	setnle	al
	seto	al
	setg	al
	setl	al
	setns	al
	sets	al
; loops, jumps and calls
	loop	top
	loope	top
	loopz	top
	loopne	top
	loopnz	top
	jmp	top
	jmpf	top
	call	top
	jnbe	top
	ja	top
	jae	top
	jnb	top
	jnc	top
	jbe	top
	jna	top
	jge	top
	jnl	top
	jle	top
	jng	top
	je	top
	jz	top
	jecxz	top
	jcez	top
	jnz	top
	jne	top
	jpo	top
	jnp	top
	jpe	top
	jp	top
	jnae	top
	jb	top
	jc	top
	jno	top
	jnge	top
	jl	top
	jcxz	top
	jnle	top
	jg	top
	jns	top
	jo	top
	js	top
; repeat prefixes
	rep	movsb
	repe	cmpsb
	repz	cmpsw
	repne	scasb
	repnz	scasw
	rep	stos word ptr [di]
; instructions copied with their operands as written
	REPT	2
	bsf	ax, bx
	bsr	cx, dx
	invlpg	[bx]
	aaa
	aad
	aam
	aas
	cmpsd
	daa
	das
	insb
	insw
	insd
	lahf
	lock
	lodsb
	lodsw
	lodsd
	scasd
	movsw
	movsd
	nop
	outsb
	outsw
	outsd
	popa
	popad
	popf
	popfd
	pusha
	pushad
	pushf
	pushfd
	sahf
	iretd
	iret
	leave
	hlt
	cmc
	clc
	cld
	std
	cli
	clts
	sti
	cdq
	cbw
	cwd
	cwde
	invd
	wbinvd
	stc
	stosb
	stosw
	stosd
	wait
	xlatb
	ret
main	ENDP
code	ENDS
	END	main
