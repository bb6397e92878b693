// The two intro pictures, stacked: the title (rows 0-199) and how to play (rows 200-399).
#include "art/font.h"
#include "art/noise.h"
#include "pictures.h"

namespace pictures {
namespace {

using art::Image;
using art::rgb;
using art::Rgb;

// Copies a 16 x 16 cell of a sheet, enlarged, leaving out black.
void enlarge(Image& dst, const Image& src, int sx, int sy, int dx, int dy, int s)
{
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) {
            Rgb p = src.at(sx + x, sy + y);
            if (!(p == Rgb{}))
                dst.fill_rect(dx + x * s, dy + y * s, s, s, p);
        }
}

// Lettering with a dark outline and a drop shadow, filled with a vertical gradient.
void headline(Image& img, std::string_view text, int y, int s, Rgb top, Rgb bottom, Rgb outline)
{
    const int x = (320 - art::text_width(text, s)) / 2;
    art::draw_text(text, x + s, y + s, s, [&](int px, int py) { img.set(px, py, rgb(8, 4, 12)); });
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            art::draw_text(text, x + ox, y + oy, s, [&](int px, int py) { img.set(px, py, outline); });
    art::draw_text(text, x, y, s, [&](int px, int py) { img.set(px, py, art::mix(top, bottom, (py - y) * 256 / (7 * s))); });
}

void line(Image& img, std::string_view text, int x, int y, Rgb c)
{
    art::draw_text(text, x + 1, y + 1, 1, [&](int px, int py) { img.set(px, py, rgb(10, 8, 16)); });
    art::draw_text(text, x, y, 1, [&](int px, int py) { img.set(px, py, c); });
}

void title_picture(Image& img, const Image& sprites, const art::Image& tiles)
{
    Image sky = draw_background(1);
    img.paste(sky, 0, 0, 0, 0, 320, 200);
    // Brighten the whole scene a little for the title.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            img.set(x, y, art::scale(img.at(x, y), 300));
    headline(img, "NIRK", 28, 9, rgb(255, 236, 140), rgb(220, 110, 20), rgb(70, 30, 10));
    headline(img, "THE CAVES BELOW", 100, 2, rgb(220, 230, 255), rgb(140, 160, 230), rgb(20, 20, 50));
    enlarge(img, tiles, 128, 32, 140, 140, 3);
    enlarge(img, sprites, 0, 0, 40, 124, 2);
    enlarge(img, sprites, 16, 80, 250, 130, 2);
    line(img, "PRESS SPACE TO START", (320 - art::text_width("PRESS SPACE TO START", 1)) / 2, 190, rgb(250, 230, 170));
}

void help_picture(Image& img, const Image& sprites, const art::IndexImage& mask)
{
    const int oy = 200;
    art::vertical_gradient(img, 0, oy, 320, 200, {rgb(20, 16, 40), rgb(34, 24, 56), rgb(18, 12, 30)});
    for (int x = 4; x < 316; ++x) {
        img.set(x, oy + 4, rgb(200, 160, 70));
        img.set(x, oy + 195, rgb(200, 160, 70));
    }
    for (int y = 4; y < 196; ++y) {
        img.set(4, oy + y, rgb(200, 160, 70));
        img.set(315, oy + y, rgb(200, 160, 70));
    }
    headline(img, "HOW TO PLAY", oy + 10, 2, rgb(255, 236, 140), rgb(220, 130, 30), rgb(60, 30, 10));
    const Rgb text = rgb(230, 226, 240), key = rgb(250, 210, 90);
    line(img, "< >", 16, oy + 36, key);
    line(img, "WALK", 44, oy + 36, text);
    line(img, "^", 110, oy + 36, key);
    line(img, "JUMP", 122, oy + 36, text);
    line(img, "SPACE", 176, oy + 36, key);
    line(img, "SHOOT, AIMED", 212, oy + 36, text);
    line(img, "WITH THE ARROWS", 212, oy + 46, text);
    // Items in their colours.
    auto item = [&](int column, Rgb c, int dx, int dy) {
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x)
                if (mask.at(column * tile + x, 5 * tile + y) != 0)
                    img.set(dx + x, dy + y, c);
    };
    const Rgb green = rgb(60, 250, 60), red = rgb(250, 60, 50), blue = rgb(80, 110, 255), cyan = rgb(60, 240, 240);
    item(10, red, 16, oy + 60);
    line(img, "FIND THE WEAPON.", 40, oy + 64, text);
    item(8, green, 16, oy + 82);
    item(11, blue, 34, oy + 82);
    item(13, cyan, 52, oy + 82);
    line(img, "EACH KEY OPENS THE DOORS", 76, oy + 82, text);
    line(img, "OF ITS OWN COLOUR:", 76, oy + 92, text);
    item(9, green, 190, oy + 86);
    item(12, blue, 210, oy + 86);
    item(14, cyan, 230, oy + 86);
    for (int k = 0; k < 4; ++k)
        enlarge(img, sprites, 0, (k < 2 ? k : k + 3) * tile, 16 + k * 20, oy + 110, 1);
    line(img, "BEASTS DRAIN YOUR ENERGY.", 100, oy + 108, text);
    line(img, "SHOOT THEM TO WIN SOME BACK.", 100, oy + 118, text);
    line(img, "THE WAY OUT IS THE DEEPEST CAVE,", 16, oy + 140, text);
    line(img, "FAR DOWN IN THE SOUTH-EAST.", 16, oy + 150, text);
    line(img, "DO NOT GO THERE UNARMED!", 16, oy + 160, rgb(255, 120, 100));
    line(img, "PRESS SPACE TO START", (320 - art::text_width("PRESS SPACE TO START", 1)) / 2, oy + 180, key);
}

}  // namespace

art::Image draw_intro()
{
    Image img(320, 400);
    TileSheets sheets;
    draw_player(sheets.visible);
    draw_items(sheets.mask);
    Image sprites = draw_sprites();
    title_picture(img, sprites, sheets.visible);
    help_picture(img, sprites, sheets.mask);
    return img;
}

}  // namespace pictures
