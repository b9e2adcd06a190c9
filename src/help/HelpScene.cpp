/*
 * Builds the help screen's node tree once and returns pointers to the parts the caller works with.
 * Build lays the felt, heading, back button and panel, then goes through the page ids, letting one
 * function fill each fresh page node, and makes the turning buttons last. HelpPages receives the
 * page nodes and switches between them at run time; the functions here only place things.
 * Positions are centres relative to the parent node, with y upwards. Texts in three languages come
 * from HelpTexts or stand here with '|' between the languages.
 */
#include "help/HelpScene.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "help/HelpCtrl.h"
#include "help/HelpCtrlBuilder.h"
#include "help/HelpPages.h"
#include "help/HelpTexts.h"
#include "platform/core/Backend.h"
#include "platform/core/Button.h"
#include "platform/core/Image.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "ui/LabelFit.h"
#include "ui/ScreenLook.h"

using namespace ScreenLook;

namespace {

// The panel spans y -420 to 380; a page's room lies between its title and the page buttons, and
// from x -830 to 830.
constexpr float panelY = -20;
constexpr Vec2 panelSize{1760, 800};
constexpr float titleY = 310;
// The page buttons are 90 high, so at -355 they reach up to -310, 20 units below roomBottom.
constexpr float navY = -355;
constexpr float roomTop = 260;
constexpr float roomBottom = -290;
constexpr float roomLeft = -830;

// Callers give the left and right edges, and the box takes the full height of the room. From -830
// to 80 that makes a box 910 wide and 550 high, centred at (-375, -15).
Text* BodyText(Node& page, const std::string& text, float left, float right, int fontSize = 30) {
  Node* node = Box(page, "body", {(left + right) / 2, (roomTop + roomBottom) / 2, 0},
                   {right - left, roomTop - roomBottom});
  Text* t = Prose(*node, text, fontSize, cream);
  t->alignment = TextAlign::UpperLeft;
  return t;
}

// The node takes the panel's size but not its offset, so coordinates on a page count from the
// middle of the screen and not from the panel's centre at y -20.
Node* Page(Node& pages, int index) {
  Node* page = pages.CreateChild("page");
  page->size = panelSize;
  Node* title = Box(*page, "title", {0, titleY, 0}, {1400, 70});
  Label(*title, HelpTexts::Title(index), 52, brassLight, true);
  return page;
}

// ---------------------------------------------------------------------------------------------
// The pages

// A card as the table shows it, with a few numbers marked.
void SampleCard(Node& page, ResourceLoader& sprites, Vec3 at) {
  static constexpr std::array<int, 15> numbers = {4,  20, 41, 58, 77, 9,  27, 45,
                                                  63, 80, 15, 33, 50, 69, 88};
  // Bit n marks cell n, counted row by row from the top left, with the lowest bit at the right end
  // of the literal. Bits 0, 2, 5, 10 and 13 are set, so 4, 41, 9, 15 and 69 show as marked.
  static constexpr std::uint32_t marked = 0b010010000100101;
  Node* card = Box(page, "card", at, {520, 230});
  Image* frame = Picture(*card, sprites, "card_frame");
  frame->color = {0.93f, 0.42f, 0.2f, 1};
  Node* face = Box(*card, "face", {0, 0, 0}, {500, 210});
  Picture(*face, sprites, "card_face");
  for (int cell = 0; cell < 15; ++cell) {
    const int r = cell / 5, c = cell % 5;
    const bool dab = (marked >> cell & 1u) != 0;
    // Cells stand 98 apart across and 60 down around the card's middle: cell 7 is row 1, column 2,
    // and lands at (0, 0).
    const Vec3 place{-196.0f + 98.0f * static_cast<float>(c), 60.0f - 60.0f * static_cast<float>(r),
                     0};
    Node* n = Box(*card, "cell", place, {80, 60});
    Picture(*n, sprites, dab ? "g02" : "g01");
    auto* number = n->AddComponent<Text>();
    number->text = std::to_string(numbers[static_cast<std::size_t>(cell)]);
    number->fontSize = 38;
    number->bold = true;
    number->color = dab ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
  }
}

void CardsPage(Node& page, ResourceLoader& sprites) {
  BodyText(page, HelpTexts::Body(0), roomLeft, 80);
  SampleCard(page, sprites, {470, 60, 0});
  // SampleCard returns nothing, so the card is reached as the page's last child. This has to run
  // before the price box is added, or the price would be scaled instead.
  page.Child(page.ChildCount() - 1)->scale = {1.15f, 1.15f, 1};
  Node* price = Box(page, "price", {470, -170, 0}, {620, 120});
  Label(*price, "6 CARDS × BET 2 = 12|6 CARTELAS × APOSTA 2 = 12|6 CARTONES × APUESTA 2 = 12", 34,
        readoutInk, true);
}

void PrizesPage(Node& page, ResourceLoader& sprites) {
  // Three pictures above, two below, each with its name and what it pays; the note under them.
  static constexpr std::array<Vec2, 5> at = {
      {{-560, 190}, {0, 190}, {560, 190}, {-280, -30}, {280, -30}}};
  // Scaled, a 150 high picture is 138 high. In the upper row it then spans 121 to 259, between the
  // caption's top edge at 120 and roomTop at 260; at full size it would cross both.
  constexpr float shrink = 0.92f;
  for (int k = 0; k < 5; ++k) {
    const Vec2 p = at[static_cast<std::size_t>(k)];
    // The picture number, the caption index and the prize id are the same k, so the sprites have
    // to stay in prize id order.
    const std::string sprite = "help_p" + std::to_string(k);
    Node* picture = Box(page, "pattern", {p.x, p.y, 0}, {250, 150});
    picture->scale = {shrink, shrink, 1};
    Picture(*picture, sprites, sprite.c_str());
    Node* caption = Box(page, "caption", {p.x, p.y - 108, 0}, {480, 76});
    Label(*caption, HelpTexts::PrizeCaption(k), 30, readoutInk, true);
  }
  Node* note = Box(page, "note", {0, -232, 0}, {1640, 80});
  Prose(*note, HelpTexts::PrizeNote(), 26, cream);
}

void ExtraPage(Node& page, ResourceLoader& sprites) {
  BodyText(page, HelpTexts::Body(2), roomLeft, 420, 28);
  Node* badge = Box(page, "badge", {630, 40, 0}, {260, 260});
  Picture(*badge, sprites, "bola_extra2");
  // A sample price typed in for the picture; it is not worked out from the price table.
  Node* price = Box(*badge, "price", {0, 0, 0}, {130, 70});
  Label(*price, "64", 56, {0.55f, 1, 0.55f, 1}, false);
  Node* caption = Box(page, "caption", {630, -150, 0}, {360, 80});
  Label(*caption,
        "THE PRICE OF THE\nNEXT EXTRA BALL|O PREÇO DA PRÓXIMA\nBOLA EXTRA"
        "|EL PRECIO DE LA\nSIGUIENTE BOLA EXTRA",
        28, readoutInk, true);
}

void BonusPage(Node& page, ResourceLoader& sprites, bool keyHints) {
  BodyText(page, HelpTexts::Body(3, keyHints), roomLeft, 180);
  // Three doors at half size: two closed, one opened on its animal.
  for (int k = 0; k < 3; ++k) {
    // The doors stand at 330, 500 and 670. At 150 wide they leave 20 units between them, and the
    // first begins at 255, clear of the body text that ends at 180.
    const float x = 330.0f + 170.0f * static_cast<float>(k);
    Node* door = Box(page, "door", {x, 0, 0}, {150, 210});
    Picture(*door, sprites, k == 1 ? "door_open" : "door");
    if (k == 1) {
      Node* animal = Box(*door, "animal", {0, 20, 0}, {110, 110});
      Picture(*animal, sprites, "anim_03");
      Node* amount = Box(*door, "amount", {0, -70, 0}, {140, 40});
      Label(*amount, "800", 32, readoutInk, false);
    }
  }
}

void JackpotPage(Node& page, ResourceLoader& sprites) {
  BodyText(page, HelpTexts::Body(4), roomLeft, 180);
  Node* banner = Box(page, "banner", {510, 120, 0}, {570, 98});
  Picture(*banner, sprites, "jackpot_banner");
  Node* text = Box(*banner, "text", {0, 0, 0}, {520, 80});
  Label(*text, "JACKPOT!|JACKPOT!|¡JACKPOT!", 54, {1, 0.85f, 0.2f, 1}, true);
  Node* full = Box(page, "full", {510, -70, 0}, {250, 150});
  // The same full card picture as on the prizes page, where prize id 0 is the full card.
  Picture(*full, sprites, "help_p0");
  Node* caption = Box(page, "caption", {510, -190, 0}, {600, 70});
  Label(*caption,
        "CARDS 1 TO 4, WITHIN 30 BALLS|CARTELAS 1 A 4, EM 30 BOLAS"
        "|CARTONES 1 A 4, EN 30 BOLAS",
        28, readoutInk, true);
}

void KeyColumn(Node& page, ResourceLoader& sprites, TextMetrics* metrics, float left,
               const char* title, const std::array<HelpTexts::KeyRow, 8>& rows) {
  std::vector<Text*> labels;
  Node* head = Box(page, "column", {left + 380, roomTop - 10, 0}, {760, 44});
  Label(*head, title, 30, brass, true);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows step down by 58 from 194, so the eighth stands at -212 and its text box ends at -240,
    // above the note that KeysPage puts under both columns.
    const float y = roomTop - 66 - 58.0f * static_cast<float>(i);
    const std::string key = rows[i].key;
    // The length counts UTF-8 bytes, not letters. "ESC" and "1-4" have three and get the narrow
    // cap; "H  R" has four with its two spaces, and the arrows take several bytes each, so those
    // get the wide one.
    const bool wide = key.size() > 3;
    const float w = wide ? 200 : 88;
    Node* cap = Box(page, "key", {left + 100, y, 0}, {w, 54});
    Picture(*cap, sprites, wide ? "help_key_wide" : "help_key");
    Node* letter = Box(*cap, "letter", {0, 3, 0}, {w - 16, 40});
    auto* t = letter->AddComponent<Text>();
    t->text = key;
    t->fontSize = 28;
    t->bold = true;
    t->color = keyInk;
    // The longest caps ("ENTER SPACE") write their letters a little smaller.
    if (metrics != nullptr) letter->AddComponent<LabelFit>(t, metrics);
    // The box runs from left + 220 to left + 760, which leaves 20 units after a wide cap. For the
    // column at 40 it ends at 800, inside the page's right limit of 830.
    Node* what = Box(page, "what", {left + 220 + 270, y, 0}, {540, 56});
    Text* label = Label(*what, rows[i].what, 26, cream, true);
    label->alignment = TextAlign::MiddleLeft;
    labels.push_back(label);
  }
  // A column reads at one size, the one that keeps its longest row inside the page.
  if (metrics != nullptr) page.AddComponent<LabelFit>(std::move(labels), metrics);
}

