; simplified: TASM's simplified-segment style with @@ local labels, fields reached through
; [bx].field, $ in names and real constants
        .MODEL SMALL
        .STACK 100h
!x_pos   set	0
!y_pos   set	2
        .DATA
point   dc.w  0,0
scale   dc.l  80.0,0.0245436926066
tiny    dc.l  1.5e10,2.5E-3
$$buf   ds.b  16
msg$    dc.b  'done$'
        .CODE
start:  move	#@data,ax
        move	 ax,ds
        move	#DGROUP,ax
        move	#:point,bx
        move	!x_pos(bx),ax
        move	 ax,!y_pos(bx)
        move	#10,cx
@@loop: inc.w	!x_pos(bx)
        dbra	@@loop
        bcxz	@@done
        bra.s	@@loop
@@done: lea	2(bx,si),si
        move	#:msg$,dx
        move.b	#9,ah
        trap	#$21
        beq	$$IF1
$$IF1:  move	#$4C00,ax
        trap	#$21

