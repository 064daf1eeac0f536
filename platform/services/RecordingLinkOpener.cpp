/*
 * Reports every launch as a success after storing its link.
 */
#include "platform/services/RecordingLinkOpener.h"

namespace lk {

bool RecordingLinkOpener::Launch(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace lk
