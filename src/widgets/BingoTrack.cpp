/*
 * Sizes a track to a fixed number of empty entries, then fills them in the order segments are
 * added.
 */
#include "widgets/BingoTrack.h"

void BingoTrack::init(std::int32_t segmentCount) {
  track.assign(segmentCount > 0 ? static_cast<std::size_t>(segmentCount) : 0, std::nullopt);
}

void BingoTrack::addSegment(Vec2 start, Vec2 end, float spinSpeed) {
  for (auto& entry : track) {
    if (entry) continue;
    entry = BingoTrackSegment{start, end, spinSpeed};
    return;
  }
}
