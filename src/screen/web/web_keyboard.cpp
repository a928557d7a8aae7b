/*
 * Pulls input from the page through the decoder on demand; a key already decoded is handed out
 * before more input is taken.
 */
#include "screen/web/web_keyboard.h"

#include "screen/web/page_bridge.h"

namespace quorvel {

WebKeyboard::WebKeyboard() = default;

std::optional<Text> WebKeyboard::takeKey() {
  while (!decoder_.hasKey() && decodeNextInput()) {
  }
  return decoder_.takeKey();
}

void WebKeyboard::awaitKey() {
  if (!decoder_.hasKey()) page::awaitInput();
}

bool WebKeyboard::breakPending() const {
  return page::breakRequested();
}

void WebKeyboard::clearBreak() {
  page::clearBreak();
}

void WebKeyboard::discardKeys() {
  // Keys can wait in two places, decoded here or still raw in the page, so both are emptied.
  decoder_.discardKeys();
  page::discardInput();
}

bool WebKeyboard::decodeNextInput() {
  const std::optional<std::string> bytes = page::takeInput();
  if (!bytes) return false;
  decoder_.feed(*bytes);
  decoder_.timePassed();
  return true;
}

}  // namespace quorvel
