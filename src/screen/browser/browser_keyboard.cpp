/*
 * Turns chunks of page input into keys: takeKey feeds the decoder until a key is ready or the page
 * has nothing left, and awaitKey waits only when no decoded key remains.
 */
#include "screen/browser/browser_keyboard.h"

#include "screen/browser/page_bridge.h"

namespace quorvel {

BrowserKeyboard::BrowserKeyboard() = default;

std::optional<Text> BrowserKeyboard::takeKey() {
  while (!decoder_.hasKey() && decodeNextInput()) {
  }
  return decoder_.takeKey();
}

void BrowserKeyboard::awaitKey() {
  if (!decoder_.hasKey()) page::awaitInput();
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
  // Each chunk counts as complete, so a held-back ESC becomes a key at once.
  decoder_.timePassed();
  return true;
}

}  // namespace quorvel
