; SPDX-License-Identifier: GPL-2.0-or-later
; Free firmware of pmdrun for the PMD-85, in 8080 instructions (Z80 mnemonics, pasmo --w8080):
; a monitor at 8000h with its own font, and the ROM module from 9000h holding a demo that the
; monitor copies into RAM through the module ports and starts. 13312 bytes, 8000h-B3FFh.
        INCLUDE "entries.inc"

; Monitor variables in the RAM at B400h, the stack below C000h.
cur_row   EQU 0B400h    ; cursor text row, 0-31
cur_col   EQU 0B401h    ; cursor column, 0-47
attr      EQU 0B402h    ; bits 6 and 7 of the characters shown
line_len  EQU 0B403h    ; characters typed on the command line
line_buf  EQU 0B410h    ; the command line
line_max  EQU 40
key_head  EQU 0B440h    ; key buffer: where the interrupt puts the next key, 0-15
key_tail  EQU 0B441h    ; where getkey takes the next key, 0-15
key_held  EQU 0B448h    ; the keys of columns 0-14 held at the last interrupt (bits 0-4)
key_buf   EQU 0B460h    ; 16 keys typed and not yet taken
key_size  EQU 16
rst7      EQU 0038h     ; where the slice interrupt (RST 7) jumps

video     EQU 0C000h    ; 256 lines of 64 bytes, 48 shown

        ORG 8000h
        JP do_start
        JP do_cls
        JP do_putch
        JP do_print
        JP do_locate
        JP do_scan
        JP do_attr

do_start:
        DI
        LD SP,0C000h
        CALL key_start
        EI
        CALL do_cls
        CALL title

; The command line: typed keys are echoed after the prompt until ENTER.
prompt:
        LD A,40h
        CALL do_attr
        LD HL,prompt_text
        CALL do_print
        XOR A
        LD (line_len),A
edit:   CALL cursor_on
        CALL getkey
        PUSH AF
        CALL cursor_off
        POP AF
        CP 13
        JP Z,enter
        CP 8
        JP Z,backspace
        LD B,A
        LD A,(line_len)
        CP line_max
        JP NC,edit
        LD E,A
        LD D,0
        LD HL,line_buf
        ADD HL,DE
        LD (HL),B
        INC A
        LD (line_len),A
        LD A,B
        CALL do_putch
        JP edit

backspace:
        LD A,(line_len)
        OR A
        JP Z,edit
        DEC A
        LD (line_len),A
        LD HL,cur_col
        DEC (HL)
        JP edit

enter:  CALL newline
        LD HL,cmd_demo
        CALL match
        JP Z,run_demo
        LD HL,cmd_cls
        CALL match
        JP Z,clear
        LD HL,cmd_help
        CALL match
        JP Z,help
        LD A,(line_len)
        OR A
        JP Z,prompt
        XOR A
        CALL do_attr
        LD HL,unknown_text
        CALL do_print
        JP prompt

clear:  CALL do_cls
        JP prompt

help:   XOR A
        CALL do_attr
        LD HL,help_text
        CALL do_print
        JP prompt

; Z set when the command line equals the text at HL.
match:  LD DE,line_buf
        LD A,(line_len)
        LD B,A
m_next: LD A,B
        OR A
        JP Z,m_end
        LD A,(DE)
        CP (HL)
        RET NZ
        INC HL
        INC DE
        DEC B
        JP m_next
m_end:  LD A,(HL)
        OR A
        RET

; Copies the demo from the ROM module, byte by byte through ports F9h, FAh and F8h, into RAM
; from 0000h and starts it there.
run_demo:
        DI
        LD HL,0
        LD DE,0
        LD BC,demo_size
rd_next:
        LD A,L
        out_a 0F9h
        LD A,H
        out_a 0FAh
        IN A,(0F8h)
        LD (DE),A
        INC HL
        INC DE
        DEC BC
        LD A,B
        OR C
        JP NZ,rd_next
        JP 0

; The title screen: two bars around the name, then the commands.
title:  LD HL,video + 3 * 64
        CALL bar
        LD HL,video + 34 * 64
        CALL bar
        LD A,40h
        CALL do_attr
        LD HL,010Dh
        CALL do_locate
        LD HL,title_text
        CALL do_print
        XOR A
        CALL do_attr
        LD HL,0305h
        CALL do_locate
        LD HL,subtitle_text
        CALL do_print
        LD HL,0500h
        CALL do_locate
        LD HL,help_text
        CALL do_print
        LD HL,0A00h
        JP do_locate