void KeysPage(Node& page, ResourceLoader& sprites, TextMetrics* metrics) {
  KeyColumn(page, sprites, metrics, -830, HelpTexts::tableKeysTitle, HelpTexts::tableKeys);
  KeyColumn(page, sprites, metrics, 40, HelpTexts::otherKeysTitle, HelpTexts::otherKeys);
  Node* note = Box(page, "note", {0, roomBottom + 12, 0}, {1600, 40});
  Prose(*note, HelpTexts::mouseNote, 26, brassLight);
}

HelpCtrl* AutoPage(Node& page, ResourceLoader& sprites, AudioCtrl& audio) {
  BodyText(page, HelpTexts::Body(6), roomLeft, 100);
  Node* badge = Box(page, "badge", {480, 150, 0}, {180, 72});
  Picture(*badge, sprites, "auto_badge");
  Node* text = Box(*badge, "text", {0, 0, 0}, {160, 60});
  Label(*text, "AUTO", 44, {1, 1, 0, 1}, false);
  HelpCtrl* help = BuildExtraAutoSetting(page, sprites, audio);
  // The setting's builder leaves its node unplaced. At 760 wide and centred on 480, its left edge
  // is at 100, just where the body text ends.
  help->Owner()->position = {480, -100, 0};
  return help;
}

