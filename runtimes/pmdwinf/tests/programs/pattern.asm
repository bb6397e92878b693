; SPDX-License-Identifier: GPL-2.0-or-later
; 8080 test program: fills the video RAM with a known picture, then idles with interrupts off.
; Byte x of line y: pixels (x + y) AND 3Fh, full intensity where (x + y) AND 40h; the bytes
; beyond 48 in each line hold 3Fh, which must not show.
        ORG 0
        DI
        LD HL,0C000h
line:   LD B,0                  ; x
byte:   LD A,H
        SUB 0C0h
        LD D,A                  ; line y = (HL - C000h) / 64 = D * 4 + (L / 64)
        LD A,L
        RLCA
        RLCA
        AND 3
        LD E,A
        LD A,D
        ADD A,A
        ADD A,A
        ADD A,E                 ; A = y
        ADD A,B                 ; A = x + y
        AND 7Fh
        LD C,A
        LD A,B
        CP 48
        LD A,C
        JP C,store
        LD A,3Fh
store:  LD (HL),A
        INC HL
        INC B
        LD A,B
        CP 64
        JP NZ,byte
        LD A,H
        OR A
        JP NZ,line              ; until HL wraps past FFFFh
idle:   JP idle
