/*
 * Ends an unrestored display as the session dies, while its members still exist.
 */
#include "platform/browser/browser_session.h"

namespace quorvel {

BrowserSession::~BrowserSession() {
  if (!display_.restored()) display_.restore({}, LastPicture::kept);
}

}  // namespace quorvel
