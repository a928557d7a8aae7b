// The long differential run: software against the hardware on COUNT cases
// (10^9 unless told), every operation in turn, on every processor core.
// Usage: quorvel_differential_soak [COUNT]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "differential.h"

int main(int argc, char** argv) {
  using namespace quorvel::extendedcases;
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000'000;
  const unsigned workers = std::max(1U, std::thread::hardware_concurrency());
  // Each worker runs its own seeds, a block of cases of one operation per seed.
  constexpr std::uint64_t block = 1'000'000;
  const std::uint64_t blocks = (count + block - 1) / block;
  std::mutex shown;
  std::vector<std::uint64_t> found(workers), ran(workers);
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      for (std::uint64_t b = w; b < blocks; b += workers) {
        const Operation operation = allOperations[b % allOperations.size()];
        const std::uint64_t cases = std::min(block, count - b * block);
        found[w] += disagreements(operation, 1'000'003 + b, cases, [&](const std::string& text) {
          const std::lock_guard lock(shown);
          std::printf("%s\n", text.c_str());
        });
        ran[w] += cases;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  std::uint64_t total = 0, disagreeing = 0;
  for (unsigned w = 0; w < workers; ++w) {
    total += ran[w];
    disagreeing += found[w];
  }
  std::printf("%llu cases, %llu disagreements\n", static_cast<unsigned long long>(total),
              static_cast<unsigned long long>(disagreeing));
  return disagreeing == 0 ? 0 : 1;
}
