// SPDX-License-Identifier: GPL-2.0-or-later
// Runs zexdoc or zexall under the CP/M harness and checks the console output
// against the expected text, and the T-states of every BDOS call and of the
// whole run against the reference counts.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cpm_harness.h"

namespace {

constexpr long long kExpectedTstates = 46'734'977'142;
constexpr int kSkip = 77;

std::string read_text(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Checkpoint {
  std::string group;               // test group name, or "final"
  long long at_name, at_result;    // T-states of its two BDOS calls (-1: none)
};

// zex.tstates.csv: index,"group",T at the name call,T at the result call.
std::vector<Checkpoint> read_checkpoints(const std::string &path) {
  std::ifstream in(path);
  std::vector<Checkpoint> points;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    size_t open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || line.compare(0, 5, "final") == 0) continue;
    Checkpoint point{line.substr(open + 1, close - open - 1), -1, -1};
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    if (std::getline(fields, field, ',') && !field.empty()) point.at_name = std::stoll(field);
    if (std::getline(fields, field, ',') && !field.empty()) point.at_result = std::stoll(field);
    points.push_back(point);
  }
  return points;
}

// Compares the T-states of each group's name and result calls; reports the
// first group that differs, which points at the instruction with a timing error.
int check_group_timing(const std::vector<Checkpoint> &points, const std::vector<BdosCall> &calls) {
  size_t next = 0;
  for (const Checkpoint &point : points) {
    while (next < calls.size() && calls[next].text.compare(0, point.group.size(), point.group) != 0) ++next;
    if (next + 1 >= calls.size()) {
      std::printf("FAIL: no BDOS call printed group %s\n", point.group.c_str());
      return 1;
    }
    if (calls[next].tstates != point.at_name || calls[next + 1].tstates != point.at_result) {
      std::printf("FAIL: group %s ran from T-state %lld to %lld, expected %lld to %lld\n", point.group.c_str(),
                  calls[next].tstates, calls[next + 1].tstates, point.at_name, point.at_result);
      return 1;
    }
    ++next;
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s zexdoc|zexall\n", argv[0]);
    return 2;
  }
  const char *data = std::getenv("SUITE_TESTDATA_DIR");
  std::string dir = data ? std::string(data) + "/z80/" : std::string();
  std::vector<uint8_t> program = load_com_file(dir + argv[1] + ".com");
  std::string expected = read_text(dir + "zex.expected.out");
  if (program.empty() || expected.empty()) {
    std::printf("skipped: %s.com or zex.expected.out not found in SUITE_TESTDATA_DIR/z80\n", argv[1]);
    return kSkip;
  }
  std::vector<Checkpoint> checkpoints = read_checkpoints(dir + "zex.tstates.csv");

  CpmRun run = run_cpm_program(program);
  std::printf("%s\n", run.output.c_str());
  int failures = 0;
  if (!run.finished) {
    std::printf("FAIL: the program did not end with JP 0\n");
    ++failures;
  }
  if (run.output != expected) {
    std::printf("FAIL: output differs from zex.expected.out\n");
    ++failures;
  }
  failures += check_group_timing(checkpoints, run.bdos_calls);
  if (run.tstates != kExpectedTstates) {
    std::printf("FAIL: %lld T-states, expected %lld\n", run.tstates, kExpectedTstates);
    ++failures;
  }
  std::printf("%lld T-states\n", run.tstates);
  return failures ? 1 : 0;
}
