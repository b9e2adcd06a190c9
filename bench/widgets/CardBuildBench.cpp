// The table's six card views, built as the table does when it starts: each card's subtree, its
// fifteen cells copied from the template, then the first deal shown. And the same with the 45
// balls beside them, the whole of what the table builds before its first frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "engine/CellMask.h"
#include "engine/SlotConf.h"
#include "platform/core/Node.h"
#include "platform/headless/HeadlessResources.h"
#include "platform/services/NullLog.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoBallBuilder.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoCardBuilder.h"
#include "widgets/ResourcesCtrl.h"

namespace {

constexpr std::array<std::uint8_t, cellCount> numbers = {4,  22, 40, 58, 76, 9,  27, 45,
                                                         63, 81, 17, 35, 53, 71, 89};

void AddCardPictures(HeadlessResources& resources) {
  for (const char* name :
       {"card_frame", "card_face", "card_caption", "g01", "g02", "g03", "g04", "good1", "good2"})
    resources.Add(name);
}

void BuildCards(Node& table, HeadlessResources& resources, ResourcesCtrl& catalogue) {
  Node* holder = table.CreateChild("cards");
  for (std::int32_t i = 0; i < SlotConf::CardCount; ++i) {
    BingoCard* card = BuildBingoCard(*holder, resources);
    card->Init(catalogue);
    card->ResetCard(numbers, 1, i < 4);
  }
}

void SixCards(benchmark::State& state) {
  NullLog log;
  HeadlessResources resources(log);
  AddCardPictures(resources);
  ResourcesCtrl catalogue(resources, log);
  catalogue.LoadAll();
  for (auto _ : state) {
    Node table;
    BuildCards(table, resources, catalogue);
    benchmark::DoNotOptimize(table.ChildCount());
  }
}
BENCHMARK(SixCards)->Unit(benchmark::kMicrosecond);

void SixCardsAnd45Balls(benchmark::State& state) {
  NullLog log;
  HeadlessResources resources(log);
  AddCardPictures(resources);
  resources.Add("holder_bg", BallHolderLayout::backingSize);
  ResourcesCtrl catalogue(resources, log);
  catalogue.LoadAll();
  for (auto _ : state) {
    Node table;
    BuildCards(table, resources, catalogue);
    const BallHolderParts parts = BuildBallHolder(table, resources);
    Node* source = parts.ballHolder->Child(0);
    for (std::int32_t k = 1; k < SlotConf::BallsMax; ++k)
      source->Clone(parts.ballHolder)->position = BallHolderLayout::restPos;
    benchmark::DoNotOptimize(parts.ballHolder->ChildCount());
  }
}
BENCHMARK(SixCardsAnd45Balls)->Unit(benchmark::kMicrosecond);

}  // namespace
