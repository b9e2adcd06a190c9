// The table's 45 balls and four tracks, built as the table does when it starts: the ball holder
// with its template ball, 44 copies of it parked off the screen, and the four columns.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "engine/SlotConf.h"
#include "platform/core/Node.h"
#include "platform/headless/HeadlessResources.h"
#include "platform/services/NullLog.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoBallBuilder.h"
#include "widgets/BingoTrack.h"

namespace {

void BallsAndTracks(benchmark::State& state) {
  NullLog log;
  HeadlessResources resources(log);
  resources.Add("holder_bg", BallHolderLayout::backingSize);
  for (auto _ : state) {
    Node table;
    const BallHolderParts parts = BuildBallHolder(table, resources);
    std::array<BingoBall*, SlotConf::BallsMax> balls{parts.templateBall};
    Node* source = parts.ballHolder->Child(0);
    for (std::size_t k = 1; k < balls.size(); ++k) {
      Node* copy = source->Clone(parts.ballHolder);
      copy->position = BallHolderLayout::restPos;
      balls[k] = copy->GetComponent<BingoBall>();
    }
    std::array<std::unique_ptr<BingoTrack>, BallHolderLayout::trackCount> tracks;
    for (int j = 0; j < BallHolderLayout::trackCount; ++j) {
      tracks[static_cast<std::size_t>(j)] = std::make_unique<BingoTrack>();
      BuildTableTrack(*tracks[static_cast<std::size_t>(j)], j);
    }
    benchmark::DoNotOptimize(balls.data());
    benchmark::DoNotOptimize(tracks.data());
  }
}
BENCHMARK(BallsAndTracks)->Unit(benchmark::kMicrosecond);

}  // namespace
