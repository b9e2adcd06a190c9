// Set-up, saved state and credit top-ups.
#include "engine/Slot.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {
// Load reads and both saves write under these names; a changed name makes Load fall back to its
// defaults.
constexpr std::string_view keyCredit = "PCREDIT";
constexpr std::string_view keyLastDaily = "PLASTDAILY";
constexpr std::string_view keyJackpot = "PJACKPOT1";
}  // namespace

Slot::Slot(RandomSource& random, Clock& clock, PrefsStore& prefs, LogSink& log)
    : random(random), clock(clock), prefs(prefs), log(log) {}

// Load runs after the defaults are set, and the jackpot is clamped last so that the limits also
// hold for a stored value.
void Slot::Init() {
  data.card.fill(BingoCardData{});
  ClearReference();
  stats.prizeCount.fill(0);
  initied = true;
  ShuffleCards();
  ShuffleBalls();
  data.bet = 1;
  data.cardOpen = SlotConf::CardCount;
  Load();
  data.state = SlotState::BET;
  checkJackLimits();
}

void Slot::tryInit() {
  if (!initied) Init();
}

void Slot::Load() {
  const std::vector<PrefsRecord> last = prefs.Records(1);
  // Without a kept hand, or with a negative number in the store, the count starts from 0.
  lastHandNumber = last.empty() ? 0 : std::max<std::int64_t>(last.back().number, 0);
  data.jackpot1 = static_cast<std::uint32_t>(prefs.Read(keyJackpot, 0));
  if (data.jackpot1 == 0) {
    // A first start, or a store that lost its jackpot key: start over.
    data.credit = static_cast<std::int32_t>(SlotConf::initialCredit);
    data.jackpot1 = SlotConf::JackpotMin;
    data.lastFreeCreditCan = 0;
    Save();
    return;
  }
  data.credit = prefs.Read(keyCredit, static_cast<std::int32_t>(SlotConf::initialCredit));
  data.lastFreeCreditCan = static_cast<std::uint32_t>(prefs.Read(keyLastDaily, 0));
}

void Slot::Save() {
  if (isSimulator) return;
  // The store takes signed 32-bit values, so the time goes through unsigned and wraps: 3000000000
  // is stored as -1294967296, and Load's cast to unsigned gives 3000000000 back.
  prefs.Write({
      {keyCredit, data.credit},
      {keyLastDaily, static_cast<std::int32_t>(static_cast<std::uint32_t>(data.lastFreeCreditCan))},
      {keyJackpot, static_cast<std::int32_t>(data.jackpot1)},
  });
}

void Slot::SaveHand() {
  if (isSimulator) return;
  if (hand.number <= 0) {
    Save();  // no hand was bought on this engine: nothing to keep
    return;
  }
  prefs.WriteWithRecord(
      {
          {keyCredit, data.credit},
          {keyLastDaily,
           static_cast<std::int32_t>(static_cast<std::uint32_t>(data.lastFreeCreditCan))},
          {keyJackpot, static_cast<std::int32_t>(data.jackpot1)},
      },
      PrefsRecord{hand.number, hand.ToText()}, SlotConf::KeptHands);
}

void Slot::checkJackLimits() {
  data.jackpot1 = std::clamp(data.jackpot1, static_cast<std::uint32_t>(SlotConf::JackpotMin),
                             static_cast<std::uint32_t>(SlotConf::JackpotMax));
}

std::int64_t Slot::FreeCreditWait() {
  const std::int64_t now = clock.Now();
  // A zero time means no top-up was taken yet: it becomes now, and the wait comes out as 0.
  if (data.lastFreeCreditCan == 0) data.lastFreeCreditCan = now;
  if (data.lastFreeCreditCan - now > SlotConf::freeCreditPeriod) {
    // The clock was set back after a top-up (a year, say): the wait would outlast the clock's
    // jump. It never exceeds one period, and is saved so that it counts down across restarts.
    data.lastFreeCreditCan = now + SlotConf::freeCreditPeriod;
    Save();
  }
  if (data.lastFreeCreditCan < now) return 0;
  return data.lastFreeCreditCan - now;
}

// The wait is not checked here; that is for the caller to do with FreeCreditWait. The next period
// runs from now, not from when this top-up fell due, so unused time does not add up.
void Slot::AddFreeCredit() {
  const std::int64_t now = clock.Now();
  AddCredit(SlotConf::freeCreditToAdd);
  stats.creditTopUp += SlotConf::freeCreditToAdd;
  data.lastFreeCreditCan = now + SlotConf::freeCreditPeriod;
  Save();
}

void Slot::AddRewardCredit() {
  AddCredit(SlotConf::rewardCreditToAdd);
  stats.creditTopUp += SlotConf::rewardCreditToAdd;
  Save();
}

void Slot::SetSimulator(bool on) {
  isSimulator = on;
}

bool Slot::SettingsInRange() const {
  const bool betOk = data.bet >= 1 && data.bet <= SlotConf::BetMax;
  const bool cardsOk = data.cardOpen >= 1 && data.cardOpen <= SlotConf::CardCount;
  assert(betOk &&
         "SlotData.bet is outside 1 to SlotConf::BetMax: keep it in range where it is set");
  assert(cardsOk &&
         "SlotData.cardOpen is outside 1 to SlotConf::CardCount: keep it in range where it is set");
  return betOk && cardsOk;
}

// Only the upper end is capped; a count of 0 or less simply gives the loops nothing to do.
std::int32_t Slot::OpenCards() const {
  return std::min<std::int32_t>(data.cardOpen, SlotConf::CardCount);
}

void Slot::AddCredit(std::int64_t amount) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // Added in 64 bits and then clamped, with the part that did not fit kept in creditCut. A credit
  // of 2147483600 plus 100 becomes 2147483647, and 53 is counted as cut.
  const std::int64_t made = data.credit + amount;
  data.credit = static_cast<std::int32_t>(std::clamp(made, lo, hi));
  stats.creditCut += made - data.credit;
}
