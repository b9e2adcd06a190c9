/*
 * Keeps one page node active, with the buttons and the indicator in step; every turn goes through
 * ShowPage, which does nothing without pages.
 */
#include "help/HelpPages.h"

#include <algorithm>
#include <string>

#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "sound/AudioCtrl.h"

void HelpPages::ShowPage(std::int32_t index) {
  if (pages.empty()) return;
  const auto last = static_cast<std::int32_t>(pages.size()) - 1;
  page = std::clamp(index, 0, last);
  for (std::size_t i = 0; i < pages.size(); ++i)
    pages[i]->SetActive(static_cast<std::int32_t>(i) == page);
  if (previous != nullptr) previous->interactable = page > 0;
  if (next != nullptr) next->interactable = page < last;
  if (indicator != nullptr)
    indicator->text = std::to_string(page + 1) + " / " + std::to_string(last + 1);
}

void HelpPages::OnClickPage(bool forward) {
  if (audioCtrl != nullptr) audioCtrl->PlayButton();
  // On the first page a step back asks for -1, and the clamp in ShowPage turns that into page 0
  // again.
  ShowPage(page + (forward ? 1 : -1));
}
