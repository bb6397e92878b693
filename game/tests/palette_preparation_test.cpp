// SPDX-License-Identifier: GPL-2.0-or-later
// Freeing the reserved item colours in crafted strips, and the message colour search.
#include "palette_preparation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <vector>

using namespace nirk;

namespace {

class ReservedColours : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    set_color_depth(8);
  }
  void SetUp() override {
    strip = create_bitmap(320, 1800);
    clear_to_color(strip, 1);
  }
  void TearDown() override { destroy_bitmap(strip); }

  static bool same_colour(const RGB &a, const RGB &b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  BITMAP *strip;
  PALETTE pal;
};

TEST_F(ReservedColours, AnyPictureKeepsItsLookWithoutReservedPixels) {
  std::mt19937 rng(7);
  for (int i = 0; i < 256; i++)
    pal[i] = RGB{static_cast<unsigned char>(rng() % 64), static_cast<unsigned char>(rng() % 64),
                 static_cast<unsigned char>(rng() % 64), static_cast<unsigned char>(i)};
  for (int y = 0; y < 1800; y++)
    for (int x = 0; x < 320; x++) strip->line[y][x] = static_cast<unsigned char>(rng());
  BITMAP *before = create_bitmap(320, 1800);
  blit(strip, before, 0, 0, 0, 0, 320, 1800);
  PALETTE original;
  std::copy(std::begin(pal), std::end(pal), std::begin(original));

  free_reserved_colours(strip, pal);

  std::map<int, int> partner_of;
  std::set<int> partners;
  for (const reserved_colour &rc : reserved_colours) {
    partner_of[rc.index] = rc.partner;
    partners.insert(rc.partner);
  }
  for (const reserved_colour &rc : reserved_colours) {
    EXPECT_TRUE(same_colour(pal[rc.partner], original[rc.index])) << "partner " << rc.partner;
    EXPECT_TRUE(same_colour(pal[rc.index], original[rc.partner])) << "reserved " << rc.index;
  }
  for (int i = 0; i < 256; i++) EXPECT_EQ(pal[i].filler, i) << "the fourth byte of entry " << i << " moved";
  for (int y = 0; y < 1800; y++)
    for (int x = 0; x < 320; x++) {
      const int was = before->line[y][x], now = strip->line[y][x];
      ASSERT_TRUE(now < 32 || now > 38) << x << "," << y;
      if (partner_of.count(was)) {
        ASSERT_EQ(now, partner_of[was]) << "reserved colour not moved to its partner at " << x << "," << y;
      } else if (!partners.count(was)) {
        ASSERT_EQ(now, was) << "an unrelated pixel changed at " << x << "," << y;
      }
    }
  destroy_bitmap(before);
}

TEST_F(ReservedColours, PartnersAbove127AreSwappedInPixelsAndPalette) {
  for (RGB &e : pal) e = RGB{63, 0, 63, 0};
  pal[34] = RGB{1, 2, 3, 0};
  pal[154] = RGB{50, 40, 30, 0};
  pal[90] = RGB{50, 40, 31, 0};  // nearest to the partner's former colour
  strip->line[0][0] = 34;
  strip->line[1799][319] = 154;

  free_reserved_colours(strip, pal);

  EXPECT_EQ(strip->line[0][0], 154);
  EXPECT_TRUE(same_colour(pal[154], RGB{1, 2, 3, 0}));
  EXPECT_TRUE(same_colour(pal[34], RGB{50, 40, 30, 0}));
  EXPECT_EQ(strip->line[1799][319], 90);
}

// The partner of 32 is 7: its former colour goes to the nearest entry by the
// smallest tolerance, and among equals to the lowest candidate position.
struct nearest_case {
  const char *what;
  std::vector<std::pair<int, RGB>> entries;
  int expected;
};

