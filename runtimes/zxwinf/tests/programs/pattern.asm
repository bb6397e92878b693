; SPDX-License-Identifier: GPL-2.0-or-later
; Snapshot of a program that draws a known picture and border, then idles with interrupts off.
; Pixels: pixel line k (0-7) of every character cell has its k+1 leftmost pixels in ink.
; Attributes of cell (row r, column c): e = (r + c) AND 7, ink e, paper (e + 4) AND 7,
; BRIGHT in rows 12-23. Border: magenta from an even port; a later write to an odd port
; is ignored.
        org 0x4000 - 27
        db 0                    ; I
        dw 0, 0, 0, 0           ; HL', DE', BC', AF'
        dw 0, 0, 0, 0, 0        ; HL, DE, BC, IY, IX
        db 0                    ; interrupts disabled
        db 0                    ; R
        dw 0                    ; AF
        dw stack                ; SP: the return address is `start`
        db 1                    ; interrupt mode 1
        db 0                    ; border black until the program sets it

        ds 0x8000 - $           ; screen and RAM up to the program, zero

start:  di
        ld a, 3
        out (0xFC), a           ; even port: border magenta
        ld a, 4
        out (0xFF), a           ; odd port: no effect

        ld hl, 0x4000
pixels: ld a, h
        and 7                   ; pixel line within the character cell
        ld b, a
        ld a, 0x80
        jr z, store
widen:  sra a                   ; one more ink pixel per line
        djnz widen
store:  ld (hl), a
        inc hl
        ld a, h
        cp 0x58
        jr nz, pixels

attrs:  ld a, l
        and 31
        ld c, a                 ; c: column
        ld a, h
        and 3
        add a, a
        add a, a
        add a, a
        ld d, a
        ld a, l
        rlca
        rlca
        rlca
        and 7
        add a, d
        ld e, a                 ; e: row
        add a, c
        and 7
        ld c, a                 ; ink
        add a, 4
        and 7
        add a, a
        add a, a
        add a, a                ; paper, shifted into place
        or c
        ld c, a
        ld a, e
        cp 12
        ld a, c
        jr c, plain
        or 0x40                 ; BRIGHT
plain:  ld (hl), a
        inc hl
        ld a, h
        cp 0x5B
        jr nz, attrs

idle:   jr idle

        ds 0xFF00 - $
stack:  dw start
        ds 0xFFFF - $ + 1       ; RAM up to 0xFFFF
