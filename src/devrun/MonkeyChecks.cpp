/*
 * Compares the engine's books, the table's flags and the credit readout after a random step, and
 * returns the first disagreement as one line of text. Check asks the engine first, then the table,
 * the readout and the count of running sequences, and stops at the first complaint. Two values
 * live on between calls: the starting credit, fixed when the engine is first found initialised,
 * and the top-up total when the readout last matched exactly.
 */
#include "devrun/MonkeyChecks.h"

#include <charconv>
#include <cstdio>

#include "bonus/Bonus1.h"
#include "engine/Slot.h"
#include "platform/core/App.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"
#include "screens/MainCtrl.h"
#include "table/GameCtrl.h"

namespace {

const char* StateName(SlotState state) {
  switch (state) {
    case SlotState::BET:
      return "BET";
    case SlotState::EXTRA:
      return "EXTRA";
  }
  return "?";
}

}  // namespace

// The second number in statm is the resident size in pages, taken as 4 KiB each: 2560 pages give
// 10240. Fewer than two numbers read gives 0.
std::int64_t MonkeyChecks::ResidentKiB() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  long long pages = 0, resident = 0;
  const int read = std::fscanf(statm, "%lld %lld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? resident * 4 : 0;
}

std::string MonkeyChecks::Check() {
  std::string why = CheckEngine();
  if (why.empty()) why = CheckTable();
  if (why.empty()) why = CheckReadout();
  if (why.empty() && app.Sequences().Running() > maxSequences)
    why = std::to_string(app.Sequences().Running()) + " timed sequences running, more than " +
          std::to_string(maxSequences);
  return why;
}

std::string MonkeyChecks::CheckEngine() {
  const Slot& slot = scene.table.game->slot;
  if (!slot.initied) return {};
  const SlotData& d = slot.data;
  const SlotStats& s = slot.stats;
  // The start is worked back from the books at the first look, so that call agrees by construction
  // and later ones test what changed since. With credit 9950, 100 taken and 50 paid, the start is
  // 10000, and 10000 - 100 + 50 is 9950 again.
  if (!haveStart) {
    startCredit = d.credit + s.creditIn - s.creditOut - s.creditTopUp + s.creditCut;
    haveStart = true;
  }
  // The engine keeps its credit to 32 bits: what a payment past the limit would have made is
  // cut, and counted.
  const std::int64_t expected =
      startCredit - s.creditIn + s.creditOut + s.creditTopUp - s.creditCut;
  if (d.credit != expected) {
    return "the credit is " + std::to_string(d.credit) + " but the start " +
           std::to_string(startCredit) + " minus " + std::to_string(s.creditIn) + " taken plus " +
           std::to_string(s.creditOut) + " paid plus " + std::to_string(s.creditTopUp) +
           " given less " + std::to_string(s.creditCut) + " cut at the limit makes " +
           std::to_string(expected);
  }
  if (d.bet < 1 || d.bet > SlotConf::BetMax) return "the bet is " + std::to_string(d.bet);
  if (d.cardOpen < 1 || d.cardOpen > SlotConf::CardCount)
    return std::to_string(d.cardOpen) + " cards open";
  // The extra state needs at least one ball left to draw, so a full count is refused there;
  // otherwise the count is 0, or from the main balls up to the full count.
  const bool extraBalls = d.ballCount >= SlotConf::MainBalls &&
                          d.ballCount <= static_cast<std::uint32_t>(SlotConf::BallsMax);
  const bool fits = d.state == SlotState::EXTRA
                        ? extraBalls && d.ballCount < static_cast<std::uint32_t>(SlotConf::BallsMax)
                        : d.ballCount == 0 || extraBalls;
  if (!fits)
    return std::to_string(d.ballCount) + " balls out in the engine state " + StateName(d.state);
  return {};
}

std::string MonkeyChecks::CheckTable() {
  const GameCtrl& g = *scene.table.game;
  const SlotState state = g.slot.data.state;
  const bool inBonus = scene.table.bonus1 != nullptr && scene.table.bonus1->isInBonus;
  struct Rule {
    bool holds;
    const char* what;
  };
  // Each line is a rule of the table's state machine, seen through its flags.
  const Rule rules[] = {
      {!g.prizePaying || (state == SlotState::BET && !g.ballDropping),
       "the prize count-up runs outside the betting state"},
      {!g.jackpotPaying || !g.ballDropping, "the jackpot count-up runs during a drop"},
      {g.scretchBall < 0 || (g.ballDropping && g.ballDroppingExtra),
       "the scratch cover is on outside an extra drop"},
      {!(g.ballDropping && g.ballDroppingExtra && g.pauseDrop), "an extra drop is paused"},
      {!inBonus || g.ballDropping, "the bonus game is open after its drop has ended"},
  };
  // A rule reads as "not this, or that": with jackpotPaying and ballDropping both set, both halves
  // are false and the rule is broken.
  for (const Rule& r : rules)
    if (!r.holds) return std::string(r.what) + " (engine state " + StateName(state) + ")";

  const MainCtrl& main = *scene.main;
  int shown = 0;
  for (const Node* screen : {main.screenMenu, main.screenMainGame, main.screenHelp,
                             main.screenMoreCredit, main.screenRecall})
    shown += screen != nullptr && screen->ActiveSelf() ? 1 : 0;
  if (shown != 1) return std::to_string(shown) + " screens shown at once";
  if (g.autoGame && !main.screenMainGame->ActiveSelf())
    return "auto play is on while the table is not shown";
  return {};
}

std::string MonkeyChecks::CheckReadout() {
  const GameCtrl& g = *scene.table.game;
  const Slot& slot = g.slot;
  if (!g.Started() || !slot.initied || g.credit == nullptr) return {};
  const bool inBonus = scene.table.bonus1 != nullptr && scene.table.bonus1->isInBonus;
  const bool settled = slot.data.state == SlotState::BET && !g.ballDropping && !g.prizePaying &&
                       !g.jackpotPaying && !inBonus;
  // During a drop or a count-up the readout may lag behind the engine, so it is judged at rest.
  if (!settled) return {};
  const std::string& text = g.credit->text;
  std::int64_t shown = 0;
  // The whole text must be the number: "9,950" stops at the comma and is reported.
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), shown);
  if (fault != std::errc{} || end != text.data() + text.size())
    return "the credit readout reads \"" + text + "\"";
  const std::int64_t credit = slot.data.credit;
  // Say both stood at 9950 and 500 was then given: the credit is 10450, offTable is 500, and a
  // readout still at 9950 passes. The mark moves on an exact match alone, so several gifts add up
  // until the table writes again.
  const std::int64_t offTable = slot.stats.creditTopUp - topUpAtReadout;
  if (shown == credit) {
    topUpAtReadout = slot.stats.creditTopUp;
    return {};
  }
  if (shown == credit - offTable) return {};
  return "the credit readout shows " + text + " once the hand is over, the engine has " +
         std::to_string(credit) + " (" + std::to_string(offTable) + " given off the table since)";
}