TEST_F(ReservedColours, NearestColourRuleAndTieOrder) {
  const RGB former{20, 20, 20, 0};
  const nearest_case cases[] = {
      {"tolerance 1 beats tolerance 2 at a lower index", {{10, {22, 20, 20, 0}}, {200, {20, 21, 20, 0}}}, 200},
      {"equal tolerance: lowest index", {{100, {21, 20, 20, 0}}, {60, {20, 20, 19, 0}}}, 60},
      {"tolerance starts at 1: an exact match gets no precedence", {{10, {21, 20, 20, 0}}, {200, {20, 20, 20, 0}}}, 10},
      {"index 0 is a candidate", {{0, {20, 20, 21, 0}}, {5, {20, 20, 21, 0}}}, 0},
      {"a reserved index is no candidate for itself", {{250, {23, 20, 20, 0}}}, 250},
      // 33 holds the former colour of 130 after the swaps: 32's pixels go there first,
      // then on with 33's own search.
      {"a later reserved index is still a candidate", {{130, {20, 21, 20, 0}}, {250, {22, 20, 20, 0}}}, 250},
      {"the largest component difference counts", {{40, {20, 20, 23, 0}}, {41, {22, 22, 22, 0}}}, 41},
  };
  for (const nearest_case &c : cases) {
    for (RGB &e : pal) e = RGB{63, 0, 63, 0};
    pal[0] = RGB{0, 63, 0, 0};
    pal[7] = former;
    for (const auto &[index, colour] : c.entries) pal[index] = colour;
    clear_to_color(strip, 1);
    strip->line[5][5] = 7;
    free_reserved_colours(strip, pal);
    EXPECT_EQ(strip->line[5][5], c.expected) << c.what;
  }
}

TEST(MessageColour, FirstClearlyRedEntryIsTaken) {
  struct colour_case {
    std::vector<std::pair<int, RGB>> entries;
    int expected;
  };
  const colour_case cases[] = {
      {{}, -1},
      {{{3, {40, 0, 0, 0}}, {4, {63, 20, 0, 0}}, {5, {63, 0, 20, 0}}}, -1},
      {{{9, {41, 19, 19, 0}}, {12, {63, 0, 0, 0}}}, 9},
      {{{0, {63, 0, 0, 0}}}, 0},
      {{{255, {50, 10, 5, 0}}}, 255},
  };
  for (const colour_case &c : cases) {
    PALETTE pal;
    for (RGB &e : pal) e = RGB{10, 10, 10, 0};
    for (const auto &[index, colour] : c.entries) pal[index] = colour;
    EXPECT_EQ(message_colour(pal), c.expected);
  }
}

TEST(MessageColour, PaintsPlatesAndSolidLetters) {
  ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
  set_color_depth(8);
  BITMAP *pictures = create_bitmap(320, 200);
  clear_to_color(pictures, 0);
  putpixel(pictures, 3, 3, 2);
  putpixel(pictures, 5, 5, 200);
  putpixel(pictures, 319, 199, 1);
  paint_message(pictures, 77, 99);
  EXPECT_EQ(getpixel(pictures, 3, 3), 99);
  EXPECT_EQ(getpixel(pictures, 5, 5), 99);
  EXPECT_EQ(getpixel(pictures, 319, 199), 77);
  EXPECT_EQ(getpixel(pictures, 4, 3), 0);
  destroy_bitmap(pictures);
}

TEST(MessageColour, LettersTakeTheBrightestColourOutsideTheItemColours) {
  PALETTE pal;
  for (RGB &e : pal) e = RGB{10, 10, 10, 0};
  pal[0] = RGB{63, 63, 63, 0};   // the see-through colour never
  pal[35] = RGB{63, 63, 63, 0};  // nor a cycled item colour
  pal[140] = RGB{60, 60, 50, 0};
  pal[141] = RGB{60, 60, 50, 0};  // the first of equals
  EXPECT_EQ(letter_colour(pal), 140);
}

}  // namespace
