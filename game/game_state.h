// SPDX-License-Identifier: GPL-2.0-or-later
// Module-level state of the game, shared by name among the frame, levels, beasts and player.
#pragma once

#include <allegro.h>

namespace nirk {

// Resources: the data file and the music taken from it.
extern DATAFILE *datafile;
extern MIDI *mint, *mgov, *mcon, *mgam;

// Work bitmaps, created once at start-up.
extern BITMAP *mess, *keys;                      // message pictures, mask tile sheet
extern BITMAP *m, *pbe, *pstav;                  // visible tiles, beast sprites, status panel
extern BITMAP *p1, *p2, *p3, *p4, *p5, *p6, *pz; // room backgrounds, current background
extern BITMAP *vram, *vrammask, *vram2;          // room layers, the frame being composed
extern BITMAP *poz, *pozmask, *fig;              // under the player, the player's frame
extern BITMAP *bintro;                           // the two intro pictures

extern PALETTE pal, intropal;
extern RGB br;  // every single-entry palette change goes through it

// Frame.
extern bool zvuk;           // sound available
extern bool newgame;        // back to the intro at the end of this frame
extern unsigned char rolpal; // colour-cycling counter, never reset
extern bool DDBBGG;         // debug mode, never cleared

// Rooms.
extern signed char lx, ly;       // room column and row, 1 to 8
extern unsigned char typlevelu;  // type of the current room, 1 to 6

// Player.
extern int x, y;  // the figure's top left corner in the room
extern int energy;
extern bool nahoru, dolu, vlevo, vpravo;
extern bool skok;
extern signed char vyskocil, preskocil, ssmer;
extern bool canfire;
extern int fx, fy, fsx, fsy, fbit;
constexpr int fkrok = 3;
extern bool klic, zamek, zbran, klic2, zamek2, klic3, zamek3;
extern signed char poloha, pw;
extern int sfxtimer;

}  // namespace nirk
