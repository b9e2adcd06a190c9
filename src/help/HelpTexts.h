#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the help pages say, as three-language texts (ENGLISH|PORTUGUESE|SPANISH). The figures that
// come from the rules are written in from the rules' own tables, so the pages cannot drift from
// them; the return to player comes from the payout simulator.
struct HelpTexts {
  // --- The return to player, measured by the payout study with every bonus pick made and extra
  // balls bought while fewer than autoExtra balls are out, bet 1 on six cards, 16 runs of a
  // million hands (bingo-sim --seed 1 --runs 16 --hands 1000000 --pick-bonus --auto-extra N
  // --report). The return depends on the length of a run: the credit a long run piles up makes
  // hand preparation take big prizes away more often.
  struct ReturnFigure {
    std::int32_t autoExtra;  // 33 to 45
    double percent;          // paid / taken x 100
  };
  static constexpr std::int32_t returnRuns = 16;
  static constexpr std::int32_t returnHandsPerRun = 1'000'000;
  static constexpr std::array<ReturnFigure, 3> returnToPlayer = {{
      {33, 103.69},
      {39, 100.04},
      {45, 99.57},
  }};

  // A percentage with one decimal in each language's mark: "99.6 %|99,6 %|99,6 %".
  static std::string Percent(double percent);

  // --- The pages, in order
  static constexpr int pageCount = 8;
  static constexpr int keysPage = 5;  // the keyboard's page
  static std::string Title(int page);
  // "" on the pages laid out as tables; keyHints: a keyboard to name (else a touch screen).
  static std::string Body(int page, bool keyHints = true);

  // Page 1 (prizes): the caption under pattern picture k (full card, border, two rows, one row,
  // four corners): its name and what it pays.
  static std::string PrizeCaption(int pattern);
  static std::string PrizeNote();

  // Page 5 (buttons and keys): the two columns' rows.
  struct KeyRow {
    const char* key;
    const char* what;  // three languages
  };
  static constexpr const char* tableKeysTitle = "ON THE TABLE|NA MESA|EN LA MESA";
  // Each key with the screen where it works.
  static constexpr const char* otherKeysTitle = "OTHER SCREENS|OUTRAS TELAS|OTRAS PANTALLAS";
  static const std::array<KeyRow, 8> tableKeys;
  static const std::array<KeyRow, 8> otherKeys;
  static constexpr const char* mouseNote =
      "The mouse works too: every key but M and F11 has its button."
      "|O mouse também funciona: toda tecla, exceto M e F11, tem o seu botão."
      "|El ratón también sirve: cada tecla, salvo M y F11, tiene su botón.";

  // Page 7 (return to player): the rows' captions and the notes above and below them.
  static std::string ReturnCaption(int row);
  static std::string ReturnIntro();
  static constexpr const char* returnNote =
      "A single session can end far from these figures: hands swing widely around them."
      "|Uma sessão pode terminar longe desses números: as jogadas oscilam muito em torno deles."
      "|Una sesión puede terminar lejos de estas cifras: las jugadas oscilan mucho alrededor.";
};
