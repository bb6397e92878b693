// SPDX-License-Identifier: GPL-2.0-or-later
// Checks of a built level table against the facts the game's map is held to.
#include "level_facts.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <set>
#include <tuple>

namespace nirk {

namespace {

constexpr size_t table_size = 51580;
constexpr int room_blocks = 58;
constexpr int tile_records = 6418;
constexpr int fewest_records = 56, most_records = 215;
constexpr int item_tile_row = 5, first_item_column = 8, last_item_column = 14;

// Rooms that show only their background.
const std::set<std::pair<int, int>> rooms_without_block = {{2, 1}, {3, 1}, {3, 2}, {5, 1}, {6, 1}, {7, 1}};

// Item records: room column and row, source tile column, destination x and y.
using item_record = std::tuple<int, int, int, int, int>;
const std::set<item_record> item_records = {
    {3, 4, 8, 262, 120}, {4, 1, 11, 176, 89},  {4, 6, 13, 204, 162}, {8, 1, 10, 178, 138}, {6, 7, 9, 128, 184},
    {6, 7, 9, 144, 184}, {5, 5, 12, 64, 184}, {5, 5, 12, 80, 184},  {8, 2, 14, 194, 54},  {8, 2, 14, 212, 54},
};

// The first room's first records: source column and row, destination x and y.
constexpr std::array<std::array<int, 4>, 3> first_records = {{{2, 0, 0, 168}, {2, 0, 32, 168}, {2, 0, 64, 168}}};

unsigned word_at(const unsigned char *p) { return p[0] | (p[1] << 8); }

std::string room_name(int column, int row) { return "(" + std::to_string(column) + ", " + std::to_string(row) + ")"; }

}  // namespace

std::vector<std::string> level_table_problems(const unsigned char *table, size_t size) {
  std::vector<std::string> problems;
  auto problem = [&](std::string text) { problems.push_back(std::move(text)); };

  if (size != table_size)
    problem("the table is " + std::to_string(size) + " bytes long, not " + std::to_string(table_size));

  std::set<std::pair<int, int>> rooms;
  std::set<item_record> items;
  int blocks = 0, records = 0;
  std::pair<int, int> previous = {0, 0};
  size_t at = 0;
  for (;;) {
    if (at + 4 > size) {
      problem("the table ends inside a block head at byte " + std::to_string(at) + ", without its end block");
      break;
    }
    const unsigned length = word_at(table + at);
    const int column = table[at + 2], row = table[at + 3];
    if (length == 0) {
      if (at + 4 != size) problem("the end block stands at byte " + std::to_string(at) + ", not at the end");
      break;
    }
    const std::string room = room_name(column, row);
    if (length % 8 != 0) problem("room " + room + ": its length " + std::to_string(length) + " is no multiple of 8");
    if (at + 4 + length > size) {
      problem("room " + room + ": its records run past the end of the table");
      break;
    }
    if (column < 1 || column > 8 || row < 1 || row > 8) problem("room " + room + " lies outside the 8 x 8 map");
    if (std::make_pair(column, row) <= previous)
      problem("room " + room + " comes after " + room_name(previous.first, previous.second) +
              ": blocks go by column, then by row, once each");
    previous = {column, row};
    rooms.insert({column, row});

    const int count = static_cast<int>(length / 8);
    if (count < fewest_records || count > most_records)
      problem("room " + room + " has " + std::to_string(count) + " tile records, not " +
              std::to_string(fewest_records) + " to " + std::to_string(most_records));
    for (int r = 0; r < count; r++) {
      const unsigned char *rec = table + at + 4 + 8 * r;
      const int sc = static_cast<int>(word_at(rec)), sr = static_cast<int>(word_at(rec + 2));
      const int dx = static_cast<int>(word_at(rec + 4)), dy = static_cast<int>(word_at(rec + 6));
      if (sc > 19 || sr > 11 || dx > 304 || dy > 192)
        problem("room " + room + ", record " + std::to_string(r + 1) + ": source (" + std::to_string(sc) + ", " +
                std::to_string(sr) + ") or destination (" + std::to_string(dx) + ", " + std::to_string(dy) +
                ") is off the sheet or the room");
      if (sr == item_tile_row && sc >= first_item_column && sc <= last_item_column)
        items.insert({column, row, sc, dx, dy});
      if (blocks == 0 && r < 3) {
        const auto &want = first_records[r];
        if (sc != want[0] || sr != want[1] || dx != want[2] || dy != want[3])
          problem("the first room's record " + std::to_string(r + 1) + " is not source (" + std::to_string(want[0]) +
                  ", " + std::to_string(want[1]) + ") at (" + std::to_string(want[2]) + ", " +
                  std::to_string(want[3]) + ")");
      }
    }
    // The map's outer edge: every cell along it holds a tile, so that no standing place lies
    // beyond it. The start is the one gap: the figure falls in through the ceiling of (1, 1).
    std::set<std::pair<int, int>> cells;
    for (int r = 0; r < count; r++) {
      const unsigned char *rec = table + at + 4 + 8 * r;
      cells.insert({static_cast<int>(word_at(rec + 4) + 8) / 16, static_cast<int>(word_at(rec + 6) + 8) / 16});
    }
    auto edge_gap = [&](const char *side, int cx0, int cy0, int cx1, int cy1) {
      for (int cy = cy0; cy <= cy1; cy++)
        for (int cx = cx0; cx <= cx1; cx++) {
          const bool start_gap = column == 1 && row == 1 && cy == 0 && cx >= 5 && cx <= 8;
          if (!start_gap && !cells.count({cx, cy})) {
            problem("room " + room + ": a gap in the " + side + " edge of the map at cell (" + std::to_string(cx) +
                    ", " + std::to_string(cy) + ")");
            return;
          }
        }
    };
    if (column == 1) edge_gap("west", 0, 0, 0, 12);
    if (column == 8) edge_gap("east", 19, 0, 19, 12);
    if (row == 1) edge_gap("north", 0, 0, 19, 0);
    if (row == 8) edge_gap("south", 0, 12, 19, 12);

    if (blocks == 0 && !(table[at] == 0x20 && table[at + 1] == 0x04 && column == 1 && row == 1))
      problem("the first block does not begin with the bytes 20 04 01 01 (room (1, 1), 132 records)");
    blocks++;
    records += count;
    at += 4 + length;
  }

  if (blocks != room_blocks)
    problem("the table holds " + std::to_string(blocks) + " room blocks, not " + std::to_string(room_blocks));
  if (records != tile_records)
    problem("the table holds " + std::to_string(records) + " tile records, not " + std::to_string(tile_records));
  for (int column = 1; column <= 8; column++)
    for (int row = 1; row <= 8; row++) {
      const bool has_block = rooms.count({column, row}) > 0;
      const bool must_be_empty = rooms_without_block.count({column, row}) > 0;
      if (has_block && must_be_empty) problem("room " + room_name(column, row) + " must have no block");
      if (!has_block && !must_be_empty) problem("room " + room_name(column, row) + " has no block");
    }
  for (const item_record &i : item_records)
    if (!items.count(i))
      problem("room " + room_name(std::get<0>(i), std::get<1>(i)) + " lacks its item tile " +
              std::to_string(std::get<2>(i)) + " at (" + std::to_string(std::get<3>(i)) + ", " +
              std::to_string(std::get<4>(i)) + ")");
  for (const item_record &i : items)
    if (!item_records.count(i))
      problem("room " + room_name(std::get<0>(i), std::get<1>(i)) + " holds an item tile " +
              std::to_string(std::get<2>(i)) + " at (" + std::to_string(std::get<3>(i)) + ", " +
              std::to_string(std::get<4>(i)) + ") that belongs nowhere");
  for (std::string &alike : rooms_alike(table, size)) problem(std::move(alike));
  return problems;
}

std::vector<std::string> rooms_alike(const unsigned char *table, size_t size) {
  constexpr int columns = 20, rows = 13;
  std::vector<std::pair<std::pair<int, int>, std::bitset<columns * rows>>> outlines;
  for (size_t at = 0; at + 4 <= size;) {
    const size_t length = word_at(table + at);
    if (length == 0 || at + 4 + length > size) break;
    std::bitset<columns * rows> cells;
    for (size_t r = at + 4; r + 8 <= at + 4 + length; r += 8) {
      const unsigned cx = (word_at(table + r + 4) + 8) / 16, cy = (word_at(table + r + 6) + 8) / 16;
      if (cx >= 1 && cx < columns - 1 && cy >= 1 && cy < rows - 1) cells.set(cy * columns + cx);
    }
    outlines.push_back({{table[at + 2], table[at + 3]}, cells});
    at += 4 + length;
  }
  std::vector<std::string> alike;
  for (size_t a = 0; a < outlines.size(); a++)
    for (size_t b = a + 1; b < outlines.size(); b++) {
      const size_t shared = (outlines[a].second & outlines[b].second).count();
      const size_t either = (outlines[a].second | outlines[b].second).count();
      // Two rooms with nothing inside are alike too.
      if (100 * shared > most_shared_percent * either || either == 0)
        alike.push_back("rooms " + room_name(outlines[a].first.first, outlines[a].first.second) + " and " +
                        room_name(outlines[b].first.first, outlines[b].first.second) + " look alike: they share " +
                        std::to_string(shared) + " of the " + std::to_string(either) +
                        " inner cells either occupies, more than " + std::to_string(most_shared_percent) + " %");
    }
  return alike;
}

}  // namespace nirk
