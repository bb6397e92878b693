// SPDX-License-Identifier: GPL-2.0-or-later
// The built level table keeps every fact of the map, and the build step's checks catch
// each kind of breach on edited copies of it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "level_facts.h"
#include "level_source.h"
#include "levels.h"

using namespace nirk;

namespace {

unsigned word_at(const std::vector<unsigned char> &t, size_t at) { return t[at] | t[at + 1] << 8; }

// Offset of the block of room (column, row) in the table.
size_t block_of(const std::vector<unsigned char> &t, int column, int row) {
  size_t at = 0;
  while (word_at(t, at) != 0) {
    if (t[at + 2] == column && t[at + 3] == row) return at;
    at += 4 + word_at(t, at);
  }
  return std::string::npos;
}

bool mentions(const std::vector<std::string> &problems, const std::string &part) {
  for (const std::string &p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

TEST(LevelTable, TheBuiltTableKeepsEveryFact) {
  const auto problems = level_table_problems(SCT, SCT_size);
  for (const std::string &p : problems) ADD_FAILURE() << p;
  EXPECT_EQ(SCT_size, 51580u);
  EXPECT_EQ(SCT[0], 0x20);
  EXPECT_EQ(SCT[1], 0x04);
}

TEST(LevelTable, EachKindOfBreachIsNamed) {
  const std::vector<unsigned char> good(SCT, SCT + SCT_size);
  struct breach {
    const char *what;
    void (*edit)(std::vector<unsigned char> &);
    const char *named;
  };
  const breach breaches[] = {
      {"a record less in the first room",
       [](std::vector<unsigned char> &t) {
         t[0] -= 8;
         t.erase(t.begin() + 4, t.begin() + 12);
       },
       "20 04 01 01"},
      {"the first record moved",
       [](std::vector<unsigned char> &t) { t[4 + 4] = 16; },
       "record 1 is not"},
      {"a room drawn as a copy of another",
       [](std::vector<unsigned char> &t) {
         const size_t a = block_of(t, 7, 3);
         const std::vector<unsigned char> copy(t.begin() + long(a + 4), t.begin() + long(a + 4 + word_at(t, a)));
         const size_t b = block_of(t, 7, 5);
         t.erase(t.begin() + long(b + 4), t.begin() + long(b + 4 + word_at(t, b)));
         t.insert(t.begin() + long(b + 4), copy.begin(), copy.end());
         t[b] = copy.size() & 0xFF;
         t[b + 1] = static_cast<unsigned char>(copy.size() >> 8);
       },
       "rooms (7, 3) and (7, 5) look alike"},
      {"two rooms swapped in order",
       [](std::vector<unsigned char> &t) {
         const size_t a = block_of(t, 1, 2);
         std::swap(t[a + 3], t[a + 4 + word_at(t, a) + 3]);
       },
       "comes after"},
      {"key 1 moved by a pixel",
       [](std::vector<unsigned char> &t) {
         const size_t a = block_of(t, 3, 4);
         for (size_t r = a + 4; r < a + 4 + word_at(t, a); r += 8)
           if (t[r] == 8 && t[r + 2] == 5) t[r + 4]++;
       },
       "lacks its item tile 8 at (262, 120)"},
      {"a second weapon",
       [](std::vector<unsigned char> &t) {
         const size_t a = block_of(t, 2, 2);
         t[a + 4] = 10;
         t[a + 5] = 0;
         t[a + 6] = 5;
         t[a + 7] = 0;
       },
       "belongs nowhere"},
      {"a block for room (2, 1)",
       [](std::vector<unsigned char> &t) {
         const size_t a = block_of(t, 2, 2);
         t[a + 3] = 1;
       },
       "must have no block"},
      {"a gap in the east wall of room (8, 4)",
       [](std::vector<unsigned char> &t) {
         const size_t a = block_of(t, 8, 4);
         for (size_t r = a + 4; r < a + 4 + word_at(t, a); r += 8)
           if ((word_at(t, r + 4) + 8) / 16 == 19 && (word_at(t, r + 6) + 8) / 16 == 3) t[r + 4] = t[r + 5] = 0;
       },
       "room (8, 4): a gap in the east edge of the map at cell (19, 3)"},
      {"a gap in the floor of room (3, 8)",
       [](std::vector<unsigned char> &t) {
         const size_t a = block_of(t, 3, 8);
         for (size_t r = a + 4; r < a + 4 + word_at(t, a); r += 8)
           if ((word_at(t, r + 4) + 8) / 16 == 7 && (word_at(t, r + 6) + 8) / 16 == 12) t[r + 6] = 100;
       },
       "room (3, 8): a gap in the south edge of the map at cell (7, 12)"},
      {"the end block missing",
       [](std::vector<unsigned char> &t) { t.resize(t.size() - 4); },
       "without its end block"},
  };
  for (const breach &b : breaches) {
    std::vector<unsigned char> t = good;
    b.edit(t);
    const auto problems = level_table_problems(t.data(), t.size());
    EXPECT_TRUE(mentions(problems, b.named)) << b.what;
  }
}

// Two rooms of the same ring of wall cells: `a` and `b` mark inner cells ('x' both).
std::vector<std::string> alike_in(const char *const (&inside)[11], char mark_a, char mark_b, bool ring_b = true) {
  std::string source = "char # tile 0 0\n";
  for (char room : {mark_a, mark_b}) {
    source += room == mark_a ? "room 1 2 material 0\ngrid\n" : "room 1 3 material 0\ngrid\n";
    const bool ring = room == mark_a || ring_b;
    source += std::string(20, ring ? '#' : '.') + "\n";
    for (std::string_view line : inside) {
      std::string row = ring ? "#" : ".";
      for (size_t c = 0; c < 18; c++) row += c < line.size() && (line[c] == room || line[c] == 'x') ? '#' : '.';
      source += row + (ring ? "#\n" : ".\n");
    }
    source += std::string(20, ring ? '#' : '.') + "\n";
  }
  std::vector<unsigned char> t;
  std::string error;
  EXPECT_TRUE(compile_level_source(source, t, error)) << error;
  return rooms_alike(t.data(), t.size());
}

TEST(LevelTable, RoomsSharingMoreThan60PercentOfTheirInnerCellsLookAlike) {
  struct similarity_case {
    const char *what;
    const char *inside[11];
    bool ring_b;
    bool alike;
  };
  const similarity_case cases[] = {
      {"6 of 10 cells shared", {"xxxxxx", "aaaa", "", "", "", "", "", "", "", "", ""}, true, false},
      {"7 of 10 cells shared", {"xxxxxxx", "aaa", "", "", "", "", "", "", "", "", ""}, true, true},
      {"4 of 6 cells shared, one of each its own", {"xxxx", "a", "b", "", "", "", "", "", "", "", ""}, true, true},
      {"the same inside, one room without its ring", {"xxxxxxxx", "", "", "", "", "", "", "", "", "", "xx"}, false, true},
      {"nothing inside either", {"", "", "", "", "", "", "", "", "", "", ""}, true, true},
  };
  for (const similarity_case &c : cases) {
    const auto alike = alike_in(c.inside, 'a', 'b', c.ring_b);
    EXPECT_EQ(!alike.empty(), c.alike) << c.what;
    if (c.alike && !alike.empty()) {
      EXPECT_TRUE(mentions(alike, "rooms (1, 2) and (1, 3) look alike")) << c.what;
    }
  }
}

TEST(LevelSource, GridsAndSingleTilesBecomeRecordsInOrder) {
  std::string source = "char # material 0\nchar = tile 2 0\nroom 1 1 material 3\ntile 2 0 0 168\ngrid\n";
  for (int row = 0; row < 13; row++) source += row == 12 ? "#=..................\n" : "....................\n";
  source += "tile 8 5 262 120\n";
  std::vector<unsigned char> t;
  std::string error;
  ASSERT_TRUE(compile_level_source(source, t, error)) << error;
  const std::vector<unsigned> words = {32, 0x0101, 2, 0, 0, 168, 0, 3, 0, 192, 2, 0, 16, 192, 8, 5, 262, 120, 0, 0};
  ASSERT_EQ(t.size(), 2 * words.size());
  for (size_t i = 0; i < words.size(); i++) EXPECT_EQ(word_at(t, 2 * i), words[i]) << "word " << i;

  const std::pair<const char *, const char *> bad[] = {
      {"room 9 1 material 0\n", "line 1"},
      {"room 1 1 material 0\ngrid\n....\n", "line 2"},
      {"tile 1 1 1 1\n", "outside a room"},
      {"room 1 1 material 0\ngrid\n", "13 lines"},
      {"char ? tile 30 1\n", "line 1"},
      {"room 1 1 material 0\nwall 3\n", "unknown word"},
  };
  for (const auto &[text, named] : bad) {
    t.clear();
    EXPECT_FALSE(compile_level_source(text, t, error)) << text;
    EXPECT_NE(error.find(named), std::string::npos) << text << " -> " << error;
  }
}

}  // namespace
