#include "platform/browser/page_bridge.h"

#include <emscripten.h>

#include <utility>

// Each import is one call into the page object the module was created with
// (Module.page, web/page.js). Byte runs are copied on the page's side: the
// program's memory may move or be reused once the call returns.

// clang-format off
EM_JS(void, quorvel_page_write, (const char* bytes, int length), {
  Module.page.write(HEAPU8.slice(bytes, bytes + length));
});
// The number of bytes taken, or -1 when no input waits.
EM_JS(int, quorvel_page_take_input, (char* buffer, int capacity), {
  const bytes = Module.page.takeInput(capacity);
  if (!bytes) return -1;
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});
EM_JS(int, quorvel_page_press_goes_on, (), {
  return Module.page.pressGoesOn() ? 1 : 0;
});
// A negative time: no timeout.
EM_ASYNC_JS(void, quorvel_page_await_input, (double milliseconds), {
  await Module.page.inputArrived(milliseconds);
});
EM_ASYNC_JS(void, quorvel_page_sleep, (double milliseconds), {
  await Module.page.sleep(milliseconds);
});
EM_JS(void, quorvel_page_discard_input, (), {
  Module.page.discardInput();
});
EM_JS(int, quorvel_page_break_requested, (), {
  return Module.page.breakRequested() ? 1 : 0;
});
EM_JS(void, quorvel_page_clear_break, (), {
  Module.page.clearBreak();
});
EM_JS(void, quorvel_page_tone, (double frequency, double seconds), {
  Module.page.tone(frequency, seconds);
});
EM_JS(void, quorvel_page_ended, (), {
  Module.page.ended();
});
// clang-format on

namespace quorvel::page {

void write(std::string_view bytes) {
  quorvel_page_write(bytes.data(), static_cast<int>(bytes.size()));
}

std::optional<Input> takeInput(std::size_t capacity) {
  std::string bytes(capacity, '\0');
  const int length = quorvel_page_take_input(bytes.data(), static_cast<int>(capacity));
  if (length < 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(length));
  return Input{std::move(bytes), quorvel_page_press_goes_on() == 0};
}

void awaitInput(std::optional<double> seconds) {
  quorvel_page_await_input(seconds ? *seconds * 1000 : -1);
}

void discardInput() {
  quorvel_page_discard_input();
}

bool breakRequested() {
  return quorvel_page_break_requested() != 0;
}

void clearBreak() {
  quorvel_page_clear_break();
}

void tone(double frequency, double seconds) {
  quorvel_page_tone(frequency, seconds);
}

void sleep(double seconds) {
  quorvel_page_sleep(seconds * 1000);
}

void ended() {
  quorvel_page_ended();
}

}  // namespace quorvel::page
