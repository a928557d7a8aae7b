/*
 * Restores the display at destruction, unless that has already happened.
 */
#include "screen/web/web_session.h"

namespace quorvel {

WebSession::~WebSession() {
  if (!display_.restored()) display_.restore({}, LastPicture::kept);
}

}  // namespace quorvel
