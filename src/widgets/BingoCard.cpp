/*
 * Draws one card: a grid of numbered cells, its bet and prize figures, and line pictures laid over
 * it. Init builds the cells from a single template and must run first, since the other methods
 * rely on its catalogue and cell pointers. ResetCard fills in a new card; after a ball, SetMask
 * repaints the cells and stores what Update needs to blink them, and SetLines chooses the
 * overlays. goodRed selects one of two blinks, and goodSwitch is the phase they share.
 */
#include "widgets/BingoCard.h"

#include <charconv>
#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "widgets/ResourcesCtrl.h"

namespace {

constexpr Color black{0, 0, 0, 1};
constexpr Color white{1, 1, 1, 1};
constexpr int lineCount = 19;  // pictures of linesP and of linesG

// Writes value in decimal into the text without a temporary string: the card is rewritten
// after every ball and must not allocate (the short texts stay in the string's own buffer).
void WriteDecimal(Text* text, std::uint32_t value) {
  if (!text) return;
  // A 32-bit value has at most ten digits, so the buffer suffices and error needs no check.
  // to_chars writes no terminator; end marks the length.
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  text->text.assign(digits, end);
}

void Show(Component* widget, bool shown) {
  if (widget) widget->Owner()->SetActive(shown);
}

template <class T>
T* ChildWidget(Node* node, std::size_t index) {
  Node* child = node ? node->Child(index) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building the cells

void BingoCard::Init(ResourcesCtrl& res) {
  resources = &res;
  Node* cellTemplate = numberHolder ? numberHolder->Child(0) : nullptr;
  if (!cellTemplate) return;
  cellImage[0] = cellTemplate->GetComponent<Image>();
  // Each call adds another cellCount - 1 copies to the holder, so Init is for one call per card.
  for (int k = 1; k < cellCount; ++k)
    cellImage[k] = cellTemplate->Clone(numberHolder)->GetComponent<Image>();
  for (int i = 0; i < cellCount; ++i) {
    if (!cellImage[i]) continue;
    Node* cell = cellImage[i]->Owner();
    cellTxtNum[i] = ChildWidget<Text>(cell, 0);
    cellGood[i] = ChildWidget<Image>(cell, 1);
    cellTxtGood[i] = ChildWidget<Text>(cell, 2);
    // Rows of five, filled left to right and then downward: cell 7 is column 2, row 1, at x -220 +
    // 196 = -24 and y 60 - 60 = 0.
    cell->position = {-220.0f + 98.0f * static_cast<float>(i % 5),
                      60.0f - 60.0f * static_cast<float>(i / 5), 0};
  }
}

void BingoCard::ResetCard(std::span<const std::uint8_t, cellCount> num, std::int32_t bet,
                          bool open) {
  // bet counts from 1 and must lie within betColor; 0 would index before its start. The colour is
  // packed as 0xRRGGBB, so 0xFF8000 unpacks to 1, 128 / 255 = 0.50 and 0.
  const std::uint32_t rgb = betColor[static_cast<std::size_t>(bet - 1)];
  if (cardImage)
    cardImage->color = {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                        static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                        static_cast<float>(rgb & 0xff) / 255.0f, 1};
  WriteDecimal(txtBetValue, static_cast<std::uint32_t>(bet));
  if (txtPrizeValue) txtPrizeValue->text.clear();
  for (int i = 0; i < cellCount; ++i) {
    Show(cellGood[i], false);
    if (cellImage[i]) cellImage[i]->sprite = resources->cardCell[0];
    if (cellTxtNum[i]) {
      WriteDecimal(cellTxtNum[i], num[i]);
      cellTxtNum[i]->color = black;
    }
    if (cellTxtGood[i]) cellTxtGood[i]->text.clear();
  }
  ClearLines();
  // The content is filled in either way; open only decides whether the card is visible.
  Show(cardImage, open);
}

// ---------------------------------------------------------------------------------------------
// After a ball

void BingoCard::SetMask(CellMask markMask, CellMask prizeMask, CellMask goodMaskNow,
                        std::uint32_t /*maskMaskPrizeId*/, std::uint32_t /*maskMaskGoodId*/,
                        std::uint32_t prize, std::span<const std::uint32_t> extraWin) {
  // A span that is not empty must hold an entry for every cell, as it is indexed by cell number.
  const bool extraPhase = !extraWin.empty();
  goodListCount = 0;
  doAnimation = true;
  for (int i = 0; i < cellCount; ++i) {
    const CellMask bit = CellBit(i);
    // The last blink step may have left this text hidden, so it is switched on again before its
    // content is chosen.
    Show(cellTxtGood[i], true);
    if ((prizeMask & bit) || (markMask & bit)) {
      // A paying cell outranks a marked one.
      if (cellImage[i]) cellImage[i]->sprite = resources->cardCell[(prizeMask & bit) ? 2 : 1];
      Show(cellGood[i], false);
      if (cellTxtNum[i]) cellTxtNum[i]->color = white;
      if (cellTxtGood[i]) cellTxtGood[i]->text.clear();
    } else if (!extraPhase) {
      if (goodMaskNow & bit) {
        Show(cellGood[i], true);
        // Update walks this list to blink the overlays. The size check keeps the write inside the
        // array; a cell beyond it shows its overlay without blinking.
        if (goodListCount < goodListSize) goodList[goodListCount++] = i;
      }
    } else if (extraWin[static_cast<std::size_t>(i)] != 0) {
      // An amount to be won takes precedence over the word BONUS.
      WriteDecimal(cellTxtGood[i], extraWin[static_cast<std::size_t>(i)]);
      Show(cellGood[i], false);
    } else if ((goodMaskNow & bit) && cellTxtGood[i]) {
      cellTxtGood[i]->text.assign("BONUS");
    }
  }
  goodChange = 0;
  goodMask = goodMaskNow;
  if (extraPhase) {
    // The first cell blink comes on the very next frame.
    goodRed = 1;
    // Already above the 0.35 s period, and with goodSwitch at 0 the first step lands in phase 1,
    // where the win text shows.
    goodChange = 1.0f;
    goodSwitch = 0;
  } else {
    // goodSwitch is not reset here, so the overlays go on from the phase they were in.
    goodRed = 0;
  }
  // Zero leaves the earlier amount standing; ResetCard clears it.
  if (prize != 0) WriteDecimal(txtPrizeValue, prize);
}

void BingoCard::SetPrize(std::int32_t prize) {
  if (prize != 0 && txtPrizeValue) txtPrizeValue->text = std::to_string(prize);
}

// Only sets the flag: Update brings the blink to rest, and the next SetMask starts it again.
void BingoCard::StopAnimation() {
  doAnimation = false;
}

// ---------------------------------------------------------------------------------------------
// The blink, one step per period

void BingoCard::Update(float dt) {
  if (!resources) return;
  // Stopped: the blink ends in phase 1 (a card in phase 0 takes one more step).
  if (!doAnimation && goodSwitch == 1) return;
  goodChange += dt;
  // 0.15 s a step for the overlays, 0.35 s for the cells.
  const float period = static_cast<float>(goodRed) * 0.2f + 0.15f;
  if (goodChange < period) return;
  goodChange = 0;
  goodSwitch = (goodSwitch + 1) % 2;
  if (goodRed <= 0) {
    // resources->cellGood holds the two overlay pictures, while the member cellGood holds the
    // cells' own images.
    for (std::int32_t k = 0; k < goodListCount; ++k)
      if (Image* overlay = cellGood[static_cast<std::size_t>(goodList[k])])
        overlay->sprite = resources->cellGood[static_cast<std::size_t>(goodSwitch)];
    return;
  }
  if (goodMask == 0) return;
  // Phase 0 gives picture 0 and black figures, as on a freshly reset card; phase 1 gives picture
  // 3, white figures and the win text.
  const float shade = static_cast<float>(goodSwitch);
  for (int i = 0; i < cellCount; ++i) {
    if (!(goodMask & CellBit(i))) continue;
    if (cellImage[i])
      cellImage[i]->sprite = resources->cardCell[static_cast<std::size_t>(goodSwitch * 3)];
    if (cellTxtNum[i]) cellTxtNum[i]->color = {shade, shade, shade, 1};
    Show(cellTxtGood[i], goodSwitch == 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Line overlays

void BingoCard::SetLines(std::uint32_t maskP, std::uint32_t maskG) {
  if (!linesHolder) return;
  // n runs on through both masks, so the pictures fill the slots without gaps: maskP 0b101 and
  // maskG 0b10 put linesP[0] and linesP[2] in slots 0 and 1, and linesG[1] in slot 2.
  std::size_t n = 0;
  auto place = [&](std::uint32_t mask, const auto& pictures) {
    // Bits from 19 up have no picture and are ignored.
    for (int k = 0; k < lineCount; ++k) {
      if (!(mask & (std::uint32_t{1} << k))) continue;
      // Slots are cloned from child 0 on demand and kept for later calls, so the holder grows to
      // the largest number of lines shown at once.
      if (n >= linesHolder->ChildCount()) {
        Node* overlayTemplate = linesHolder->Child(0);
        if (!overlayTemplate) return;
        overlayTemplate->Clone(linesHolder);
      }
      Node* slot = linesHolder->Child(n);
      if (auto* image = slot->GetComponent<Image>()) {
        image->sprite = pictures[static_cast<std::size_t>(k)];
        slot->SetActive(true);
        ++n;
      }
    }
  };
  place(maskP, resources->linesP);
  place(maskG, resources->linesG);
  // Slots still lit from an earlier call with more lines would otherwise stay on the card.
  for (std::size_t i = n; i < linesHolder->ChildCount(); ++i)
    linesHolder->Child(i)->SetActive(false);
}

void BingoCard::ClearLines() {
  if (!linesHolder) return;
  for (std::size_t i = 0; i < linesHolder->ChildCount(); ++i)
    linesHolder->Child(i)->SetActive(false);
}

// Any new pointer to a node or widget of the card belongs here as well. goodList needs no line,
// because it holds cell indexes, which mean the same in a clone.
void BingoCard::Remap(const CloneMap& map) {
  map.Remap(cardImage);
  map.Remap(numberHolder);
  map.Remap(linesHolder);
  map.Remap(txtBetValue);
  map.Remap(txtPrizeValue);
  for (int i = 0; i < cellCount; ++i) {
    map.Remap(cellImage[i]);
    map.Remap(cellGood[i]);
    map.Remap(cellTxtNum[i]);
    map.Remap(cellTxtGood[i]);
  }
}
