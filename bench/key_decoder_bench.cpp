// The key decoder on an unfinished control sequence of 1, 2 and 4 MB
// (ESC [ 1;1;1... with no final byte), fed in the 256-byte reads the terminal
// keyboard makes: the cost must grow with the input, not with its square.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ansi/key_decoder.h"

namespace quorvel {
namespace {

constexpr std::size_t readSize = 256;

std::string unfinishedSequence(std::size_t bytes) {
  std::string sequence = "\x1b[";
  while (sequence.size() < bytes) sequence += "1;";
  sequence.resize(bytes);
  return sequence;
}

void unfinishedSequenceInReads(benchmark::State& state) {
  const std::string bytes = unfinishedSequence(static_cast<std::size_t>(state.range(0)) << 20);
  const std::string_view all = bytes;
  for (auto _ : state) {
    KeyDecoder decoder;
    for (std::size_t at = 0; at < all.size(); at += readSize)
      decoder.feed(all.substr(at, readSize));
    decoder.timePassed();
    benchmark::DoNotOptimize(decoder.takeKey());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
  state.SetLabel(std::to_string(state.range(0)) + " MB");
}
BENCHMARK(unfinishedSequenceInReads)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
