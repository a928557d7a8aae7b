/*
 * Alternates inkey and awaitKey, since a wait can end without a key.
 */
#include "console/key_wait.h"

namespace quorvel {

Text nextKeyText(TextConsole& console) {
  for (;;) {
    Text key = console.inkey();
    if (!key.empty()) return key;
    console.awaitKey();
  }
}

}  // namespace quorvel
