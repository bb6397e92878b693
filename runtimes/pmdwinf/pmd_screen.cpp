// PMD-85 screen: 256 lines of 48 bytes, six pixels a byte in two intensities, with blinking.
#include <allegro.h>

#include "machine_state.h"
#include "pmd_machine.h"

void setpalette() {
  RGB background = {0, 0, 0, 0};
  RGB full = {63, 63, 63, 0};
  RGB reduced = {47, 47, 47, 0};
  set_color(0, &background);
  set_color(2, &full);
  set_color(1, &reduced);
}

void Drawline(int line, int blink) {
  uint8_t *target = bmp->line[line];
  const uint8_t *bytes = ROM + 0xC000 + 64 * line;
  for (int x = 0; x < 48; ++x) {
    uint8_t b = bytes[x];
    const uint8_t colour = (b & 0x40) ? 2 : 1;
    if ((b & 0x80) && !blink) b = 0;
    for (int bit = 0; bit < 6; ++bit) *target++ = (b >> bit) & 1 ? colour : 0;
  }
}

void pmd_draw_lines(int blink) {
  for (int line = 0; line < 256; ++line) Drawline(line, blink);
}
