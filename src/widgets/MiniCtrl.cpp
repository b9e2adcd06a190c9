/*
 * Writes each prize's payout for the current bet and recolours the texts on a timer from a bit
 * mask. Init has to come before UpdateBet, because it finds the texts and the engine that supplies
 * the bet. Update paints only while the mask is non-zero, so ClearGood restores the default colour
 * itself.
 */
#include "widgets/MiniCtrl.h"

#include <string>

#include "engine/Slot.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"

namespace {
constexpr std::size_t bonusPrizeId = 1;  // the border pays with the bonus game, not a value
}  // namespace

void MiniCtrl::Init(Slot& _slot) {
  slot = &_slot;
  GetValues();
}

void MiniCtrl::GetValues() {
  for (std::size_t i = 0; i < valueList.size(); ++i) {
    Node* child = valuesHolder ? valuesHolder->Child(i) : nullptr;
    valueList[i] = child ? child->GetComponent<Text>() : nullptr;
  }
}

void MiniCtrl::UpdateBet() {
  ClearGood();
  const std::uint32_t bet = slot ? slot->data.bet : 1;
  for (std::size_t i = 0; i < valueList.size(); ++i) {
    if (!valueList[i]) continue;
    valueList[i]->text =
        i == bonusPrizeId ? std::string("BONUS") : std::to_string(SlotConf::prizeTable[i] * bet);
  }
}

void MiniCtrl::ClearGood() {
  // The phase (goodTime, miniOn) is left alone: the next highlight carries on from it.
  prizeMask = 0;
  for (Text* value : valueList)
    if (value) value->color = colorDefault;
}

void MiniCtrl::Update(float dt) {
  goodTime += dt;
  // Time also builds up while nothing is highlighted, so after an idle stretch a new mask shows on
  // the next frame.
  if (!(goodTime > tickPeriod) || prizeMask == 0) return;
  // Undoes the flip that ended the previous tick, so winners are painted colorOn every time.
  if (stayOn) miniOn = true;
  for (std::size_t i = 0; i < valueList.size(); ++i) {
    if (!valueList[i]) continue;
    const bool won = (prizeMask >> i) & 1u;
    valueList[i]->color = won ? (miniOn ? colorOn : colorOff) : colorDefault;
  }
  goodTime = 0;
  miniOn = !miniOn;
}

void MiniCtrl::Remap(const CloneMap& map) {
  map.Remap(valuesHolder);
  for (Text*& value : valueList) map.Remap(value);
}