void ReturnPage(Node& page, ResourceLoader& sprites) {
  Node* intro = Box(page, "intro", {0, 170, 0}, {1600, 130});
  Prose(*intro, HelpTexts::ReturnIntro(), 30, cream);
  for (std::size_t i = 0; i < HelpTexts::returnToPlayer.size(); ++i) {
    // Rows stand at 30, -80 and -190. The third value box ends at -238, just above the note, whose
    // top edge is at -245; a fourth row would run over the note, so a longer table needs a smaller
    // step.
    const float y = 30 - 110.0f * static_cast<float>(i);
    Node* caption = Box(page, "row", {-250, y, 0}, {900, 90});
    Text* c = Label(*caption, HelpTexts::ReturnCaption(static_cast<int>(i)), 32, readoutInk, true);
    c->alignment = TextAlign::MiddleRight;
    Node* value = Box(page, "value", {400, y, 0}, {300, 96});
    Picture(*value, sprites, "panel_box");
    Label(*value, HelpTexts::Percent(HelpTexts::returnToPlayer[i].percent), 48, readoutInk, true);
  }
  Node* note = Box(page, "note", {0, roomBottom + 20, 0}, {1600, 50});
  Prose(*note, HelpTexts::returnNote, 26, brassLight);
}

}  // namespace

