// SPDX-License-Identifier: GPL-2.0-or-later
// Rooms from level tables: finding a room's block, stamping tiles, taken items, room types.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game_state.h"
#include "headless_game.h"
#include "levels.h"

using namespace nirk;

namespace {

std::vector<unsigned char> block(int column, int row, const std::vector<std::array<int, 4>> &records) {
  const unsigned length = 8 * records.size();
  std::vector<unsigned char> out = {static_cast<unsigned char>(length & 0xFF), static_cast<unsigned char>(length >> 8),
                                    static_cast<unsigned char>(column), static_cast<unsigned char>(row)};
  for (const auto &r : records)
    for (int v : r) {
      out.push_back(static_cast<unsigned char>(v & 0xFF));
      out.push_back(static_cast<unsigned char>(v >> 8));
    }
  return out;
}

std::vector<unsigned char> table(std::initializer_list<std::vector<unsigned char>> blocks) {
  std::vector<unsigned char> out;
  for (const auto &b : blocks) out.insert(out.end(), b.begin(), b.end());
  out.insert(out.end(), {0, 0, 0, 0});
  return out;
}

TEST(RoomTable, BlocksAreFoundByRoomAndTheFirstEmptyBlockEndsTheSearch) {
  const auto t = table({block(1, 1, {{2, 0, 0, 168}}), block(3, 4, {{8, 5, 262, 120}, {0, 0, 0, 0}})});
  size_t count = 9;
  const unsigned char *records = find_room(t.data(), 3, 4, &count);
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(records[0], 8);
  EXPECT_EQ(records[4] | records[5] << 8, 262);
  EXPECT_EQ(find_room(t.data(), 2, 1, &count), nullptr);
  EXPECT_EQ(count, 0u);

  std::vector<unsigned char> ended = {0, 0, 5, 5};
  const auto after = block(5, 5, {{1, 0, 0, 0}});
  ended.insert(ended.end(), after.begin(), after.end());
  EXPECT_EQ(find_room(ended.data(), 5, 5, &count), nullptr);
}

TEST(RoomTable, TypesFollowTheMapAndRoomsOffItAreType1) {
  EXPECT_EQ(room_type(1, 1), 1);
  EXPECT_EQ(room_type(1, 8), 6);
  EXPECT_EQ(room_type(8, 6), 3);
  EXPECT_EQ(room_type(7, 8), 6);
  EXPECT_EQ(room_type(2, 8), 5);
  EXPECT_EQ(room_type(0, 3), 1);
  EXPECT_EQ(room_type(9, 9), 1);
  EXPECT_EQ(room_type(-3, 2), 1);
}

using RoomDrawing = HeadlessGame;

TEST_F(RoomDrawing, TilesStampMaskAndPictureAndTakenItemsStayAway) {
  // The stand-in mask sheet: tile row 0 solid (1), key 1 at tile (8, 5) in its centre.
  clear_to_color(vram, 0);
  clear_to_color(vrammask, 0);
  klic = false;
  const auto t = table({block(1, 1, {{0, 0, 310, 190}, {8, 5, 100, 50}})});
  size_t count = 0;
  const unsigned char *records = find_room(t.data(), 1, 1, &count);
  draw_room(records, count);
  EXPECT_EQ(getpixel(vrammask, 319, 199), 1);
  EXPECT_EQ(getpixel(vram, 319, 199), getpixel(m, 9, 9));
  EXPECT_EQ(getpixel(vrammask, 108, 58), 32);
  EXPECT_EQ(getpixel(vram, 108, 58), getpixel(m, 128 + 8, 80 + 8));
  EXPECT_EQ(getpixel(vrammask, 100, 50), 0) << "empty mask pixels leave the room as it was";

  clear_to_color(vram, 0);
  clear_to_color(vrammask, 0);
  klic = true;
  draw_room(records, count);
  EXPECT_EQ(getpixel(vrammask, 108, 58), 0);
  EXPECT_EQ(getpixel(vram, 108, 58), 0);
  klic = false;
}

TEST_F(RoomDrawing, RoomsWithoutBlockOrOffTheMapShowOnlyTheirBackground) {
  const int rooms[][2] = {{2, 1}, {0, 0}, {9, 4}};
  for (const auto &room : rooms) {
    lx = static_cast<signed char>(room[0]);
    ly = static_cast<signed char>(room[1]);
    loadlev();
    EXPECT_EQ(typlevelu, 1);
    for (int yy = 0; yy < 200; yy += 3)
      for (int xx = 0; xx < 320; xx += 3) {
        ASSERT_EQ(getpixel(vrammask, xx, yy), 0);
        ASSERT_EQ(getpixel(pz, xx, yy), getpixel(p1, xx, yy));
      }
  }
}

}  // namespace
