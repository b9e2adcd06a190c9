#include "TableMockup.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr Color black{0, 0, 0, 1};
constexpr Color white{1, 1, 1, 1};
constexpr Color readout{1, 0xe9 / 255.0f, 0xa8 / 255.0f, 1};

// The card colours for bets 1 to 10, as the card view tints them.
constexpr std::array<std::uint32_t, 10> betColor = {0xff6634, 0x019934, 0x00ccff, 0x336799,
                                                    0xfe0000, 0x33cb98, 0x003399, 0x003334,
                                                    0x663200, 0x004e27};

Color FromRgb(std::uint32_t rgb) {
  return {static_cast<float>(rgb >> 16 & 0xff) / 255.0f,
          static_cast<float>(rgb >> 8 & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

// A small ball's band and whether its number is white.
int Band(int n) {
  return n <= 0 ? 0 : std::min((n - 1) / 10, 8);
}
bool WhiteNumber(int band) {
  return band == 3 || band == 5 || band == 7;
}

}  // namespace

void TableMockup::Picture(const char* name, float x, float y, float w, float h, Color tint) {
  const Sprite sprite = loader.LoadSprite(name);
  if (!sprite) return;
  ImageQuad quad;
  quad.spriteId = sprite.id;
  quad.spriteName = sprite.name;
  quad.dest = {(x - w / 2 + 960) * scale, (540 - y - h / 2) * scale, w * scale, h * scale};
  quad.color = tint;
  renderer.DrawImage(quad);
}

void TableMockup::Label(const std::string& text, float x, float y, float w, float h, float size,
                        Color color) {
  TextRun run;
  run.utf8 = text;
  run.fontPx = size * scale;
  run.bold = true;  // as the game draws its numbers and labels
  run.color = color;
  run.box = {(x - w / 2 + 960) * scale, (540 - y - h / 2) * scale, w * scale, h * scale};
  renderer.DrawText(run);
}

void TableMockup::Card(int index, float x, float y) {
  const int bet = index * 2 + 1;
  Picture("card_frame", x - 24, y, 520, 230, FromRgb(betColor[static_cast<std::size_t>(bet - 1)]));
  Picture("card_face", x - 24, y, 500, 210);
  for (int i = 0; i < 15; ++i) {
    const float cx = x - 220 + 98.0f * static_cast<float>(i % 5);
    const float cy = y + 60 - 60.0f * static_cast<float>(i / 5);
    // Each card shows another mix: marks, a paying row on card 0, lit good cells on card 3.
    int background = (i * 7 + index * 3) % 5 == 0 ? 1 : 0;
    if (index == 0 && i >= 10) background = 2;
    if (index == 3 && (i == 2 || i == 8)) background = 3;
    static const char* names[] = {"g01", "g02", "g03", "g04"};
    Picture(names[background], cx, cy, 80, 60);
    if (index == 1 && i == 6) Picture("good2", cx, cy, 80, 60);
    if (index == 4 && i == 12) Picture("good1", cx, cy, 80, 60);
    const int number = 1 + (i % 5) * 18 + (i / 5) * 5 + index;
    Label(std::to_string(number), cx, cy, 80, 60, 42, background ? white : black);
  }
}

void TableMockup::Draw() {
  renderer.BeginFrame(
      {static_cast<int>(1920 * scale + 0.5f), static_cast<int>(1080 * scale + 0.5f)});
  Picture("table_bg", 0, 0, 1920, 1080);

  // The ball holder at the right edge: 33 balls resting in three columns, two extra balls.
  const float hx = 812, hy = 165;
  Picture("holder_bg", hx - 32, hy - 67.5f, 318, 945);
  const float trackX[] = {-149, -71, 7, 85};
  for (int k = 0; k < 35; ++k) {
    const int track = k < 33 ? k % 3 : 3;
    const int slot = k < 33 ? k / 3 : k - 33;
    const float x = hx + trackX[track];
    const float y = hy - 481 + 76.0f * static_cast<float>(slot);
    const int n = 1 + (k * 37) % 90;
    const int band = Band(n);
    const std::string name = "ball0" + std::to_string(band + 1);
    Picture(name.c_str(), x, y, 72, 72);
    Label(std::to_string(n), x, y, 72, 72, 34, WhiteNumber(band) ? white : black);
  }

  // Six cards in two columns of three.
  for (int i = 0; i < 6; ++i) {
    Card(i, -640 + 540.0f * static_cast<float>(i % 2), 260 - 260.0f * static_cast<float>(i / 2));
  }

  // The big display with the big ball, and the mini prize table.
  Picture("display_bg", 400, 150, 440, 440);
  Picture("big05", 400, 190, 260, 260);
  Label("41", 400, 190, 260, 260, 120, black);
  Label("PRESS PLAY", 400, -30, 400, 60, 40, {1, 1, 0, 1});
  Picture("mini_bg", 400, -250, 440, 300);
  const char* prizes[] = {"1500", "BONUS", "100", "4", "2"};
  for (int k = 0; k < 5; ++k) {
    const float y = -250 + 110 - 55.0f * static_cast<float>(k);
    const std::string name = "mini_p" + std::to_string(k);
    Picture(name.c_str(), 260, y, 90, 54);
    Label(prizes[k], 430, y, 240, 54, 40, k == 1 ? readout : white);
  }

  // Readouts along the top with the jackpot banner between them.
  const char* captions[] = {"CREDIT", "BET", "PRIZE"};
  const char* values[] = {"10,000", "60", "0"};
  for (int k = 0; k < 3; ++k) {
    const float x = -800 + 310.0f * static_cast<float>(k);
    Picture("caption_box", x, 514, 300, 40);
    Label(captions[k], x, 514, 300, 40, 26, readout);
    Picture("panel_box", x, 440, 300, 110);
    Label(values[k], x, 440, 300, 110, 52, readout);
  }
  // Shrunk to fit beside the holder here, which also shows it drawn smaller than designed.
  Picture("jackpot_banner", 300, 455, 640, 110);
  Label("JACKPOT 4,000.00", 300, 455, 520, 76, 44, white);

  // The panel of buttons along the bottom.
  const char* labels[] = {"BET", "OPEN CARDS", "CARD NUMBERS", "TURBO", "PLAY"};
  const char* faces[] = {"btn_face", "btn_face", "btn_face", "btn_extra", "btn_play"};
  for (int k = 0; k < 5; ++k) {
    const float x = -800 + 264.0f * static_cast<float>(k);
    Picture(faces[k], x, -480, 240, 100);
    Label(labels[k], x, -478, 230, 90, k == 4 ? 48 : 30, white);
  }
  Picture("btn_small", 520, -480, 120, 100);
  Label("SPEED", 520, -478, 120, 90, 24, white);
  for (int k = 0; k < 5; ++k)
    Picture("speed_pip", 600, -520 + 20.0f * static_cast<float>(k), 24, 24);
  Picture("auto_badge", 520, -390, 120, 48);
  Label("AUTO", 520, -390, 120, 48, 28, {1, 1, 0, 1});
  Picture("heart", 560, 330, 64, 64);
  Picture("marker", 240, 330, 48, 48, {0.3f, 0.55f, 1, 1});
  Picture("version_badge", -810, -360, 200, 60);
  Label("v0.1", -810, -360, 200, 60, 26, readout);
}
