#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Vec2.h"
#include "widgets/BingoTrackSegment.h"

// A polyline the balls roll along: segments in travel order. An entry stays empty until a
// segment is added into it.
class BingoTrack {
 public:
  std::vector<std::optional<BingoTrackSegment>> track;

  // Replaces the segments by segmentCount empty entries (none for a count below 1).
  void init(std::int32_t segmentCount);
  // Fills the first empty entry; a full track ignores it.
  void addSegment(Vec2 start, Vec2 end, float spinSpeed);
};
