#include "platform/browser/browser_speaker.h"

#include "platform/browser/page_bridge.h"

namespace quorvel {

void BrowserSpeaker::ring() {
  page::tone(pcToneFrequency, std::chrono::duration<double>(toneLength_).count());
}

void BrowserSpeaker::sleepUntil(ConsoleClock::time_point time) {
  // A timer may fire a little early.
  for (std::chrono::duration<double> left; (left = time - now()).count() > 0;)
    page::sleep(left.count());
}

}  // namespace quorvel
