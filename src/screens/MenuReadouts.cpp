/*
 * Copies two counters from the engine's slot into label text on each refresh, keeping no value of
 * its own.
 */
#include "screens/MenuReadouts.h"

#include <cstdio>

#include "platform/core/Text.h"
#include "table/GameCtrl.h"
#include "texts/Language.h"

std::string MenuReadouts::JackpotText(std::uint32_t jackpot1, std::int32_t language) {
  // The counter over 100 is the jackpot in hundredths, as the table shows it.
  const auto value = static_cast<std::int32_t>(jackpot1) / 100;
  const char* mark = language == Language::english ? "." : ",";
  char text[32];
  // Thousands are split off and the rest is zero-padded: counter 12345678 gives value 123456,
  // written 1,234.56 in English, while value 99999 stays 999.99.
  if (value >= 100000)
    std::snprintf(text, sizeof text, "%d,%03d%s%02d", value / 100000, (value / 100) % 1000, mark,
                  value % 100);
  else
    std::snprintf(text, sizeof text, "%d%s%02d", value / 100, mark, value % 100);
  return text;
}

void MenuReadouts::Refresh() {
  if (gameCtrl == nullptr) return;
  const Slot& slot = gameCtrl->GetSlot();
  if (credit != nullptr) credit->text = std::to_string(slot.data.credit);
  if (jackpot != nullptr)
    jackpot->text = JackpotText(slot.data.jackpot1, Language::GetLanguageId());
}
