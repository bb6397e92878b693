// SPDX-License-Identifier: GPL-2.0-or-later
// Level source reader. Lines:
//   char C material N      C stands for column N of the room's material row
//   char C tile COL ROW    C stands for that tile of the sheet wherever it is used
//   room LX LY material ROW    starts a room; its tiles follow in drawing order
//   tile COL ROW X Y       one tile record at pixel (X, Y)
//   grid                   the next 13 lines of 20 characters are tiles at (16 i, 16 j); '.' is none
// '#' at the start of a line (after blanks) makes a comment; a blank line is ignored.
#include "level_source.h"

#include <map>
#include <sstream>

namespace nirk {

namespace {

struct legend_entry {
  bool material;  // column of the room's material row, or a fixed tile
  int column, row;
};

void put_word(std::vector<unsigned char> &out, int v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

bool read_numbers(std::istringstream &in, int *values, int count) {
  for (int i = 0; i < count; i++)
    if (!(in >> values[i]) || values[i] < 0 || values[i] > 65535) return false;
  std::string extra;
  return !(in >> extra);
}

}  // namespace

bool compile_level_source(const std::string &source, std::vector<unsigned char> &table, std::string &error) {
  std::vector<std::string> lines;
  {
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  std::map<char, legend_entry> legend;
  std::vector<unsigned char> room;  // records of the room being read
  bool in_room = false;
  int lx = 0, ly = 0, material = 0;
  auto fail = [&](size_t index, const std::string &why) {
    error = "line " + std::to_string(index + 1) + ": " + why;
    return false;
  };
  auto close_room = [&](size_t index) {
    if (!in_room) return true;
    if (room.empty()) return fail(index, "room (" + std::to_string(lx) + ", " + std::to_string(ly) + ") has no tiles");
    if (room.size() > 65535) return fail(index, "the room before has too many tiles for one block");
    put_word(table, static_cast<int>(room.size()));
    table.push_back(static_cast<unsigned char>(lx));
    table.push_back(static_cast<unsigned char>(ly));
    table.insert(table.end(), room.begin(), room.end());
    room.clear();
    return true;
  };
  auto add_record = [&](int c, int r, int px, int py) {
    put_word(room, c);
    put_word(room, r);
    put_word(room, px);
    put_word(room, py);
  };

  for (size_t i = 0; i < lines.size(); i++) {
    std::istringstream in(lines[i]);
    std::string word;
    if (!(in >> word) || word[0] == '#') continue;
    if (word == "char") {
      std::string symbol, kind;
      int v[2];
      if (!(in >> symbol) || symbol.size() != 1 || symbol == "." || !(in >> kind))
        return fail(i, "expected \"char C material N\" or \"char C tile COL ROW\"");
      if (kind == "material" && read_numbers(in, v, 1) && v[0] < 20)
        legend[symbol[0]] = {true, v[0], 0};
      else if (kind == "tile" && read_numbers(in, v, 2) && v[0] < 20 && v[1] < 12)
        legend[symbol[0]] = {false, v[0], v[1]};
      else
        return fail(i, "expected \"char C material N\" or \"char C tile COL ROW\" with a tile of the 20 x 12 sheet");
    } else if (word == "room") {
      if (!close_room(i)) return false;
      std::string kind;
      int v[2];
      if (!(in >> lx >> ly >> kind) || kind != "material" || !read_numbers(in, v, 1) || lx < 1 || lx > 8 || ly < 1 ||
          ly > 8 || v[0] > 11)
        return fail(i, "expected \"room LX LY material ROW\" with LX and LY from 1 to 8");
      material = v[0];
      in_room = true;
    } else if (word == "tile") {
      int v[4];
      if (!in_room) return fail(i, "a tile outside a room");
      if (!read_numbers(in, v, 4)) return fail(i, "expected \"tile COL ROW X Y\"");
      add_record(v[0], v[1], v[2], v[3]);
    } else if (word == "grid") {
      if (!in_room) return fail(i, "a grid outside a room");
      if (i + grid_rows >= lines.size()) return fail(i, "the grid needs 13 lines after it");
      for (int row = 0; row < grid_rows; row++) {
        const std::string &g = lines[i + 1 + row];
        if (g.size() != grid_columns) return fail(i + 1 + row, "a grid line has 20 characters");
        for (int column = 0; column < grid_columns; column++) {
          const char c = g[column];
          if (c == '.') continue;
          auto it = legend.find(c);
          if (it == legend.end()) return fail(i + 1 + row, std::string("no char line says what '") + c + "' is");
          const legend_entry &e = it->second;
          add_record(e.column, e.material ? material : e.row, 16 * column, 16 * row);
        }
      }
      i += grid_rows;
    } else {
      return fail(i, "unknown word \"" + word + "\"");
    }
  }
  if (!close_room(lines.size())) return false;
  put_word(table, 0);
  table.push_back(0);
  table.push_back(0);
  return true;
}

}  // namespace nirk
