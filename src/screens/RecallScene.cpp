#include "screens/RecallScene.h"

#include <string>

#include "platform/core/Button.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "screens/RecallCtrl.h"
#include "ui/ScreenLook.h"
#include "widgets/BingoBall.h"
#include "widgets/BingoBallBuilder.h"
#include "widgets/BingoCard.h"
#include "widgets/BingoCardBuilder.h"

using namespace ScreenLook;

namespace {

// The cards in three columns of two rows at 0.7 of the table's size, from x -600 to 160; the
// balls to their right, eleven a row as the holder's columns give them three at a time.
constexpr float cardScale = 0.7f;
constexpr float cardLeft = -745, cardPitchX = 380, cardTop = 250, cardPitchY = 240;
constexpr float ballLeft = 300, ballPitch = 60, ballTop = 300, ballScale = 0.78f;
constexpr int ballsPerRow = 11;
constexpr float extraTop = ballTop - 4 * ballPitch - 20;
constexpr float readoutY = -250;
constexpr float navY = -385;

}  // namespace

RecallScene::Parts RecallScene::Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics) {
  Parts parts;
  Node* screen = Box(parent, "recall", {0, 0, 0}, {1920, 1080});
  parts.screen = screen;
  Picture(*Box(*screen, "felt", {0, 0, 0}, {1920, 1080}), sprites, "menu_bg");
  Node* heading = Box(*screen, "heading", {0, 462, 0}, {1000, 80});
  Label(*heading, "HAND RECALL|HISTÓRICO DE JOGADAS|HISTORIAL DE JUGADAS", 60, brassLight, true);
  parts.back = PictureButton(*screen, sprites, "back", "menu_back", {-810, 462, 0}, {220, 100},
                             "BACK|VOLTAR|VOLVER", 28, true, {40, 2}, {120, 76});
  FitLabel(parts.back, metrics);

  auto* recall = screen->AddComponent<RecallCtrl>(sprites);
  parts.recall = recall;
  recall->empty =
      Label(*Box(*screen, "empty", {0, 40, 0}, {1600, 100}),
            "NO HAND PLAYED YET|NENHUMA JOGADA AINDA|NINGUNA JUGADA TODAVÍA", 48, cream, true);

  Node* hand = Box(*screen, "hand", {0, 0, 0}, {1920, 1080});
  recall->hand = hand;
  recall->title = Label(*Box(*hand, "title", {-300, 385, 0}, {900, 56}), "", 36, readoutInk, false);
  recall->title->alignment = TextAlign::MiddleLeft;
  recall->ended = Label(*Box(*hand, "ended", {600, 385, 0}, {600, 56}), "", 32, cream, false);

  for (int c = 0; c < SlotConf::CardCount; ++c) {
    BingoCard* card = BuildBingoCard(*hand, sprites);
    Node* node = card->Owner();
    node->position = {cardLeft + cardPitchX * static_cast<float>(c % 3),
                      cardTop - cardPitchY * static_cast<float>(c / 3), 0};
    node->scale = {cardScale, cardScale, 1};
    recall->cards[static_cast<std::size_t>(c)] = card;
  }

  Node* ballsNode = Box(*hand, "balls", {0, 0, 0}, {1920, 1080});
  for (int k = 0; k < SlotConf::BallsMax; ++k) {
    BingoBall* ball = BuildBingoBall(*ballsNode);
    Node* node = ball->Owner();
    const bool extra = k >= SlotConf::MainBalls;
    const int at = extra ? k - SlotConf::MainBalls : k;
    node->position = {
        ballLeft + ballPitch * static_cast<float>(at % ballsPerRow),
        (extra ? extraTop - 40 : ballTop) - ballPitch * static_cast<float>(at / ballsPerRow), 0};
    node->scale = {ballScale, ballScale, 1};
    recall->balls.push_back(ball);
    if (extra) {
      Node* price =
          Box(*ballsNode, "price", {node->position.x, node->position.y - 38, 0}, {60, 24});
      recall->prices.push_back(Label(*price, "", 18, brassLight, false));
    }
  }
  Label(*Box(*hand, "extraCaption", {ballLeft + 5 * ballPitch, extraTop, 0}, {660, 36}),
        "EXTRA BALLS|BOLAS EXTRAS|BOLAS EXTRA", 26, brass, true);

  static constexpr const char* captions[6] = {"CREDIT BEFORE|CRÉDITO ANTES|CRÉDITO ANTES",
                                              "CREDIT AFTER|CRÉDITO DEPOIS|CRÉDITO DESPUÉS",
                                              "TOTAL BET|APOSTA TOTAL|APUESTA TOTAL",
                                              "PRIZE|PRÊMIO|PREMIO",
                                              "BONUS|BÔNUS|BONO",
                                              "JACKPOT|JACKPOT|JACKPOT"};
  constexpr float readoutWidth = 270;
  for (int i = 0; i < 6; ++i) {
    recall->readouts[static_cast<std::size_t>(i)] = Readout(
        *hand, sprites, "readout",
        {-(readoutWidth + air) * 2.5f + (readoutWidth + air) * static_cast<float>(i), readoutY, 0},
        readoutWidth, captions[i]);
  }

  parts.previous = PictureButton(*screen, sprites, "previous", "btn_small", {-170, navY, 0},
                                 {120, 90}, "◀", 44, false);
  parts.previous->Bind(recall, &RecallCtrl::OnClickPage, false);
  parts.next = PictureButton(*screen, sprites, "next", "btn_small", {170, navY, 0}, {120, 90}, "▶",
                             44, false);
  parts.next->Bind(recall, &RecallCtrl::OnClickPage, true);
  recall->previous = parts.previous;
  recall->next = parts.next;
  recall->indicator =
      Label(*Box(*screen, "indicator", {0, navY, 0}, {180, 60}), "", 36, readoutInk, false);
  screen->SetActive(false);
  return parts;
}
