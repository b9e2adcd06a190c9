/*
 * Files each address under opened or refused and returns true when it was accepted.
 */
#include "platform/headless/HeadlessUrlOpener.h"

#include "platform/core/WebAddress.h"

bool HeadlessUrlOpener::Open(std::string_view url) {
  std::vector<std::string>& list = IsWebAddress(url) ? opened : refused;
  if (!keepEach) list.clear();
  list.emplace_back(url);
  return &list == &opened;
}
