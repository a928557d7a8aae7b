#include "script_expectations.h"

#include <chrono>

#include "app/program.h"
#include "entry/entry_text.h"
#include "key_script_file.h"
#include "platform/ansi/key_decoder.h"
#include "support/fake_ports.h"

namespace quorvel::ptytest {
namespace {

// Knows whether the run was still waiting for keys when they ran out.
class RunningKeyboard : public testing::ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;
  void awaitKey(std::optional<ConsoleClock::time_point> deadline) override {
    if (keysLeft() == 0) ranOut = true;
    ScriptedKeyboard::awaitKey(deadline);
  }
  bool ranOut = false;
};

}  // namespace

Text keyText(const std::string& key) {
  KeyDecoder decoder;
  decoder.feed(terminalBytes(key));
  decoder.timePassed();
  return decoder.takeKey().value_or(Text{});
}

Expected expectedAfter(const std::vector<std::string>& keys, std::size_t count) {
  std::vector<Text> typed;
  for (std::size_t i = 0; i < count; ++i) typed.push_back(keyText(keys[i]));
  RunningKeyboard keyboard(typed);
  testing::RecordingDisplay display;
  testing::CountingSpeaker speaker;
  TextConsole console({display, keyboard, speaker}, std::chrono::microseconds(200));
  EntryText entry;
  runProgram(console, entry);
  return {console.cells(), keyboard.ranOut};
}

}  // namespace quorvel::ptytest
