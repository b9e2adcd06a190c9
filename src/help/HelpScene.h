#pragma once

class AudioCtrl;
class Button;
class HelpCtrl;
class HelpPages;
class Node;
class ResourceLoader;
class TextMetrics;

// The help screen, added as a new last child "help" of parent: the felt, the title and the back
// button at the top (bound by the caller to the screen switch), the panel with one page at a time
// and the page buttons along its bottom. The pages: cards and bet; the five prizes, each with its
// picture; extra balls and their price; the bonus doors; the jackpot; buttons and keys; auto
// play with the auto-extra setting (the HelpCtrl); the return to player.
struct HelpScene {
  struct Parts {
    Node* screen = nullptr;
    HelpPages* pages = nullptr;
    HelpCtrl* help = nullptr;
    Button* back = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
  };
  // metrics: to fit the buttons' labels (none: they stand at their size); keyHints: the page of
  // keys is among the pages (a touch screen without keys has none).
  static Parts Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics, AudioCtrl& audio,
                     bool keyHints = true);
};
