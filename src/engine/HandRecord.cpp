// A kept hand and its text form: one line of space-separated key=value fields, lists comma
// separated, every field present once:
//   hand=12 start=1798200000 bet=2 open=6 cards=... balls=... prices=... patterns=... good=...
//   prize=... door=... bonus=... jackpot=0 before=10000 after=9988 end=cancel
#include "engine/HandRecord.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

namespace {

// In the order of HandEnd's values: ToText indexes this list with the enum and FromText turns a
// position back into it, so "cancel" at index 1 is HandEnd::Cancel. A new ending needs its name at
// the matching place.
constexpr std::array<std::string_view, 4> endNames = {"collected", "cancel", "lastball", "quit"};
constexpr std::int64_t creditMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t creditMax = std::numeric_limits<std::int32_t>::max();

// Writes the first count values, and count must not exceed N. A count of 0 leaves "key=" with
// nothing after it, which ParseList refuses.
template <typename T, std::size_t N>
void AddList(std::string& out, std::string_view key, const std::array<T, N>& values,
             std::size_t count = N) {
  out += ' ';
  out += key;
  out += '=';
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) out += ',';
    out += std::to_string(values[i]);
  }
}

void AddNumber(std::string& out, std::string_view key, std::int64_t value) {
  // The line's first field gets no leading space, as FromText would take one for an empty field
  // and refuse the line.
  if (!out.empty()) out += ' ';
  out += key;
  out += '=';
  out += std::to_string(value);
}

