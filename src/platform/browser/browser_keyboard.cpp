#include "platform/browser/browser_keyboard.h"

#include "platform/browser/page_bridge.h"

namespace quorvel {

namespace {

// As much as one read of a terminal takes: a paste is decoded a little at a
// time, as keys are needed, never all at once.
constexpr std::size_t readSize = 256;

}  // namespace

BrowserKeyboard::BrowserKeyboard() = default;

std::optional<Text> BrowserKeyboard::takeKey() {
  // An empty piece gives no key, so the loop goes on to the next.
  while (!decoder_.hasKey() && decodeNextInput()) {
  }
  return decoder_.takeKey();
}

void BrowserKeyboard::awaitKey(std::optional<ConsoleClock::time_point> deadline) {
  // One paste can decode into several keys; waiting on the page would stall while some remain
  // here.
  if (decoder_.hasKey()) return;
  if (!deadline) return page::awaitInput(std::nullopt);
  const std::chrono::duration<double> left = *deadline - ConsoleClock::now();
  if (left.count() > 0) page::awaitInput(left.count());
}

bool BrowserKeyboard::breakPending() const {
  return page::breakRequested();
}

void BrowserKeyboard::clearBreak() {
  page::clearBreak();
}

void BrowserKeyboard::discardKeys() {
  decoder_.discardKeys();
  page::discardInput();
}

bool BrowserKeyboard::decodeNextInput() {
  const std::optional<page::Input> input = page::takeInput(readSize);
  if (!input) return false;
  decoder_.feed(input->bytes);
  if (input->pressEnds) decoder_.timePassed();
  return true;
}

}  // namespace quorvel
