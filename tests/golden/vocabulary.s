; vocabulary: every keyword of the vocabulary and every register, each at least once










	;INCLUDE defs.inc
!limit	set	10
!count	set	5

data	segment

msg	dc.b  1,2,3
wtab	dc.w  5
dtab	dc.l  7
bbuf	ds.b  1
wbuf	ds.w  1
dbuf	ds.l  1
buf

code	segment

	assume 	NOTHING
	org	$100
main	

top:
; each register stands where a misread name would change the output
	add	 bx,ax
	sub	 ax,bx
	cmp	 cx,dx
	and	 dx,cx
	or	 eax,ebx
	eor	 ebx,eax
	addx	 ecx,edx
	subx	 edx,ecx
	test.b	 al,ah
	xchg.b	 ah,al
	cmpxchg.b	 bl,bh
	xadd.b	 bh,bl
	roxl	 cl,ax
	movezx	 ch,ax
	movesx	 dl,dx
	ror.b	#1,dh
	lar	 si,ax
	lsl	 di,ax
	arpl	 bp,ax
	btst	 sp,ax
	btstc	 ebp,eax
	btstr	 esi,eax
	btsts	 esp,eax
	shld	 edi,eax,#4
	move	 CR0,eax
	move	 CR2,eax
	move	 CR3,eax
	move	 DR0,eax
	move	 DR1,eax
	move	 DR2,eax
	move	 DR3,eax
	move	 DR6,eax
	move	 DR7,eax
	move	 TR3,eax
	move	 TR4,eax
	move	 TR5,eax
; memory operands, segment overrides and the other instructions with operands
	bound	4(bx,si),ax
	ins.b	 dx,(di)
	ds:outs	(si),dx
	es:cs:movs	(si),(di)
	cmps.b	(di),(si)
	ss:lods.b	(si)
	scas.b	(di)
	push.w	4(bp)
	pop.w	(bx)
	inc.w	2(bx)
	dec.b	(si)
	not	cx
	neg	ax
	neg	bx
	mulu.b	bl
	muls	 bx,ax,#5
	divu	cx
	divs.b	(di)
	shrd	 bx,ax, cl
	rol	#1,ax
	asr	#1,ax
	shr	 cl,ax
	roxr	#1,ax
	asl	#1,bx
	asl	 cl,bx
	bswap	eax
	in.b	 dx,al
	out	 al,dx
	link	#0,#4
	trap	#$21
	trapv

	xlat.b	(bx)
	lea	 [bx+2],si
	lfs	 [bx],si
	lgs	(bx,si),di
	lss	msg,sp
	lds	 dword ptr [bp+6],si
	les	 [si],bx
	lldt	ax
	lmsw	ax
	lgdt	dtab
	lidt	(bx)
	ltr	ax
	sgdt	(si)
	sidt	(di)
	sldt	ax
	smsw	ax
	str	ax
	verr	ax
	verw	ax
; set on condition
	shi.b	al
	shi.b	ah
	scc.b	bl
	scc.b	bh
	scc.b	cl
	sls.b	ch
	sls.b	dl
	sls.b	dh
	sge.b	(bx)
	sge.b	(si)
	sle.b	(di)
	sle.b	2(bp)
	fs:seq.b	(bx)
	gs:seq.b	(si)
	sne	4(bx,si)
	sne	(bp,di)
	spo	(bx)
	spo	(si)
	spe	(di)
	spe	2(bx)
	scs.b	msg
	scs.b	bbuf
	scs.b	msg
	svc.b	al
	slt.b	al
	sczx.b	al
	sgt.b	al
	svs.b	al
	sgt.b	al
	slt.b	al
	spl.b	al
	smi.b	al
; loops, jumps and calls
	dbra	top
	dbeq	top
	dbeq	top
	dbne	top
	dbne	top
	bra	top
	braf	top
	bsr	top
	bhi	top
	bhi	top
	bcc	top
	bcc	top
	bcc	top
	bls	top
	bls	top
	bge	top
	bge	top
	ble	top
	ble	top
	beq	top
	beq	top
	becxz	top
	becxz	top
	bne	top
	bne	top
	bpo	top
	bpo	top
	bpe	top
	bpe	top
	bcs	top
	bcs	top
	bc	top
	bvc	top
	blt	top
	blt	top
	bcxz	top
	bgt	top
	bgt	top
	bpl	top
	bvs	top
	bmi	top
; repeat prefixes
	rep movs.b


	rep cmps.b


	rep cmps.w


	repne scas.b


	repnz scas.w


	rep stos.w	(di)

; instructions copied with their operands as written
	rept	2
	bs+	 bx,ax
	bs-	 dx,cx
	invlpg	[bx]
	aaa

	aad

	aam

	aas

	cmps.l

	daa

	das

	ins.b

	ins.w

	ins.l

	lahf

	lock 

	lods.b

	lods.w

	lods.l

	scas.l

	movs.w

	movs.l

	nop

	outs.b

	outs.w

	outs.l

	popa

	popa.l

	popf

	popf.l

	pusha

	pusha.l

	pushf

	pushf.l

	sahf

	rtid

	rei

	unlink

	stop

	ngc

	clc

	d+

	d-

	inton

	clts

	intoff

	exta.q

	exta.w

	exta.l

	cwd.l

	invd

	flush

	stc

	stos.b

	stos.w

	stos.l

	wait

	xlat

	rts

