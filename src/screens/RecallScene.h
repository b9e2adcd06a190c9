#pragma once

class Button;
class Node;
class RecallCtrl;
class ResourceLoader;
class TextMetrics;

// The recall screen, added as a new last child "recall" of parent: the felt, the title and the
// back button at the top (bound by the caller to the screen switch); the hand's six cards on the
// left, its balls on the right (the main balls in holder order, the extra balls apart with their
// prices), the readouts of credit, bet, prize, bonus and jackpot under them, and the page buttons
// at the bottom.
struct RecallScene {
  struct Parts {
    Node* screen = nullptr;
    RecallCtrl* recall = nullptr;
    Button* back = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
  };
  static Parts Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics);
};
