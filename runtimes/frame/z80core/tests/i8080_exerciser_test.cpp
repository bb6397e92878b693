// SPDX-License-Identifier: GPL-2.0-or-later
// Runs one public 8080 test program under the CP/M harness in the core's
// 8080 mode and judges it by the text it prints.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cpm_harness.h"

namespace {

constexpr int kSkip = 77;

struct Exerciser {
  const char *name;                        // argument and file name without ".COM"
  std::vector<std::string> required;       // texts a passing run prints
  std::vector<std::string> forbidden;      // texts of a failing run
  int passes;                              // count of "PASS!" lines, or 0
};

const Exerciser kExercisers[] = {
    {"TST8080", {"CPU IS OPERATIONAL"}, {"FAILED"}, 0},
    {"8080PRE", {"8080 Preliminary tests complete"}, {}, 0},
    {"CPUTEST", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "CPU IS 8080/8085", "END TIMING TEST", "CPU TESTS OK"},
     {"FAILED", "ERROR"}, 0},
    {"8080EXM", {"8080 instruction exerciser", "Tests complete"}, {"ERROR"}, 25},
};

int count_of(const std::string &text, const std::string &part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

int main(int argc, char **argv) {
  const Exerciser *exerciser = nullptr;
  for (const Exerciser &e : kExercisers)
    if (argc == 2 && std::strcmp(argv[1], e.name) == 0) exerciser = &e;
  if (!exerciser) {
    std::fprintf(stderr, "usage: %s TST8080|8080PRE|CPUTEST|8080EXM\n", argv[0]);
    return 2;
  }
  const char *data = std::getenv("SUITE_TESTDATA_DIR");
  const std::string path = (data ? std::string(data) : std::string()) + "/i8080/" + exerciser->name + ".COM";
  const std::vector<uint8_t> program = load_com_file(path);
  if (program.empty()) {
    std::printf("skipped: %s not found\n", path.c_str());
    return kSkip;
  }

  const CpmRun run = run_cpm_program(program, 0, true);
  // Printed as bytes: a program may print NUL characters.
  std::fwrite(run.output.data(), 1, run.output.size(), stdout);
  std::printf("\n%lld T-states\n", run.tstates);
  int failures = 0;
  if (!run.finished) {
    std::printf("FAIL: the program did not end with JMP 0\n");
    ++failures;
  }
  for (const std::string &text : exerciser->required)
    if (run.output.find(text) == std::string::npos) {
      std::printf("FAIL: \"%s\" was not printed\n", text.c_str());
      ++failures;
    }
  for (const std::string &text : exerciser->forbidden)
    if (run.output.find(text) != std::string::npos) {
      std::printf("FAIL: \"%s\" was printed\n", text.c_str());
      ++failures;
    }
  if (exerciser->passes && count_of(run.output, "PASS!") != exerciser->passes) {
    std::printf("FAIL: %d tests passed, expected %d\n", count_of(run.output, "PASS!"), exerciser->passes);
    ++failures;
  }
  return failures ? 1 : 0;
}
