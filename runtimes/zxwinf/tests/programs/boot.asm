; SPDX-License-Identifier: GPL-2.0-or-later
; Snapshot whose stack returns to address 0: the ROM starts as after power-on.
        org 0
        db 0                    ; I
        dw 0, 0, 0, 0           ; HL', DE', BC', AF'
        dw 0, 0, 0, 0, 0        ; HL, DE, BC, IY, IX
        db 0                    ; interrupts disabled
        db 0                    ; R
        dw 0                    ; AF
        dw 0xFFFE               ; SP: the return address is the last word of RAM
        db 1                    ; interrupt mode 1
        db 7                    ; border white
        ds 49152                ; RAM 0x4000-0xFFFF, all zero
