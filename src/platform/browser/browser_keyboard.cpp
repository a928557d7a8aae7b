/*
 * Pulls page input through the decoder one piece at a time, and only once the keys already decoded
 * are used up.
 */
#include "platform/browser/browser_keyboard.h"

#include "platform/browser/page_bridge.h"

namespace quorvel {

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
  const std::optional<std::string> bytes = page::takeInput();
  if (!bytes) return false;
  decoder_.feed(*bytes);
  decoder_.timePassed();
  return true;
}

}  // namespace quorvel
