#pragma once

#include <array>

class Button;
class MainCtrl;
class Notice;
class Node;
class ResourceLoader;
class Text;
class TextMetrics;

// The credit screen, added as a new last child "credit" of parent: the title and the back
// button (MainCtrl::OnClickMainMenuFromCredit), the credit, the free-credit and video buttons,
// and the five buy buttons on their panel (OnBuyCredit(0) to OnBuyCredit(4)). The labels of the
// credit buttons are MainCtrl's to write.
struct CreditScene {
  struct Parts {
    Node* screen = nullptr;
    Button* back = nullptr;
    Text* credit = nullptr;
    Button* free = nullptr;
    Text* freeText = nullptr;
    Button* video = nullptr;
    Text* videoText = nullptr;
    std::array<Button*, 5> buy{};
    std::array<Text*, 5> buyText{};
    Notice* buyNotice = nullptr;  // "not available in this version", after a buy press
  };
  // metrics: to fit the buttons' labels in every language (none: they stand at their size);
  // keyHints: the line of keys under the buttons is shown.
  static Parts Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics, MainCtrl& main,
                     bool keyHints = true);
};
