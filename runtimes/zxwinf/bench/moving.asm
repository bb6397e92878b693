; SPDX-License-Identifier: GPL-2.0-or-later
; Benchmark snapshot: a program that changes the top of the screen all the time, with
; interrupts off, so that every slice shows a new picture.
        org 0x4000 - 27
        db 0                    ; I
        dw 0, 0, 0, 0           ; HL', DE', BC', AF'
        dw 0, 0, 0, 0, 0        ; HL, DE, BC, IY, IX
        db 0                    ; interrupts disabled
        db 0                    ; R
        dw 0                    ; AF
        dw stack                ; SP: the return address is `start`
        db 1                    ; interrupt mode 1
        db 1                    ; border blue

        ds 0x8000 - $

start:  ld hl, 0x4000
change: inc (hl)
        inc l
        jr change

        ds 0xFF00 - $
stack:  dw start
        ds 0xFFFF - $ + 1
