// Message sheet: four regions of lettering. The game paints every non-zero pixel in one
// red and lays the regions over the screen, so only the shapes matter here.
#include "art/font.h"
#include "pictures.h"

namespace pictures {
namespace {

constexpr uint8_t ink = 1;

void centred(art::IndexImage& img, std::string_view text, int y, int s)
{
    const int x = (320 - art::text_width(text, s)) / 2;
    art::draw_text(text, x, y, s, [&](int px, int py) { img.set(px, py, ink); });
}

// A thin rule with a diamond in the middle.
void rule(art::IndexImage& img, int y, int half_width)
{
    for (int x = 160 - half_width; x <= 160 + half_width; ++x)
        if (x < 150 || x > 170)
            img.set(x, y, ink);
    for (int d = 0; d < 4; ++d)
        for (int i = -d; i <= d; ++i) {
            img.set(160 + i, y - 3 + d, ink);
            img.set(160 + i, y + 3 - d, ink);
        }
}

}  // namespace

art::IndexImage draw_messages()
{
    art::IndexImage img(320, 200, 0);
    // Victory, rows 0-56, shown at the top of the screen.
    centred(img, "WELL DONE!", 4, 3);
    centred(img, "YOU REACHED THE LAST CAVE", 30, 1);
    centred(img, "WITH THE WEAPON IN YOUR HAND.", 39, 1);
    rule(img, 51, 120);
    // Failure, rows 58-141, shown at the top of the screen.
    centred(img, "THE WAY OUT!", 60, 2);
    centred(img, "BUT YOU CAME", 80, 2);
    centred(img, "WITHOUT THE WEAPON,", 98, 2);
    centred(img, "AND THE GUARDIAN WAITS...", 116, 2);
    rule(img, 136, 120);
    // "Press Space", rows 142-166, shown near the bottom.
    centred(img, "PRESS SPACE", 148, 2);
    // Death, rows 171-195, shown in the middle.
    centred(img, "GAME OVER", 173, 3);
    return img;
}

}  // namespace pictures
