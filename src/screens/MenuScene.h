#pragma once

class Button;
class MainCtrl;
class MenuReadouts;
class Node;
class ResourceLoader;
class TextMetrics;

// The menu, added as a new last child "menu" of parent: the felt, the game's name on its
// marquee, the version badge, the credit and the jackpot, PLAY, and a row of HELP, MORE
// CREDITS, MORE GAMES and FOLLOW US, with the keys that do the same written below them.
struct MenuScene {
  struct Parts {
    Node* screen = nullptr;
    Node* version = nullptr;  // the version badge, for MainCtrl to rock
    MenuReadouts* readouts = nullptr;
    Button* play = nullptr;
    Button* help = nullptr;
    Button* recall = nullptr;
    Button* credit = nullptr;
    Button* moreGames = nullptr;
    Button* social = nullptr;
  };
  // metrics: to fit the buttons' labels (none: they stand at their size); keyHints: the line of
  // keys under the buttons is shown.
  static Parts Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics, MainCtrl& main,
                     const char* version, bool keyHints = true);
};
