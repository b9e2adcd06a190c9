// Dealing: the six cards, the ball set and the reverse index from number to cells.
#include <algorithm>
#include <utility>

#include "engine/Slot.h"

namespace {
constexpr int columns = 5;                                 // column ranges, one per card column
constexpr int rangeSize = SlotConf::NumberMax / columns;   // numbers in a column range: 18
constexpr int drawable = SlotConf::BallSetSize / columns;  // of them in the ball set: 12
constexpr int sharedCount = SlotConf::CardCount;           // one borrowed number per card
static_assert(drawable == SlotConf::CardCount * 2, "each card owns two drawable numbers a column");
}  // namespace

void Slot::ShuffleCards() {
  for (int c = 0; c < columns; ++c) {
    std::array<std::uint8_t, rangeSize> work{};
    for (int k = 0; k < rangeSize; ++k) work[k] = static_cast<std::uint8_t>(rangeSize * c + 1 + k);
    std::array<std::int32_t, rangeSize> draws{};
    random.BelowMany(rangeSize, draws);
    for (int k = 0; k < rangeSize; ++k) std::swap(work[k], work[draws[k]]);

    std::array<std::uint8_t, sharedCount> shared{};
    std::copy_n(work.begin(), sharedCount, shared.begin());

    // Only the first twelve are drawable; the last six sit out until the next deal.
    random.BelowMany(drawable, std::span(draws).first(drawable));
    for (int k = 0; k < drawable; ++k) std::swap(work[k], work[draws[k]]);
    std::copy_n(work.begin(), drawable, ballsToUse.begin() + drawable * c);

    // The shared number each card borrowed in this column; 0 for none.
    std::array<std::uint8_t, SlotConf::CardCount> borrowed{};
    auto store = [&](int b, std::array<std::uint8_t, 3> trio) {
      std::sort(trio.begin(), trio.end());
      for (int row = 0; row < 3; ++row) data.card[b].numbers[c + 5 * row] = trio[row];
    };

    for (int b = 0; b < SlotConf::CardCount; ++b) {
      const std::uint8_t own0 = work[2 * b];
      const std::uint8_t own1 = work[2 * b + 1];
      auto isOwn = [&](std::uint8_t n) { return n == own0 || n == own1; };

      auto found = std::find_if(shared.begin(), shared.end(),
                                [&](std::uint8_t n) { return n != 0 && !isOwn(n); });
      if (found != shared.end()) {
        borrowed[b] = *found;
        *found = 0;
        store(b, {own0, own1, borrowed[b]});
        continue;
      }

      // Cards 4 and 5 may find only their own numbers left. Trade with the first earlier card
      // whose borrowed number is not ours: we take that number, it takes the first one left.
      auto left = std::find_if(shared.begin(), shared.end(), [](std::uint8_t n) { return n != 0; });
      int donor = 0;
      while (isOwn(borrowed[donor])) ++donor;
      borrowed[b] = borrowed[donor];
      borrowed[donor] = *left;
      *left = 0;
      store(b, {own0, own1, borrowed[b]});
      store(donor, {work[2 * donor], work[2 * donor + 1], borrowed[donor]});
    }
  }
  UpdateCardReference();
}

void Slot::ShuffleBalls() {
  std::array<std::int32_t, SlotConf::BallSetSize> draws;
  random.BelowMany(SlotConf::BallSetSize, draws);
  data.balls = ballsToUse;
  for (int j = 0; j < SlotConf::BallSetSize; ++j) std::swap(data.balls[j], data.balls[draws[j]]);
}

void Slot::UpdateCardReference() {
  ClearReference();
  for (auto& marks : numberMarks) marks = {0, 0};
  for (int i = 0; i < SlotConf::CardCount; ++i) {
    for (int j = 0; j < cellCount; ++j) {
      const std::uint8_t n = data.card[i].numbers[j];
      if (n != 0) numberMarks[n][i / 4] |= std::uint64_t{CellBit(j)} << (16 * (i % 4));
      auto& ref = cardReference[n];
      if (ref[0] < 0) {
        ref[0] = i;
        ref[1] = j;
      } else {
        ref[2] = i;
        ref[3] = j;
      }
    }
  }
}

void Slot::ClearReference() {
  for (auto& ref : cardReference) ref.fill(-1);
}
