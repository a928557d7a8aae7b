// The work a key costs the program, each figure beside a floor measured in the
// same run, on pseudo-terminals, the two taken in turns (so that whatever else
// loads the machine loads both) and pinned (the children to one processor,
// the benchmark to another):
// - processor time per typed digit (the scheduler's own count, in ns) against
//   a raw echo loop (quorvel_key_reply) echoing the same digits; goal at most
//   1.5 times the loop's;
// - the time from ENTER at the title to the whole main screen on the screen,
//   against a program that writes the same bytes for a key (quorvel_key_reply
//   FILE); goal at most twice that;
// - the processor time of ENTER at the title and of the ENTER of the ninth
//   row (which shows the new results), from the key to a quiet spell after
//   its answer, against the same program writing the same bytes; goals at
//   most twice and 1.5 times that.
// Usage: quorvel_key_cost_bench PROGRAM KEY_REPLY
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/parameter_set.h"
#include "output_session.h"
#include "pictures/main_screen_grid.h"
#include "pty_terminal.h"

namespace {

namespace session = quorvel::outputSession;
using quorvel::ptytest::Launch;
using quorvel::ptytest::PtyTerminal;
using Clock = std::chrono::steady_clock;

constexpr int digitsPerRow = 20;
constexpr int enterRuns = 15;
constexpr double keyGoal = 1.5, enterGoal = 2.0;
constexpr double enterTitleCpuGoal = 2.0, enterRowCpuGoal = 1.5;

// The child's time on a processor so far, in nanoseconds (first field of
// /proc/PID/schedstat; the program and the loop run one thread each).
double cpuNanoseconds(const PtyTerminal& terminal) {
  std::ifstream file("/proc/" + std::to_string(terminal.pid()) + "/schedstat");
  double nanoseconds = -1;
  file >> nanoseconds;
  return nanoseconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

// Microseconds from sending `key` until `bytes` more bytes of output have come.
double replyMicroseconds(PtyTerminal& terminal, std::string_view key, std::size_t bytes) {
  const std::size_t before = terminal.bytesRead();
  const Clock::time_point start = Clock::now();
  terminal.send(key);
  if (!terminal.waitUntil([&] { return terminal.bytesRead() >= before + bytes; })) return -1;
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct KeyCost {
  double cpuNanoseconds = 0;     // per digit
  double echoMicroseconds = -1;  // median
};

// Waits until the loop has its terminal raw (keys typed before would be echoed
// by the line discipline instead).
bool waitForRawMode(PtyTerminal& terminal) {
  return terminal.waitUntil([&] { return (terminal.settingsNow().c_lflag & ICANON) == 0; });
}

// The processors this benchmark may use: the first for itself, the second
// (or the first again) for the children it starts.
std::vector<int> usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> found;
  if (::sched_getaffinity(0, sizeof set, &set) == 0)
    for (int cpu = 0; cpu < CPU_SETSIZE && found.size() < 2; ++cpu)
      if (CPU_ISSET(cpu, &set)) found.push_back(cpu);
  return found;
}

void pin(pid_t pid, int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  ::sched_setaffinity(pid, sizeof set, &set);
}

int childProcessor() {
  const std::vector<int> processors = usableProcessors();
  if (processors.empty()) return -1;
  pin(0, processors.front());
  return processors.back();
}

// Digits typed into each, row by row in turns: into an entry of the
// program's main screen, "1" 20 times, each echo awaited, then Backspace as
// often and ENTER (not counted); into the loop the same 20 digits.
std::optional<std::pair<KeyCost, KeyCost>> digitsInTurns(const Launch& launch,
                                                         const std::string& keyReply, int cpu) {
  PtyTerminal program(launch);
  PtyTerminal loop({{keyReply}, {}, {}, quorvel::ptytest::ChildInput::terminal});
  if (cpu >= 0) {
    pin(program.pid(), cpu);
    pin(loop.pid(), cpu);
  }
  if (!session::waitForTitle(program) || !waitForRawMode(loop)) return std::nullopt;
  program.send("\r");
  KeyCost ours, floor;
  std::vector<double> ourEchoes, loopEchoes;
  for (std::size_t row = 0; row < quorvel::parameterTable.size(); ++row) {
    const int screenRow = session::parameterRow(row);
    if (!program.waitUntil([&] { return session::markerAt(program, screenRow); }))
      return std::nullopt;
    const double before = cpuNanoseconds(program);
    for (int i = 0; i < digitsPerRow; ++i) {
      const Clock::time_point start = Clock::now();
      program.send("1");
      if (!program.waitForText(screenRow, quorvel::mainGrid::markerColumn + 3 + i, "1"))
        return std::nullopt;
      ourEchoes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ours.cpuNanoseconds += cpuNanoseconds(program) - before;
    for (int i = 0; i < digitsPerRow; ++i) program.send("\x7f");
    program.send("\r");

    const double loopBefore = cpuNanoseconds(loop);
    for (int i = 0; i < digitsPerRow; ++i) loopEchoes.push_back(replyMicroseconds(loop, "1", 1));
    floor.cpuNanoseconds += cpuNanoseconds(loop) - loopBefore;
  }
  if (std::find(loopEchoes.begin(), loopEchoes.end(), -1) != loopEchoes.end()) return std::nullopt;
  ours.cpuNanoseconds /= static_cast<double>(ourEchoes.size());
  floor.cpuNanoseconds /= static_cast<double>(loopEchoes.size());
  ours.echoMicroseconds = median(ourEchoes);
  floor.echoMicroseconds = median(loopEchoes);
  program.send("*");
  program.waitForExit();
  return std::pair{ours, floor};
}

// An ENTER measured: the step of the short run it is, and its goals.
struct Moment {
  const char* what;
  std::size_t step;
  double cpuGoal;
};

// The bytes of the ENTER of step `step`, once, to write them again.
std::optional<std::string> enterBytes(const Launch& launch, std::size_t step) {
  const std::vector<session::Step> steps = session::steps();
  PtyTerminal terminal(launch);
  if (!session::play(terminal, steps, 0, step)) return std::nullopt;
  session::waitQuietSpell(terminal);
  const std::size_t before = terminal.bytesRead();
  if (!session::play(terminal, steps, step, step + 1)) return std::nullopt;
  session::waitQuietSpell(terminal);
  return terminal.output().substr(before);
}

// The latency of a key and the processor time its answer took (the time
// counted up to a quiet spell after the answer, in microseconds).
struct KeyAnswer {
  double microseconds = -1, cpuMicroseconds = -1;
};
KeyAnswer answerTo(PtyTerminal& terminal, std::size_t bytes) {
  const double before = cpuNanoseconds(terminal);
  const double latency = replyMicroseconds(terminal, "\r", bytes);
  session::waitQuietSpell(terminal);
  return {latency, (cpuNanoseconds(terminal) - before) / 1000};
}

struct Medians {
  double microseconds, cpuMicroseconds;
};
Medians mediansOf(const std::vector<KeyAnswer>& answers) {
  std::vector<double> latencies, cpu;
  for (const KeyAnswer& answer : answers) {
    latencies.push_back(answer.microseconds);
    cpu.push_back(answer.cpuMicroseconds);
  }
  return {median(latencies), median(cpu)};
}

// The ENTER of step `step`, in a new run of the program each time (the title
// comes once a run), in turns with the same bytes written by the reply
// program for a key; the medians of each. Each key comes after the same
// quiet spell: on a virtual machine a processor idle for long wakes much
// slower than one that has just been busy, and the reply would otherwise
// always find it just busy with the program.
std::optional<std::pair<Medians, Medians>> enterInTurns(const Launch& launch,
                                                        const std::string& keyReply,
                                                        const std::string& bytes, std::size_t step,
                                                        int cpu) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quorvel-enter-" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary) << bytes;
  const std::vector<session::Step> steps = session::steps();
  std::vector<KeyAnswer> ours, written;
  {
    PtyTerminal reply({{keyReply, file.string()}, {}, {}, quorvel::ptytest::ChildInput::terminal});
    if (cpu >= 0) pin(reply.pid(), cpu);
    for (int run = 0; run < enterRuns && waitForRawMode(reply); ++run) {
      PtyTerminal program(launch);
      if (cpu >= 0) pin(program.pid(), cpu);
      if (!session::play(program, steps, 0, step)) break;
      session::waitQuietSpell(program);
      ours.push_back(answerTo(program, bytes.size()));
      session::waitQuietSpell(reply);
      written.push_back(answerTo(reply, bytes.size()));
    }
  }
  std::filesystem::remove(file);
  const auto unanswered = [](const KeyAnswer& answer) { return answer.microseconds < 0; };
  if (ours.size() != enterRuns || std::any_of(ours.begin(), ours.end(), unanswered) ||
      std::any_of(written.begin(), written.end(), unanswered))
    return std::nullopt;
  return std::pair{mediansOf(ours), mediansOf(written)};
}

const char* verdict(double ratio, double goal) {
  return ratio <= goal ? "goal met" : "over the goal";
}

int fail(const char* what) {
  std::fprintf(stderr, "key cost benchmark: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: quorvel_key_cost_bench <program> <key reply>");
  const int cpu = childProcessor();
  const Launch launch = session::launchOf(argv[1], session::settings().front());
  const auto digits = digitsInTurns(launch, argv[2], cpu);
  if (!digits || digits->second.cpuNanoseconds <= 0) return fail("an echo did not come");
  const auto& [ours, loop] = *digits;
  const double keyRatio = ours.cpuNanoseconds / loop.cpuNanoseconds;
  std::printf(
      "processor time per typed digit: %.1f us, raw echo loop %.1f us: %.2fx (%s, at most %.1fx)\n",
      ours.cpuNanoseconds / 1000, loop.cpuNanoseconds / 1000, keyRatio, verdict(keyRatio, keyGoal),
      keyGoal);
  std::printf("key to echo, median: %.0f us, raw echo loop %.0f us\n", ours.echoMicroseconds,
              loop.echoMicroseconds);

  const std::size_t lastStep = session::steps().size() - 1;
  for (const Moment& moment : {Moment{"at the title", 1, enterTitleCpuGoal},
                               Moment{"at the ninth row", lastStep, enterRowCpuGoal}}) {
    const std::optional<std::string> bytes = enterBytes(launch, moment.step);
    if (!bytes) return fail("an ENTER was not answered");
    const auto enter = enterInTurns(launch, argv[2], *bytes, moment.step, cpu);
    if (!enter) return fail("an ENTER was not answered");
    const auto& [program, written] = *enter;
    const double latencyRatio = program.microseconds / written.microseconds;
    const double cpuRatio = program.cpuMicroseconds / written.cpuMicroseconds;
    std::printf("ENTER %s (%zu B), median of %d: %.2f ms, the same bytes written %.2f ms: %.2fx",
                moment.what, bytes->size(), enterRuns, program.microseconds / 1000,
                written.microseconds / 1000, latencyRatio);
    if (moment.step == 1)
      std::printf(" (%s, at most %.1fx)", verdict(latencyRatio, enterGoal), enterGoal);
    std::printf(
        "\n  processor time %.0f us, the same bytes' write %.0f us: %.2fx (%s, at most %.1fx)\n",
        program.cpuMicroseconds, written.cpuMicroseconds, cpuRatio,
        verdict(cpuRatio, moment.cpuGoal), moment.cpuGoal);
  }
  return 0;
}
