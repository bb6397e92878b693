; SPDX-License-Identifier: GPL-2.0-or-later
; Snapshot of a 1 kHz tone of 25 % duty: the beeper bit high for 875 T-states and low for
; 2625, 3500 in all, with interrupts off. Each half is timed from one OUT to the next.
        org 0x4000 - 27
        db 0                    ; I
        dw 0, 0, 0, 0           ; HL', DE', BC', AF'
        dw 0, 0, 0, 0, 0        ; HL, DE, BC, IY, IX
        db 0                    ; interrupts disabled
        db 0                    ; R
        dw 0                    ; AF
        dw stack                ; SP: the return address is `start`
        db 1                    ; interrupt mode 1
        db 0                    ; border black

        ds 0x8000 - $

start:  di
loop:   ld a, 0x10              ; 7
        out (0xFE), a           ; 11: beeper high
        ld b, 66                ; 7
on:       djnz on                 ; 13 * 66 - 5
        xor a                   ; 4
        out (0xFE), a           ; 11: beeper low, 7 + 853 + 4 + 11 = 875 after the high OUT
        ld b, 199               ; 7
off:      djnz off                ; 13 * 199 - 5
        nop                     ; 4
        nop                     ; 4
        jp loop                 ; 10; with 7 + 11 at loop: 7 + 2582 + 8 + 10 + 18 = 2625

        ds 0xFF00 - $
stack:  dw start
        ds 0xFFFF - $ + 1
