/*
 * Rings through the page; a length of 247,164 microseconds is passed as 0.247164 seconds.
 */
#include "screen/web/web_speaker.h"

#include "screen/web/page_bridge.h"

namespace quorvel {

void WebSpeaker::ring() {
  page::tone(pcToneFrequency, std::chrono::duration<double>(toneLength_).count());
}

}  // namespace quorvel
