#pragma once

class Button;
class Node;
class RecallCtrl;
class ResourceLoader;
class TextMetrics;

// The recall screen, added as a new last child "recall" of parent: the felt, the title and the
// back button at the top (bound by the caller to the screen switch); the hand's six cards on the
// left, the ball holder where the table has it, the extra balls apart with their prices between
// them, the readouts of credit, bet, prize, bonus and jackpot under the cards, and the page
// buttons and PLAY AGAIN at the bottom.
struct RecallScene {
  struct Parts {
    Node* screen = nullptr;
    RecallCtrl* recall = nullptr;
    Button* back = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    Button* playAgain = nullptr;
  };
  static Parts Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics);
};