bar:    LD B,48
bar_l:  LD (HL),7Fh
        INC HL
        DEC B
        JP NZ,bar_l
        RET

; Puts the key interrupt at RST 7 and empties the key buffer; keys held now count only once
; they have been let go and pressed again.
key_start:
        LD A,0C3h               ; JP key_isr
        LD (rst7),A
        LD HL,key_isr
        LD (rst7 + 1),HL
        XOR A
        LD (key_head),A
        LD (key_tail),A
        LD HL,key_held
        LD B,15
ks_col: LD (HL),1Fh
        INC HL
        DEC B
        JP NZ,ks_col
        RET

; The slice interrupt: every key pressed since the last one goes into the key buffer, so keys
; typed while the monitor is busy (scrolling) are not lost. Keeps every register and the
; keyboard column the interrupted code selected.
key_isr:
        PUSH AF
        PUSH BC
        PUSH DE
        PUSH HL
        IN A,(0F4h)             ; port F4h reads back the column last selected
        PUSH AF
        LD HL,key_held
        LD DE,key_chars
        LD C,0
ki_col: LD A,C
        out_a 0F4h
        IN A,(0F5h)
        CPL
        AND 1Fh
        LD B,A                  ; held now
        LD A,(HL)
        CPL
        AND B                   ; pressed since the last interrupt
        LD (HL),B
        LD B,A
        PUSH HL
        LD H,5
ki_bit: LD A,B
        RRCA
        LD B,A
        JP NC,ki_next
        LD A,(DE)
        OR A
        CALL NZ,key_put
ki_next:
        INC DE
        DEC H
        JP NZ,ki_bit
        POP HL
        INC HL
        INC C
        LD A,C
        CP 15
        JP C,ki_col
        POP AF
        out_a 0F4h
        POP HL
        POP DE
        POP BC
        POP AF
        EI
        RET

; Puts character A into the key buffer; a key typed into a full buffer is dropped. Keeps BC,
; DE and HL.
key_put:
        PUSH HL
        PUSH DE
        LD E,A
        LD A,(key_head)
        LD L,A
        INC A
        AND key_size - 1
        LD D,A
        LD A,(key_tail)
        CP D
        JP Z,kp_full
        LD A,L
        ADD A,key_buf AND 0FFh
        LD L,A
        LD H,key_buf SHR 8
        LD (HL),E
        LD A,D
        LD (key_head),A
kp_full:
        POP DE
        POP HL
        RET

; Waits for a key in the key buffer and returns its character in A. Keeps BC, DE and HL.
getkey: PUSH HL
        PUSH DE
gk_wait:
        LD A,(key_head)
        LD E,A
        LD A,(key_tail)
        CP E
        JP Z,gk_wait
        LD E,A
        ADD A,key_buf AND 0FFh
        LD L,A
        LD H,key_buf SHR 8
        LD A,E
        INC A
        AND key_size - 1
        LD (key_tail),A
        LD A,(HL)
        POP DE
        POP HL
        RET

; Scans the keyboard columns 0-14; A is the character of the first held key, or 0.
do_scan:
        PUSH BC
        PUSH DE
        PUSH HL
        LD C,0
        LD HL,key_chars
sc_col: LD A,C
        out_a 0F4h
        IN A,(0F5h)
        CPL
        LD E,A
        LD B,5
sc_bit: LD A,E
        RRCA
        LD E,A
        JP NC,sc_skip
        LD A,(HL)
        OR A
        JP NZ,sc_done
sc_skip:
        INC HL
        DEC B
        JP NZ,sc_bit
        INC C
        LD A,C
        CP 15
        JP C,sc_col
        XOR A
sc_done:
        POP HL
        POP DE
        POP BC
        RET

do_attr:
        LD (attr),A
        RET

do_locate:
        LD A,H
        LD (cur_row),A
        LD A,L
        LD (cur_col),A
        RET

do_cls: LD HL,video
cl_next:
        LD (HL),0
        INC L
        JP NZ,cl_next
        INC H
        JP NZ,cl_next
        LD (cur_row),HL         ; HL is 0000h here: row 0 and column 0
        RET

do_print:
        LD A,(HL)
        OR A
        RET Z
        CALL do_putch
        INC HL
        JP do_print

