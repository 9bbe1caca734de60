; simplified: TASM's simplified-segment style with @@ local labels, fields reached through
; [bx].field, $ in names and real constants
        .MODEL SMALL
        .STACK 100h
x_pos   = 0
y_pos   = 2
        .DATA
point   dw 0, 0
scale   dd 80.0, 0.0245436926066
tiny    dd 1.5e10, 2.5E-3
$$buf   db 16 dup (?)
msg$    db 'done$'
        .CODE
start:  mov ax,@data
        mov ds, ax
        mov ax, DGROUP
        mov bx, offset point
        mov ax, [bx].x_pos
        mov [bx].y_pos, ax
        mov cx, 10
@@loop: inc word ptr [bx].x_pos
        loop @@loop
        jcxz @@done
        jmp short @@loop
@@done: lea si, [bx+si+2]
        mov dx, offset msg$
        mov ah, 9
        int 21h
        JE $$IF1
$$IF1:  mov ax, 4C00h
        int 21h
        END start
