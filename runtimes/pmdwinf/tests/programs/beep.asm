; SPDX-License-Identifier: GPL-2.0-or-later
; 8080 program of a tone on the beeper (bit 2 of the system PPI's port C): set through the bit
; set/reset port F7h, cleared by writing port F6h. High 1566 T-states, low 529: 2095 T-states
; a period (1001.0 Hz at 2 097 150 T-states a second), 74.7 % duty. Interrupts stay off.
        INCLUDE "entries.inc"
        ORG 0
loop:   LD A,05h                ; 7: set/reset word "set bit 2"
        out_a 0F7h              ; 10: beeper high
        LD B,103                ; 7
on:     DEC B                   ; 5
        JP NZ,on                ; 10
        XOR A                   ; 4
        out_a 0F6h              ; 10: beeper low, 7 + 15 * 103 + 4 + 10 = 1566 after the high OUT
        LD B,33                 ; 7
off:    DEC B                   ; 5
        JP NZ,off               ; 10
        JP loop                 ; 10; with 7 + 10 at loop: 7 + 495 + 10 + 17 = 529