HelpScene::Parts HelpScene::Build(Node& parent, ResourceLoader& sprites, TextMetrics* metrics,
                                  AudioCtrl& audio, bool keyHints) {
  Parts parts;
  Node* screen = Box(parent, "help", {0, 0, 0}, {1920, 1080});
  parts.screen = screen;
  Picture(*Box(*screen, "felt", {0, 0, 0}, {1920, 1080}), sprites, "menu_bg");

  Node* heading = Box(*screen, "heading", {0, 462, 0}, {1000, 80});
  Label(*heading, "HOW TO PLAY|COMO JOGAR|CÓMO JUGAR", 60, brassLight, true);
  parts.back = PictureButton(*screen, sprites, "back", "menu_back", {-810, 462, 0}, {220, 100},
                             "BACK|VOLTAR|VOLVER", 28, true, {40, 2}, {120, 76});
  FitLabel(parts.back, metrics);

  Picture(*Box(*screen, "panel", {0, panelY, 0}, panelSize), sprites, "help_panel");

  Node* holder = Box(*screen, "pages", {0, 0, 0}, {1920, 1080});
  auto* pages = holder->AddComponent<HelpPages>();
  pages->audioCtrl = &audio;
  parts.pages = pages;
  for (int i = 0; i < HelpTexts::pageCount; ++i) {
    // Skipping the page shortens the vector, so page ids and vector positions differ from there
    // on: without key hints the auto play page, id 6, is at position 5. HelpPages counts
    // positions, which keeps the indicator free of gaps.
    if (i == HelpTexts::keysPage && !keyHints) continue;
    Node* page = Page(*holder, i);
    pages->pages.push_back(page);
    switch (i) {
      case 0:
        CardsPage(*page, sprites);
        break;
      case 1:
        PrizesPage(*page, sprites);
        break;
      case 2:
        ExtraPage(*page, sprites);
        break;
      case 3:
        BonusPage(*page, sprites, keyHints);
        break;
      case 4:
        JackpotPage(*page, sprites);
        break;
      case HelpTexts::keysPage:
        KeysPage(*page, sprites, metrics);
        break;
      case 6:
        // The one place that sets parts.help. The keys page has a case of its own, so the skip
        // above cannot leave this page out.
        parts.help = AutoPage(*page, sprites, audio);
        break;
      // The return page has no case of its own. An id added to HelpTexts lands here as well until
      // it is given one.
      default:
        ReturnPage(*page, sprites);
        break;
    }
    // Leaves one page active from the moment the tree is built; HelpPages::Start then shows
    // position 0, which is this same page.
    page->SetActive(i == 0);
  }

  parts.previous = PictureButton(*screen, sprites, "previous", "btn_small", {-170, navY, 0},
                                 {120, 90}, "◀", 44, false);
  parts.previous->Bind(pages, &HelpPages::OnClickPage, false);
  parts.next = PictureButton(*screen, sprites, "next", "btn_small", {170, navY, 0}, {120, 90}, "▶",
                             44, false);
  parts.next->Bind(pages, &HelpPages::OnClickPage, true);
  // HelpPages needs the buttons to grey them out at either end. Until they are set it holds null
  // pointers, which ShowPage skips.
  pages->previous = parts.previous;
  pages->next = parts.next;
  Node* indicator = Box(*screen, "indicator", {0, navY, 0}, {180, 60});
  // Empty until ShowPage writes the position, first from HelpPages::Start.
  pages->indicator = Label(*indicator, "", 36, readoutInk, false);
  return parts;
}