bool ParseNumber(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  std::int64_t v = 0;
  const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must use up the whole text: "12x", "+5" and an empty text are refused. out is
  // written only on success.
  if (error != std::errc() || at != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A comma-separated list of min to max numbers, each in [lo, hi].
bool ParseList(std::string_view text, std::size_t min, std::size_t max, std::int64_t lo,
               std::int64_t hi, std::vector<std::int64_t>& out) {
  out.clear();
  // With min and max both 2, "3,7" gives 3, then 7 with no comma after it, and passes. "3,7,9"
  // leaves the loop after two numbers with "9" unread and fails, and "3," fails on the empty text
  // after its comma.
  while (out.size() < max) {
    const std::size_t comma = std::min(text.find(','), text.size());
    std::int64_t v = 0;
    if (!ParseNumber(text.substr(0, comma), lo, hi, v)) return false;
    out.push_back(v);
    if (comma == text.size()) return out.size() >= min;
    text.remove_prefix(comma + 1);
  }
  return false;  // more than max
}

}  // namespace

// Notes the drawn numbers in a table first, then looks each cell's number up in it. The checks on
// ballCount and on each number keep a record with odd values from indexing outside the arrays.
CellMask HandRecord::Marks(std::int32_t c) const {
  std::array<bool, SlotConf::NumberMax + 1> drawn{};
  for (std::uint32_t i = 0; i < ballCount && i < balls.size(); ++i) {
    if (balls[i] <= SlotConf::NumberMax) drawn[balls[i]] = true;
  }
  CellMask mask = 0;
  // A card index out of range has no marks.
  if (c < 0 || c >= SlotConf::CardCount) return mask;
  for (int cell = 0; cell < cellCount; ++cell) {
    const std::uint8_t n =
        cards[static_cast<std::size_t>(c)].numbers[static_cast<std::size_t>(cell)];
    if (n <= SlotConf::NumberMax && drawn[n]) mask |= CellBit(cell);
  }
  return mask;
}

std::int64_t HandRecord::Paid() const {
  // Summed in 64 bits, since the cards' prizes and bonuses together can exceed 32 bits.
  std::int64_t paid = jackpot;
  for (const Card& c : card) paid += static_cast<std::int64_t>(c.prize) + c.bonus;
  return paid;
}

std::string HandRecord::ToText() const {
  std::string out;
  out.reserve(900);
  AddNumber(out, "hand", number);
  AddNumber(out, "start", start);
  AddNumber(out, "bet", bet);
  AddNumber(out, "open", cardOpen);
  // The cards are laid end to end, 15 numbers each: cell 3 of card 1 goes to entry 18. FromText
  // undoes this with i / cellCount and i % cellCount.
  std::array<std::uint32_t, SlotConf::CardCount * cellCount> numbers{};
  for (std::size_t c = 0; c < cards.size(); ++c) {
    for (std::size_t cell = 0; cell < cellCount; ++cell)
      numbers[c * cellCount + cell] = cards[c].numbers[cell];
  }
  AddList(out, "cards", numbers);
  std::array<std::uint32_t, SlotConf::BallsMax> drawn{};
  std::copy(balls.begin(), balls.end(), drawn.begin());
  // Only the balls drawn are written, so the list's length carries ballCount and needs no field of
  // its own.
  AddList(out, "balls", drawn, std::min<std::size_t>(ballCount, drawn.size()));
  AddList(out, "prices", extraPrices);
  // The text keeps one list per field across all cards, so the card records are turned into
  // columns here. The signed type also holds door's negative values.
  std::array<std::int64_t, SlotConf::CardCount> patterns{}, good{}, prize{}, door{}, bonus{};
  for (std::size_t c = 0; c < card.size(); ++c) {
    patterns[c] = card[c].patterns;
    good[c] = card[c].good;
    prize[c] = card[c].prize;
    door[c] = card[c].door;
    bonus[c] = card[c].bonus;
  }
  AddList(out, "patterns", patterns);
  AddList(out, "good", good);
  AddList(out, "prize", prize);
  AddList(out, "door", door);
  AddList(out, "bonus", bonus);
  AddNumber(out, "jackpot", jackpot);
  AddNumber(out, "before", creditBefore);
  AddNumber(out, "after", creditAfter);
  out += " end=";
  out += endNames[static_cast<std::size_t>(end)];
  return out;
}

// Takes the fields in any order, but each must be known, in range and present exactly once. Values
// go straight into r, even from a field that fails, because r is returned only when the whole line
// has passed.
std::optional<HandRecord> HandRecord::FromText(std::string_view text) {
  constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
  constexpr std::size_t cards6 = SlotConf::CardCount;
  HandRecord r;
  std::uint32_t seen = 0;  // bit per field below
  std::vector<std::int64_t> list;
  list.reserve(SlotConf::CardCount * cellCount);
  while (!text.empty()) {
    const std::size_t space = std::min(text.find(' '), text.size());
    const std::string_view field = text.substr(0, space);
    // The step past the space is capped at the text's end for the last field. Two spaces in a row
    // make an empty field, which has no '=' and is refused.
    text.remove_prefix(std::min(space + 1, text.size()));
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = field.substr(0, equals), value = field.substr(equals + 1);
    std::int64_t v = 0;
    int bit = 0;
    // Stays false for a key that matches no branch, so an unknown field refuses the line.
    bool ok = false;
    // Reads a list with exactly one number per card and lets put store each in its card, after the
    // whole list has passed the range check.
    auto perCard = [&](std::int64_t lo, std::int64_t hi, auto put) {
      if (!ParseList(value, cards6, cards6, lo, hi, list)) return false;
      for (std::size_t c = 0; c < cards6; ++c) put(r.card[c], list[c]);
      return true;
    };
    if (key == "hand") {
      bit = 0;
      ok = ParseNumber(value, 1, int64Max, r.number);
    } else if (key == "start") {
      bit = 1;
      ok = ParseNumber(value, 0, int64Max, r.start);
    } else if (key == "bet") {
      bit = 2;
      ok = ParseNumber(value, 1, SlotConf::BetMax, v);
      r.bet = static_cast<std::int32_t>(v);
    } else if (key == "open") {
      bit = 3;
      ok = ParseNumber(value, 1, SlotConf::CardCount, v);
      r.cardOpen = static_cast<std::int32_t>(v);
    } else if (key == "cards") {
      bit = 4;
      // The lower bound is 1, so a card that was never dealt, with 0 in its cells, does not read
      // back.
      ok = ParseList(value, cards6 * cellCount, cards6 * cellCount, 1, SlotConf::NumberMax, list);
      for (std::size_t i = 0; ok && i < list.size(); ++i)
        r.cards[i / cellCount].numbers[i % cellCount] = static_cast<std::uint8_t>(list[i]);
    } else if (key == "balls") {
      bit = 5;
      // A finished hand has at least its main balls, and the upper limit keeps the copy below
      // inside r.balls.
      ok = ParseList(value, SlotConf::MainBalls, SlotConf::BallsMax, 1, SlotConf::NumberMax, list);
      r.ballCount = static_cast<std::uint32_t>(list.size());
      for (std::size_t i = 0; ok && i < list.size(); ++i)
        r.balls[i] = static_cast<std::uint8_t>(list[i]);
    } else if (key == "prices") {
      bit = 6;
      // All the price entries are required, however many extra balls were bought.
      ok = ParseList(value, SlotConf::ExtraBallsMax, SlotConf::ExtraBallsMax, 0, creditMax, list);
      for (std::size_t i = 0; ok && i < list.size(); ++i)
        r.extraPrices[i] = static_cast<std::int32_t>(list[i]);
    } else if (key == "patterns") {
      bit = 7;
      // One bit per pattern: the largest value allowed has every pattern's bit set and none above.
      ok = perCard(0, (1 << SlotConf::PatternCount) - 1,
                   [](Card& c, std::int64_t x) { c.patterns = static_cast<std::uint32_t>(x); });
    } else if (key == "good") {
      bit = 8;
      ok = perCard(0, fullCardMask,
                   [](Card& c, std::int64_t x) { c.good = static_cast<CellMask>(x); });
    } else if (key == "prize") {
      bit = 9;
      ok = perCard(0, creditMax,
                   [](Card& c, std::int64_t x) { c.prize = static_cast<std::uint32_t>(x); });
    } else if (key == "door") {
      bit = 10;
      // doorPending, -2, is the lowest value, so noDoor, -1, and the real doors from 0 pass as
      // well.
      ok = perCard(doorPending, SlotConf::DoorCount - 1,
                   [](Card& c, std::int64_t x) { c.door = static_cast<std::int32_t>(x); });
    } else if (key == "bonus") {
      bit = 11;
      ok = perCard(0, creditMax,
                   [](Card& c, std::int64_t x) { c.bonus = static_cast<std::int32_t>(x); });
    } else if (key == "jackpot") {
      bit = 12;
      ok = ParseNumber(value, 0, creditMax, v);
      r.jackpot = static_cast<std::uint32_t>(v);
    } else if (key == "before" || key == "after") {
      bit = key == "before" ? 13 : 14;
      // Unlike the prizes, a credit may be negative, so the whole int32 range is accepted.
      ok = ParseNumber(value, creditMin, creditMax, v);
      (key == "before" ? r.creditBefore : r.creditAfter) = static_cast<std::int32_t>(v);
    } else if (key == "end") {
      bit = 15;
      const auto at = std::find(endNames.begin(), endNames.end(), value);
      ok = at != endNames.end();
      if (ok) r.end = static_cast<HandEnd>(at - endNames.begin());
    }
    // A second "bet=" finds bit 2 already set and refuses the line, rather than replacing the
    // first value.
    if (!ok || (seen & (1u << bit)) != 0) return std::nullopt;
    seen |= 1u << bit;
  }
  // The sixteen fields use bits 0 to 15, so any other value means one is missing. A new field
  // needs a new bit here too.
  if (seen != 0xffffu) return std::nullopt;
  return r;
}
