# SPDX-License-Identifier: GPL-2.0-or-later
# Writes, as a plain PPM, the 320 x 200 picture that programs/pattern.asm should show:
# border magenta; in the 256 x 192 screen at (32, 4), cell (r, c) has e = (r + c) % 8,
# ink e and paper (e + 4) % 8, BRIGHT in rows 12-23, and pixel line k of the cell has
# its k + 1 leftmost pixels in ink. Colours: 8-bit palette values cut to the display's
# 6 bits (207 -> 51) and shown by the library with the top bits repeated (51 -> 207).
function level(v,    c) { c = int(v / 4); return c * 4 + int(c / 16) }
function rgb(idx,    base, c) {
  base = idx >= 8 ? 255 : 207
  c = idx % 8
  return level(c % 4 >= 2 ? base : 0) " " level(c >= 4 ? base : 0) " " level(c % 2 ? base : 0)
}
BEGIN {
  border = 3
  print "P3"; print "320 200"; print "255"
  for (y = 0; y < 200; y++) {
    for (x = 0; x < 320; x++) {
      if (x < 32 || x >= 288 || y < 4 || y >= 196) { print rgb(border); continue }
      sx = x - 32; sy = y - 4
      r = int(sy / 8); c = int(sx / 8)
      e = (r + c) % 8
      colour = (sx % 8 <= sy % 8) ? e : (e + 4) % 8
      print rgb(colour + (r >= 12 ? 8 : 0))
    }
  }
}