; Shows A at the cursor and moves the cursor on, to the next line after column 47 or for 13.
; Keeps BC, DE and HL.
do_putch:
        PUSH HL
        PUSH DE
        PUSH BC
        CP 13
        JP Z,pc_line
        CALL draw_char
        LD HL,cur_col
        INC (HL)
        LD A,(HL)
        CP 48
        JP C,pc_done
pc_line:
        CALL newline
pc_done:
        POP BC
        POP DE
        POP HL
        RET

newline:
        XOR A
        LD (cur_col),A
        LD A,(cur_row)
        INC A
        CP 32
        JP C,nl_set
        CALL scroll
        LD A,31
nl_set: LD (cur_row),A
        RET

; Moves the text rows 1-31 up by one and clears row 31. Only the 48 shown bytes of each pixel
; line are copied, unrolled: about 7 slices a scroll instead of 13.
scroll: LD HL,video + 8 * 64
        LD DE,video
sc_line:
        REPT 48
        LD A,(HL)
        LD (DE),A
        INC L
        INC E
        ENDM
        LD A,L                  ; on to the next line: 16 bytes on, the same in both
        ADD A,16
        LD L,A
        LD E,A
        JP NC,sc_line
        INC D
        INC H
        JP NZ,sc_line
        EX DE,HL                ; row 31, from FE00h
sc_clear:
        LD (HL),0
        INC L
        JP NZ,sc_clear
        INC H
        JP NZ,sc_clear
        RET

; HL: video address of the top pixel line of the cursor's cell.
cell_address:
        LD A,(cur_row)
        ADD A,A
        ADD A,video SHR 8
        LD H,A
        LD A,(cur_col)
        LD L,A
        RET

; Draws character A (20h-5Fh, others as '?') in the cursor's cell with the bits of `attr`.
draw_char:
        SUB 20h
        CP 40h
        JP C,dc_known
        LD A,'?' - 20h
dc_known:
        LD L,A
        LD H,0
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        LD DE,font
        ADD HL,DE
        EX DE,HL
        CALL cell_address
        LD A,(attr)
        LD C,A
        LD B,8
dc_line:
        LD A,(DE)
        OR C
        LD (HL),A
        INC DE
        LD A,L
        ADD A,64
        LD L,A
        JP NC,dc_same
        INC H
dc_same:
        DEC B
        JP NZ,dc_line
        RET

; The cursor: a blinking line at the bottom of its cell.
cursor_on:
        CALL cell_address
        LD DE,64
        LD B,7
co_line:
        LD (HL),0
        ADD HL,DE
        DEC B
        JP NZ,co_line
        LD (HL),0FFh
        RET

cursor_off:
        LD A,' '
        JP draw_char

prompt_text:    DB "> ", 0
title_text:     DB "PMDRUN  FREE  MONITOR", 0
subtitle_text:  DB "OWN FIRMWARE FOR THE PMD-85 ON AN 8080", 0
help_text:      DB "TYPE A LINE AND PRESS ENTER. COMMANDS:", 13
                DB "  DEMO  RUNS THE DEMO FROM THE ROM MODULE", 13
                DB "  CLS   CLEARS THE SCREEN", 13
                DB "  HELP  SHOWS THESE COMMANDS", 13, 0
unknown_text:   DB "? UNKNOWN COMMAND, TRY HELP", 13, 0
cmd_demo:       DB "DEMO", 0
cmd_cls:        DB "CLS", 0
cmd_help:       DB "HELP", 0

; Character of each key of the matrix, column by column, bits 0-4; 0: the key types nothing.
key_chars:
        DB 0, "1QA "
        DB 0, "2WSY"
        DB 0, "3EDX"
        DB 0, "4RFC"
        DB 0, "5TGV"
        DB 0, "6ZHB"
        DB 0, "7UJN"
        DB 0, "8IKM"
        DB 0, "9OL,"
        DB 0, "0P;."
        DB 0, "-[", 27h, "/"
        DB 0, "=]", 5Ch, 0
        DB 0, 0, 8, 0, "+"
        DB 0, 0, 0, 0, 13
        DB "-", 0, 0, 0, 0      ; ENTER, held in two columns, types once (column 13)

; The font at a fixed place, 8C00h.
        DS 8C00h - $, 0FFh
        INCLUDE "font.inc"

; The ROM module: its contents start at 9000h, module address 0.
        DS 9000h - $, 0FFh
demo_begin:
        INCBIN "demo.bin"
demo_end:
demo_size EQU demo_end - demo_begin
        DS 0B400h - $, 0FFh
