; SPDX-License-Identifier: GPL-2.0-or-later
; Benchmark program (8080): changes the top of the screen all the time, with interrupts off,
; so that every slice shows a new picture. Runs from 0000h.
        ORG 0
        DI
        LD HL,0C000h
change: INC (HL)
        INC L
        JP change
