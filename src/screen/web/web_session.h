#pragma once

#include "screen/console_ports.h"
#include "screen/tone_queue.h"
#include "screen/web/web_display.h"
#include "screen/web/web_keyboard.h"
#include "screen/web/web_speaker.h"

namespace quorvel {

// The console's three ports on the page. Draws nothing at creation: the
// view keeps what it shows until the program's first picture.
class WebSession {
 public:
  WebSession() = default;
  // Tells the page that the run is over if the display was never restored.
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  Speaker& speaker() { return speaker_; }

 private:
  WebDisplay display_;
  WebKeyboard keyboard_;
  WebSpeaker speaker_{standardToneLength};
};

}  // namespace quorvel
