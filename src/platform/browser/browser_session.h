#pragma once

#include "console/console_ports.h"
#include "console/tone_queue.h"
#include "platform/browser/browser_display.h"
#include "platform/browser/browser_keyboard.h"
#include "platform/browser/browser_speaker.h"

namespace quorvel {

// The console's three ports on the page. Draws nothing at creation: the
// view keeps what it shows until the program's first picture.
class BrowserSession {
 public:
  BrowserSession() = default;
  // Tells the page that the run is over if the display was never restored.
  ~BrowserSession();
  BrowserSession(const BrowserSession&) = delete;
  BrowserSession& operator=(const BrowserSession&) = delete;

  ConsolePorts ports() { return {display_, keyboard_, speaker_}; }

 private:
  BrowserDisplay display_;
  BrowserKeyboard keyboard_;
  BrowserSpeaker speaker_{standardToneLength};
};

}  // namespace quorvel
