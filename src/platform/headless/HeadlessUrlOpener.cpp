#include "platform/headless/HeadlessUrlOpener.h"

#include "platform/core/WebAddress.h"

bool HeadlessUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    refused.emplace_back(url);
    return false;
  }
  opened.emplace_back(url);
  return true;
}
