// A frame of rolling and settling balls allocates nothing.
#include <gtest/gtest.h>

#include <array>

#include "AllocationCount.h"
#include "engine/SlotConf.h"
#include "platform/core/Node.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoBallBuilder.h"
#include "widgets/BingoTrack.h"

TEST(BallAllocation, NoneWhileAHandOfBallsRollsArrivesAndSettles) {
  Node holder;
  std::array<BingoBall*, SlotConf::BallsMax> balls{};
  // One ball is built and the others are cloned from it as the holder's first child, all before
  // the count is taken, so the setup may allocate freely.
  balls[0] = BuildBingoBall(holder);
  for (std::size_t k = 1; k < balls.size(); ++k)
    balls[k] = holder.Child(0)->Clone()->GetComponent<BingoBall>();
  std::array<BingoTrack, BallHolderLayout::trackCount> tracks;
  for (int j = 0; j < BallHolderLayout::trackCount; ++j)
    BuildTableTrack(tracks[static_cast<std::size_t>(j)], j);
  BingoTrack bent;  // a turning track, so that settling has a spin to bring round
  bent.init(2);
  bent.addSegment({0, 0}, {0, -300}, 3);
  bent.addSegment({0, -300}, {200, -300}, -2);
  int stops = 0;

  const long before = AllocationCount();
  // The last ball is never given a track but is still updated below, which is why one stop fewer
  // than BallsMax is expected.
  for (std::int32_t k = 0; k < SlotConf::BallsMax - 1; ++k) {
    BingoBall& ball = *balls[static_cast<std::size_t>(k)];
    // Balls 3, 7, 11 and so on take the bent track, the others their table track.
    BingoTrack& track =
        k % 4 == 3 ? bent : tracks[static_cast<std::size_t>(BallHolderLayout::TrackOf(k))];
    ball.Init(&track, BallHolderLayout::StopDistance(k) * 0.5f, 900, 45, 20);
    ball.SetOnBallStop([&stops] { ++stops; });
  }
  // 120 frames of 1/60 s make two seconds, within which each started ball must stop exactly once.
  for (int frame = 0; frame < 120; ++frame)
    for (BingoBall* ball : balls) ball->Update(1.0f / 60);
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_EQ(stops, SlotConf::BallsMax - 1);
}
