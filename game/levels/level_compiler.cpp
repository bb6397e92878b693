// SPDX-License-Identifier: GPL-2.0-or-later
// Build step: reads the level source, refuses it when the table breaks a fact of the map,
// and writes the table's bytes as a C++ initialiser list.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "level_facts.h"
#include "level_source.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: level_compiler SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<unsigned char> table;
  std::string error;
  if (!nirk::compile_level_source(text.str(), table, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const auto problems = nirk::level_table_problems(table.data(), table.size());
  for (const std::string &p : problems) std::fprintf(stderr, "%s: %s\n", argv[1], p.c_str());
  if (!problems.empty()) return 1;

  std::ostringstream out;
  for (size_t i = 0; i < table.size(); i++) out << static_cast<int>(table[i]) << (i % 24 == 23 ? ",\n" : ",");
  out << "\n";
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  if (!file) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
