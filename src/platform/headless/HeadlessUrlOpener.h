#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Backend.h"

// Records the web addresses it is asked to open, with the desktop's rule (http and https only).
class HeadlessUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;

  std::vector<std::string> opened;   // accepted addresses, in order
  std::vector<std::string> refused;  // anything else

  // With false, only the last address of each list is kept (a long run's memory stays flat).
  void KeepEach(bool keep) { keepEach = keep; }

 private:
  bool keepEach = true;
};
