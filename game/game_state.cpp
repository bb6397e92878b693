// SPDX-License-Identifier: GPL-2.0-or-later
// Definitions of the game's module-level state.
#include "game_state.h"

namespace nirk {

DATAFILE *datafile;
MIDI *mint, *mgov, *mcon, *mgam;

BITMAP *mess, *keys;
BITMAP *m, *pbe, *pstav;
BITMAP *p1, *p2, *p3, *p4, *p5, *p6, *pz;
BITMAP *vram, *vrammask, *vram2;
BITMAP *poz, *pozmask, *fig;
BITMAP *bintro;

PALETTE pal, intropal;
RGB br;

bool zvuk;
bool newgame;
unsigned char rolpal;
bool DDBBGG;

signed char lx, ly;
unsigned char typlevelu;

int x, y;
int energy;
bool nahoru, dolu, vlevo, vpravo;
bool skok;
signed char vyskocil, preskocil, ssmer;
bool canfire;
int fx, fy, fsx, fsy, fbit;
bool klic, zamek, zbran, klic2, zamek2, klic3, zamek3;
signed char poloha, pw;
int sfxtimer;

}  // namespace nirk
