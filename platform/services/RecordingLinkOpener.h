// The link opener of tests and runs with no window: keeps every link that passed the checks, exactly
// as it would have gone to the browser, and opens nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"

namespace lk {

class RecordingLinkOpener : public LinkOpener {
 public:
  using LinkOpener::LinkOpener;

  // The links handed on, oldest first.
  const std::vector<std::string>& Opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace lk
