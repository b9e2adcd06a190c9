// Dealing: the six cards, the ball set and the reverse index from number to cells.
#include <algorithm>
#include <utility>

#include "engine/Slot.h"

void Slot::ShuffleCards() {
  for (int c = 0; c < 5; ++c) {
    std::array<std::uint8_t, 18> work{};
    for (int k = 0; k < 18; ++k) work[k] = static_cast<std::uint8_t>(18 * c + 1 + k);
    std::array<std::int32_t, 18> draws{};
    random.BelowMany(18, draws);
    for (int k = 0; k < 18; ++k) std::swap(work[k], work[draws[k]]);

    std::array<std::uint8_t, 6> shared{};
    std::copy_n(work.begin(), 6, shared.begin());

    // Only the first twelve are drawable; the last six sit out until the next deal.
    random.BelowMany(12, std::span(draws).first(12));
    for (int k = 0; k < 12; ++k) std::swap(work[k], work[draws[k]]);
    std::copy_n(work.begin(), 12, ballsToUse.begin() + 12 * c);

    // The shared number each card borrowed in this column; 0 for none.
    std::array<std::uint8_t, 6> borrowed{};
    auto store = [&](int b, std::array<std::uint8_t, 3> trio) {
      std::sort(trio.begin(), trio.end());
      for (int row = 0; row < 3; ++row) data.card[b].numbers[c + 5 * row] = trio[row];
    };

    for (int b = 0; b < 6; ++b) {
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
  std::array<std::int32_t, 60> draws;
  random.BelowMany(60, draws);
  data.balls = ballsToUse;
  for (int j = 0; j < 60; ++j) std::swap(data.balls[j], data.balls[draws[j]]);
}

void Slot::UpdateCardReference() {
  ClearReference();
  for (auto& marks : numberMarks) marks = {0, 0};
  for (int i = 0; i < 6; ++i) {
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
