#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/CellMask.h"
#include "engine/SlotConf.h"
#include "platform/core/Behaviour.h"

class Image;
class Node;
class ResourcesCtrl;
class Text;

// One bingo card on the table: the frame in the colour of the bet, the fifteen numbers, which
// cells are marked, which pay, which are good (one number short of a prize) and, in the
// extra-ball phase, what each missing number would pay. Everything it shows is handed to it by
// the table from the engine's records; it keeps only what its blinking needs.
//
// The scene gives it its node's parts (see BuildBingoCard): numberHolder's first child is the
// cell template, an image (the background) whose children are 0 the number text, 1 the
// good-cell overlay image, 2 the value text; linesHolder's first child is the overlay template,
// an image. Init copies the cell template into fifteen cells.
class BingoCard final : public Behaviour {
 public:
  static constexpr int goodListSize = 7;         // good cells that blink during the main balls
  static constexpr float overlayPeriod = 0.15f;  // seconds per blink step, main balls
  static constexpr float cellPeriod = 0.35f;     // seconds per blink step, extra-ball phase

  // --- Filled in the scene
  Image* cardImage = nullptr;     // the frame; tinted by the bet; its node shown = card open
  Node* numberHolder = nullptr;   // first child: the cell template
  Node* linesHolder = nullptr;    // first child: the line overlay template
  Text* txtBetValue = nullptr;    // the card's bet
  Text* txtPrizeValue = nullptr;  // the card's prize

  // --- Set by Init and the operations
  ResourcesCtrl* resources = nullptr;
  std::array<Image*, cellCount> cellImage{};   // background of each cell
  std::array<Image*, cellCount> cellGood{};    // good-cell overlay of each cell
  std::array<Text*, cellCount> cellTxtNum{};   // number of each cell
  std::array<Text*, cellCount> cellTxtGood{};  // value of each cell: extra-ball win or "BONUS"
  std::array<std::int32_t, goodListSize> goodList{};  // cells whose overlay blinks, cell order
  std::int32_t goodListCount = 0;                     // used entries of goodList
  float goodChange = 0;                               // seconds since the last blink step
  std::int32_t goodSwitch = 0;                        // blink phase, 0 or 1
  CellMask goodMask = 0;                              // good cells of the last SetMask
  std::int32_t goodRed = 0;  // blink mode: 0 overlay (main balls), 1 cell (extra-ball phase)
  bool doAnimation = false;  // the blink keeps running; false lets it rest in phase 1
  // clang-format off
  // Card colour 0xRRGGBB for bets 1 to 10 (entry bet - 1).
  std::array<std::uint32_t, SlotConf::BetMax> betColor = {
      0xff6634, 0x019934, 0x00ccff, 0x336799, 0xfe0000,
      0x33cb98, 0x003399, 0x003334, 0x663200, 0x004e27};
  // clang-format on

  // Builds the fifteen cells from the template and remembers the catalogue. Once.
  void Init(ResourcesCtrl& res);
  // A freshly dealt card: its numbers, the bet (1 to 10) and whether it takes part.
  void ResetCard(std::span<const std::uint8_t, cellCount> num, std::int32_t bet, bool open);
  // The card after a ball. extraWin is empty while the main balls drop, else 15 values per
  // cell (the extra-ball phase). The two id masks are the engine's; the view does not use them.
  void SetMask(CellMask markMask, CellMask prizeMask, CellMask goodMaskNow,
               std::uint32_t maskMaskPrizeId, std::uint32_t maskMaskGoodId, std::uint32_t prize,
               std::span<const std::uint32_t> extraWin);
  void SetPrize(std::int32_t prize);  // writes the prize unless it is 0
  void StopAnimation();               // the blink comes to rest in its lit phase
  // Line overlays: linesP[k] for each bit k of maskP, then linesG[k] for each bit of maskG.
  void SetLines(std::uint32_t maskP, std::uint32_t maskG);

  void Update(float dt) override;  // the blink step
  std::unique_ptr<Component> Copy() const override { return std::make_unique<BingoCard>(*this); }
  void Remap(const CloneMap& map) override;

 private:
  void ClearLines();
};
