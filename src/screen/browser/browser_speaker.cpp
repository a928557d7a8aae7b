/*
 * Rings by asking the page for a tone, its length converted to seconds.
 */
#include "screen/browser/browser_speaker.h"

#include "screen/browser/page_bridge.h"

namespace quorvel {

void BrowserSpeaker::ring() {
  page::tone(pcToneFrequency, std::chrono::duration<double>(toneLength_).count());
}

}  // namespace quorvel
