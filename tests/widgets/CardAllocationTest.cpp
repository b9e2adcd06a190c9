// The card view is rewritten after every ball and blinks every frame: neither may allocate.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "AllocationCount.h"
#include "engine/CellMask.h"
#include "platform/core/App.h"
#include "platform/headless/HeadlessBackend.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoCardBuilder.h"
#include "widgets/ResourcesCtrl.h"

namespace {

// Drives one built card through 200 rounds of main-ball masks, extra-ball masks and blink steps
// between two readings of the allocation counter, which must agree. Update is called directly, so
// the rest of an app frame stays out of the count.
TEST(CardAllocation, NoneInSetMaskOrTheBlinkStep) {
  HeadlessBackend backend;
  App app(backend.Services());
  ResourcesCtrl catalogue(backend.resources, backend.log);
  for (const char* name : {"g01", "g02", "g03", "g04", "good1", "good2"})
    backend.resources.Add(name);
  catalogue.LoadAll();
  BingoCard* card = BuildBingoCard(app.Root(), backend.resources);
  card->Init(catalogue);
  const std::array<std::uint8_t, cellCount> numbers = {1,  19, 37, 55, 73, 2,  20, 38,
                                                       56, 74, 3,  21, 39, 57, 75};
  card->ResetCard(numbers, 10, true);
  std::array<std::uint32_t, cellCount> wins{};
  wins[14] = 150000;
  wins[13] = 4000;

  const long before = AllocationCount();
  for (int ball = 0; ball < 200; ++ball) {
    // Marks the cells below ball % 15: none at 0, cells 0 to 4 (0x1f) at 5, cells 0 to 13 at 14.
    // Cell 14 is never marked, so both phases always have a good cell to blink.
    const CellMask marks = (CellMask{1} << (ball % 15)) - 1;
    // Main balls: marks, a paying row, up to nine good cells; then the extra-ball phase.
    card->SetMask(marks, marks & 0x1f, ~marks & 0x7fc0, 0, 0,
                  150000u + static_cast<std::uint32_t>(ball), {});
    for (int frame = 0; frame < 4; ++frame) card->Update(0.1f);
    // 0x6000 is cells 13 and 14, the two that have a value in wins.
    card->SetMask(marks, 0, ~marks & 0x6000, 0, 0, 0, wins);
    for (int frame = 0; frame < 4; ++frame) card->Update(0.2f);
    card->StopAnimation();
    card->Update(0.4f);
  }
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
