; SPDX-License-Identifier: GPL-2.0-or-later
; The demo in the ROM module of pmdrun's firmware, in 8080 instructions: the monitor copies it
; to 0000h and starts it. A block bounces to the slice interrupt's beat under a blinking line;
; any key returns to the monitor.
        INCLUDE "entries.inc"

row_bytes EQU 64
track     EQU 0C000h + 16 * 8 * row_bytes   ; text row 16

        ORG 0
        JP start

        DS 38h - $, 0
        EI                      ; RST 7, the slice interrupt: just wakes the HLT below
        RET

start:  DI
        LD SP,8000h
        CALL mon_cls
        LD A,40h
        CALL mon_attr
        LD HL,020Ch
        CALL mon_locate
        LD HL,title_text
        CALL mon_print
        XOR A
        CALL mon_attr
        LD HL,0407h
        CALL mon_locate
        LD HL,about_text
        CALL mon_print
        LD A,0C0h
        CALL mon_attr
        LD HL,1C11h
        CALL mon_locate
        LD HL,key_text
        CALL mon_print

release:
        CALL mon_scan           ; the key that started the demo is still held
        OR A
        JP NZ,release

        LD BC,0001h             ; B: column of the block, C: its step
        EI
frame:  HALT
        LD A,0
        CALL block
        LD A,B
        ADD A,C
        LD B,A
        JP Z,turn
        CP 47
        JP NZ,moved
turn:   LD A,C
        CPL
        INC A
        LD C,A
moved:  LD A,7Fh
        CALL block
        CALL mon_scan
        OR A
        JP Z,frame
        JP mon_start

; Fills the eight lines of the block's cell at column B with A.
block:  PUSH BC
        LD HL,track
        LD E,B
        LD D,0
        ADD HL,DE
        LD DE,row_bytes
        LD B,8
bl_line:
        LD (HL),A
        ADD HL,DE
        DEC B
        JP NZ,bl_line
        POP BC
        RET

title_text: DB "DEMO FROM THE ROM MODULE", 0
about_text: DB "THE BLOCK MOVES ONCE PER INTERRUPT", 0
key_text:   DB "PRESS ANY KEY", 0
