/*
 * Builds the recall screen's nodes and hands those that change to a RecallCtrl on the screen's own
 * node, as plain pointers. What belongs to one hand hangs from the hand node and is hidden with it
 * when no hand is kept; the heading, BACK, the page buttons and the indicator hang from the screen
 * and stay. RecallCtrl finds balls, prices and readouts by position, so the order in which they
 * are added here matters. Nothing of a hand is drawn until RecallCtrl::Open.
 */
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

// The cards in three columns of two rows at 0.7 of the table's size, from x -930 to 200; the
// extra balls' corner from 220 to 620; the holder beyond, from 642 to the right edge, as on the
// table.
constexpr float cardScale = 0.7f;
// Positions of the cards' nodes, not of their edges: the columns fall at x -745, -365 and 15, the
// rows at y 235 and 0.
constexpr float cardLeft = -745, cardPitchX = 380, cardTop = 235, cardPitchY = 235;
// Two columns of six balls, at x 290 and 480, running down from y 250 to -60.
constexpr float extraLeft = 290, extraPitchX = 190, extraTop = 250, extraPitchY = 62;
constexpr float extraBallScale = 0.7f;
// Six readouts and five gaps take 1480 units, from x -930 to 550, which ends short of the holder
// at 642.
constexpr float readoutY = -255, readoutWidth = 230, readoutGap = 20;
constexpr float navY = -395;

}  // namespace

RecallScene::Parts RecallScene::Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics) {
  Parts parts;
  Node* screen = Box(parent, "recall", {0, 0, 0}, {1920, 1080});
  parts.screen = screen;
  Picture(*Box(*screen, "felt", {0, 0, 0}, {1920, 1080}), sprites, "menu_bg");
  Label(*Box(*screen, "heading", {-150, 462, 0}, {900, 80}),
        "HAND RECALL|HISTÓRICO DE JOGADAS|HISTORIAL DE JUGADAS", 60, brassLight, true);
  parts.back = PictureButton(*screen, sprites, "back", "menu_back", {-810, 462, 0}, {220, 100},
                             "BACK|VOLTAR|VOLVER", 28, true, {40, 2}, {120, 76});
  FitLabel(parts.back, metrics);

  auto* recall = screen->AddComponent<RecallCtrl>(sprites);
  parts.recall = recall;
  recall->empty = Box(*screen, "empty", {-150, 40, 0}, {1400, 100});
  Label(*recall->empty, "NO HAND PLAYED YET|NENHUMA JOGADA AINDA|NINGUNA JUGADA TODAVÍA", 48, cream,
        true);

  Node* hand = Box(*screen, "hand", {0, 0, 0}, {1920, 1080});
  recall->hand = hand;
  recall->title = Label(*Box(*hand, "title", {-500, 385, 0}, {860, 56}), "", 36, readoutInk, false);
  recall->title->alignment = TextAlign::MiddleLeft;
  recall->ended = Label(*Box(*hand, "ended", {300, 385, 0}, {640, 56}), "", 32, cream, false);

  for (int c = 0; c < SlotConf::CardCount; ++c) {
    BingoCard* card = BuildBingoCard(*hand, sprites);
    Node* node = card->Owner();
    // Card 4, for example, is in column 1 of row 1, at x -365 and y 0.
    node->position = {cardLeft + cardPitchX * static_cast<float>(c % 3),
                      cardTop - cardPitchY * static_cast<float>(c / 3), 0};
    node->scale = {cardScale, cardScale, 1};
    recall->cards[static_cast<std::size_t>(c)] = card;
  }

  // The holder as the table has it: a place for every ball but the forty-fifth.
  const BallHolderParts holder = BuildBallHolder(*hand, sprites);
  // The holder's template ball is not one of the balls RecallCtrl moves, so it is hidden and
  // separate ones are built.
  holder.templateBall->Owner()->SetActive(false);
  for (int k = 0; k < SlotConf::BallsMax - 1; ++k)
    recall->balls.push_back(BuildBingoBall(*holder.ballHolder));

  Node* extra = Box(*hand, "extra", {0, 0, 0}, {1920, 1080});
  recall->extraPanel = extra;
  Label(*Box(*extra, "caption", {extraLeft + extraPitchX / 2, extraTop + 60, 0}, {400, 40}),
        "EXTRA BALLS|BOLAS EXTRAS|BOLAS EXTRA", 28, brass, true);
  for (int k = 0; k < SlotConf::ExtraBallsMax; ++k) {
    // Fills the first column downwards before the second: k = 7 gives column 1, row 1, at x 480
    // and y 188.
    const Vec3 at{extraLeft + extraPitchX * static_cast<float>(k / 6),
                  extraTop - extraPitchY * static_cast<float>(k % 6), 0};
    BingoBall* ball = BuildBingoBall(*extra);
    ball->Owner()->position = at;
    ball->Owner()->scale = {extraBallScale, extraBallScale, 1};
    recall->extraBalls.push_back(ball);
    Text* price =
        Label(*Box(*extra, "price", {at.x + 85, at.y, 0}, {110, 40}), "", 30, readoutInk, false);
    price->alignment = TextAlign::MiddleLeft;
    // Pushed in step with extraBalls, because RecallCtrl uses one index for a ball and its price.
    recall->prices.push_back(price);
  }

  // The order must match the values array in RecallCtrl::ShowHand, which writes the readouts by
  // index.
  static constexpr const char* captions[6] = {"CREDIT BEFORE|CRÉDITO ANTES|CRÉDITO ANTES",
                                              "CREDIT AFTER|CRÉDITO DEPOIS|CRÉDITO DESPUÉS",
                                              "TOTAL BET|APOSTA TOTAL|APUESTA TOTAL",
                                              "PRIZE|PRÊMIO|PREMIO",
                                              "BONUS|BÔNUS|BONO",
                                              "JACKPOT|JACKPOT|JACKPOT"};
  for (int i = 0; i < 6; ++i) {
    // Steps the centres by 250: the first is at x -815, the last at 435.
    const float x = -930 + readoutWidth / 2 + (readoutWidth + readoutGap) * static_cast<float>(i);
    recall->readouts[static_cast<std::size_t>(i)] =
        Readout(*hand, sprites, "readout", {x, readoutY, 0}, readoutWidth, captions[i]);
  }

  parts.previous = PictureButton(*screen, sprites, "previous", "btn_small", {-470, navY, 0},
                                 {120, 90}, "◀", 44, false);
  // The bound argument is the direction: false asks for an older hand, true for a newer one.
  parts.previous->Bind(recall, &RecallCtrl::OnClickPage, false);
  parts.next = PictureButton(*screen, sprites, "next", "btn_small", {-130, navY, 0}, {120, 90}, "▶",
                             44, false);
  parts.next->Bind(recall, &RecallCtrl::OnClickPage, true);
  recall->indicator =
      Label(*Box(*screen, "indicator", {-300, navY, 0}, {200, 60}), "", 36, readoutInk, false);
  // A child of hand, unlike the page buttons, so it disappears when there is no hand to play.
  parts.playAgain = PictureButton(*hand, sprites, "playAgain", "btn_play", {280, navY, 0},
                                  {340, 100}, "PLAY AGAIN|JOGAR DE NOVO|JUGAR DE NUEVO", 34, true);
  parts.playAgain->Bind(recall, &RecallCtrl::OnClickPlayAgain);
  FitLabel(parts.playAgain, metrics);
  recall->previous = parts.previous;
  recall->next = parts.next;
  recall->playAgain = parts.playAgain;
  // The screen starts hidden; showing it is left to the caller.
  screen->SetActive(false);
  return parts;
}
