# SPDX-License-Identifier: GPL-2.0-or-later
# Writes, as a plain PPM, the W x H screen area (default 288 x 256) that programs/pattern.asm
# should show, its 288 x 256 picture at (OX, OY) on black: byte x of line y holds
# v = (x + y) % 128; its six pixels are the bits 0-5 of v, lit in full intensity (63 -> 255)
# when v has bit 6, else in reduced intensity (47 -> 190).
BEGIN {
  if (W == "") { W = 288; H = 256; OX = 0; OY = 0 }
  print "P3"; print W " " H; print "255"
  for (sy = 0; sy < H; sy++) {
    for (sx = 0; sx < W; sx++) {
      x = sx - OX; y = sy - OY
      if (x < 0 || y < 0 || x >= 288 || y >= 256) { print "0 0 0"; continue }
      v = (int(x / 6) + y) % 128
      lit = int(v / 2 ^ (x % 6)) % 2
      level = lit ? (v >= 64 ? 255 : 190) : 0
      print level " " level " " level
    }
  }
}
