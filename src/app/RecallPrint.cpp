/*
 * Turns hand records into text for a person or JSON for a program, each built in memory as one
 * string and returned for the caller to print. Both formats walk the hands in the order given and
 * cover every card of a hand, closed ones included. They share the date helper and the table of
 * pattern names. Values stored in a record index the fixed word tables directly, so those tables
 * and the record's values must stay in step.
 */
#include "app/RecallPrint.h"

#include <array>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string_view>

namespace {

// Indexed by the number behind h.end with no bounds check, so the order must follow that enum, as
// must endKeys in Json.
constexpr std::array<std::string_view, 4> endNames = {"collected", "CANCEL", "last ball",
                                                      "settled at quit"};
// Entry p names bit p of a card's patterns and also goes with row p of SlotConf::prizeMask, so
// reordering the list would mislabel prizes without a compile error.
constexpr std::array<std::string_view, SlotConf::PatternCount> patternNames = {
    "full card",
    "border",
    "middle and bottom rows",
    "top and bottom rows",
    "top and middle rows",
    "bottom row",
    "middle row",
    "top row",
    "four corners"};

// Independent of the machine's time zone: 0 gives "1970-01-01 00:00:00 UTC", whose 23 characters
// and closing null fit the buffer.
std::string Utc(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// A mask of 5 has bits 0 and 2 set and gives "full card" and "middle and bottom rows"; 0 gives an
// empty list.
std::vector<std::string> Patterns(std::uint32_t mask) {
  std::vector<std::string> out;
  for (std::size_t p = 0; p < patternNames.size(); ++p) {
    if ((mask & (1u << p)) != 0) out.emplace_back(patternNames[p]);
  }
  return out;
}

// Goes from pattern to prize id to table value, then scales by the bet: a table value of 3 at bet
// 10 gives 30. The amount is worked out from the tables, whereas card.prize is read from the
// record.
std::uint32_t PatternPrize(std::size_t pattern, std::int32_t bet) {
  const std::uint32_t id = SlotConf::prizeMask[pattern][1];
  return SlotConf::prizeTable[id] * static_cast<std::uint32_t>(bet);
}

}  // namespace

std::string RecallPrint::Text(const std::vector<HandRecord>& hands) {
  std::string out;
  for (const HandRecord& h : hands) {
    if (!out.empty()) out += '\n';
    out += "hand " + std::to_string(h.number) + ", " + Utc(h.start) + "\n";
    out += "  bet " + std::to_string(h.bet) + " on " + std::to_string(h.cardOpen) +
           " cards, credit " + std::to_string(h.creditBefore) + " before and " +
           std::to_string(h.creditAfter) +
           " after, ended: " + std::string(endNames[static_cast<std::size_t>(h.end)]) + "\n";
    out += "  balls:";
    // The cap keeps a hand that ended early to the balls it has, and makes main equal MainBalls
    // whenever there are extra balls.
    const std::uint32_t main = std::min<std::uint32_t>(h.ballCount, SlotConf::MainBalls);
    for (std::uint32_t i = 0; i < main; ++i) out += " " + std::to_string(h.balls[i]);
    out += "\n";
    if (h.ballCount > main) {
      out += "  extra balls:";
      // Prices are stored for extra balls only, hence the shifted index: two balls past MainBalls
      // read prices 0 and 1.
      for (std::uint32_t i = main; i < h.ballCount; ++i) {
        out += " " + std::to_string(h.balls[i]) + " (" +
               std::to_string(h.extraPrices[i - SlotConf::MainBalls]) + ")";
      }
      out += "\n";
    }
    for (std::int32_t c = 0; c < SlotConf::CardCount; ++c) {
      const HandRecord::Card& card = h.card[static_cast<std::size_t>(c)];
      out += "  card " + std::to_string(c + 1) + ":";
      for (std::uint8_t n : h.cards[static_cast<std::size_t>(c)].numbers)
        out += " " + std::to_string(n);
      // Open cards come first: with cardOpen at 2, cards 3 and up show their numbers but no prize,
      // pattern or bonus.
      if (c >= h.cardOpen) {
        out += ", closed\n";
        continue;
      }
      out += ", paid " + std::to_string(card.prize);
      for (std::size_t p = 0; p < patternNames.size(); ++p) {
        if ((card.patterns & (1u << p)) == 0) continue;
        out += ", " + std::string(patternNames[p]) + " " + std::to_string(PatternPrize(p, h.bet));
      }
      // Doors are stored from 0 and printed from 1; a negative value other than doorPending prints
      // nothing.
      if (card.door >= 0) {
        out += ", bonus door " + std::to_string(card.door + 1) + " " + std::to_string(card.bonus);
      } else if (card.door == HandRecord::doorPending) {
        out += ", bonus door not picked";
      }
      out += "\n";
    }
    if (h.jackpot != 0) out += "  jackpot " + std::to_string(h.jackpot) + "\n";
  }
  return out;
}

std::string RecallPrint::Json(const std::vector<HandRecord>& hands) {
  using json = nlohmann::ordered_json;
  // The outer object is written by hand so that each hand can be dumped compactly on its own line;
  // ordered_json keeps the keys in the order written.
  std::string out = "{\"hands\": [";
  constexpr std::array<std::string_view, 4> endKeys = {"collected", "cancel", "last ball", "quit"};
  for (const HandRecord& h : hands) {
    json cards = json::array();
    for (std::int32_t c = 0; c < SlotConf::CardCount; ++c) {
      const auto at = static_cast<std::size_t>(c);
      const HandRecord::Card& card = h.card[at];
      // Readers meet three kinds of value here: null for no door, a number from 1, or "pending".
      json door = nullptr;
      if (card.door >= 0) door = card.door + 1;
      if (card.door == HandRecord::doorPending) door = "pending";
      cards.push_back({{"numbers", h.cards[at].numbers},
                       {"open", c < h.cardOpen},
                       {"paid", card.prize},
                       {"patterns", Patterns(card.patterns)},
                       {"bonusDoor", door},
                       {"bonus", card.bonus}});
    }
    const auto main = std::min<std::uint32_t>(h.ballCount, SlotConf::MainBalls);
    json extra = json::array();
    for (std::uint32_t i = main; i < h.ballCount; ++i)
      extra.push_back({{"ball", h.balls[i]}, {"price", h.extraPrices[i - SlotConf::MainBalls]}});
    const json one = {{"hand", h.number},
                      {"start", Utc(h.start)},
                      {"startSeconds", h.start},
                      {"bet", h.bet},
                      {"openCards", h.cardOpen},
                      {"balls", std::vector<int>(h.balls.begin(), h.balls.begin() + main)},
                      {"extraBalls", extra},
                      {"cards", cards},
                      {"jackpot", h.jackpot},
                      {"creditBefore", h.creditBefore},
                      {"creditAfter", h.creditAfter},
                      {"ended", endKeys[static_cast<std::size_t>(h.end)]}};
    // One hand a line: a file a person can read and any JSON reader takes.
    out += (&h == &hands.front() ? "\n  " : ",\n  ") + one.dump();
  }
  // With no hands the brackets close at once, giving {"hands": []}.
  return out + (hands.empty() ? "]}\n" : "\n]}\n");
}
