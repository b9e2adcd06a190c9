#pragma once

#include <string>
#include <vector>

#include "engine/HandRecord.h"

// The kept hands printed for a player's complaint or a bug report: plain text, one block per
// hand, and JSON. The oldest hand comes first, as the store keeps them.
struct RecallPrint {
  static std::string Text(const std::vector<HandRecord>& hands);
  static std::string Json(const std::vector<HandRecord>& hands);
};
