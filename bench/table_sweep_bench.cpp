// What a sweep of 10,000 steps costs the table program: each sweep below is
// run with --csv several times from start to exit (output into a file), and
// the best and the median wall time are shown. Every run must write its header
// and 10,000 rows and exit 0; the slowest run must stay under one second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/piped_run.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int runsPerSweep = 7;
constexpr std::size_t linesPerSweep = 10'001;
constexpr double limitSeconds = 1.0;

struct Sweep {
  const char* what;
  std::string argument;
};

const std::vector<Sweep>& sweeps() {
  static const std::vector<Sweep> all = {
      {"left ventricle .0001 to 1", "CL=.0001:1:.0001"},
      {"blood volume 0 to 9999", "VB=0:9999:1"},
      // Error 6 from the second step on: the failure report in every result cell.
      {"overflowing from step 2",
       "CL=1000000000:10000000000000:1000000000,CAS=10000000000000,RS=10000000000000"},
  };
  return all;
}

int fail(const std::string& what) {
  std::fprintf(stderr, "table sweep benchmark: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: quorvel_table_sweep_bench <quorvel-table>");
  std::printf("%-26s %10s %10s\n", "10,000-step sweep, --csv", "best s", "median s");
  double slowest = 0;
  for (const Sweep& sweep : sweeps()) {
    std::vector<double> seconds;
    for (int run = 0; run < runsPerSweep; ++run) {
      const Clock::time_point start = Clock::now();
      const quorvel::testing::PipedRun result =
          quorvel::testing::runPiped({argv[1], "--csv", "--sweep", sweep.argument}, {"LC_ALL=C"});
      seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      if (result.status != 0) return fail(std::string(sweep.what) + ": " + result.err);
      const auto lines =
          static_cast<std::size_t>(std::count(result.out.begin(), result.out.end(), '\n'));
      if (lines != linesPerSweep)
        return fail(std::string(sweep.what) + ": " + std::to_string(lines) + " lines written");
    }
    std::sort(seconds.begin(), seconds.end());
    slowest = std::max(slowest, seconds.back());
    std::printf("%-26s %10.3f %10.3f\n", sweep.what, seconds.front(), seconds[seconds.size() / 2]);
  }
  std::printf("slowest run %.3f s (limit %.3f s)\n", slowest, limitSeconds);
  return slowest < limitSeconds ? 0 : fail("over the limit");
}
