/*
 * Keeps the game's numbers and records in memory and mirrors them as one text in localStorage.
 * Open reads and decodes that text once; afterwards Read and Records answer from the maps alone.
 * Both kinds of write build changed copies of the maps and pass them to Store, which encodes
 * everything, takes the copies over and saves the whole text again.
 */
#include "platform/web/WebPrefs.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/services/MemoryPrefs.h"

// clang-format off
// localStorage can be missing, or throw on any use (storage turned off): each call answers
// that instead of throwing into the game.
EM_JS(char*, BcStorageGet, (const char* name, int* state), {
  try {
    const text = localStorage.getItem(UTF8ToString(name));
    // The state tells the caller what a null result means: 1 found, 0 no such item, -1 storage
    // threw.
    HEAP32[state >> 2] = text === null ? 0 : 1;
    if (text === null) return 0;
    // lengthBytesUTF8 leaves out the terminator: "a=1" is 3 bytes and needs 4.
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  } catch (e) {
    HEAP32[state >> 2] = -1;
    return 0;
  }
});
EM_JS(int, BcStorageSet, (const char* name, const char* text, int length), {
  try {
    localStorage.setItem(UTF8ToString(name), UTF8ToString(text, length));
    return 1;
  } catch (e) {
    return 0;
  }
});
// The player is told, on the page, that the game's progress goes with the page.
EM_JS(void, BcStorageNotice, (), { BcHost.storageNotice(); });
// clang-format on

namespace {

// An '=' in a key would move the split between key and value, and a line break would cut the line
// in two.
bool IsKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (c == '=' || c == '\n' || c == '\r') return false;
  }
  return true;
}

}  // namespace

// Values a=1 and b=2 with record 7 "x y" become the lines "a=1", "b=2" and "=7 x y", with no line
// break after the last.
std::string WebPrefs::Encode(const Values& entries, const Kept& kept) {
  std::string text;
  for (const auto& [key, value] : entries) {
    if (!text.empty()) text += '\n';
    text += key;
    text += '=';
    text += std::to_string(value);
  }
  for (const auto& [number, record] : kept) {
    if (!text.empty()) text += '\n';
    text += '=';
    text += std::to_string(number);
    text += ' ';
    text += record;
  }
  return text;
}

std::optional<WebPrefs::Saved> WebPrefs::Decode(std::string_view text) {
  Saved out;
  while (!text.empty()) {
    // Without a further line break find gives npos, and min turns that into the end of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.starts_with('=')) {
      // A record: "=NUMBER TEXT".
      const std::size_t space = line.find(' ');
      if (space == std::string_view::npos) return std::nullopt;
      std::int64_t number = 0;
      const auto [at, error] = std::from_chars(line.data() + 1, line.data() + space, number);
      // The number must fill the whole space between '=' and the blank: "=12x hi" stops at the x
      // and makes the entire text damaged.
      if (error != std::errc() || at != line.data() + space) return std::nullopt;
      out.records.insert_or_assign(number, std::string(line.substr(space + 1)));
      continue;
    }
    const std::size_t equals = line.find('=');
    // A blank line has no '=' and so counts as damage too.
    if (equals == std::string_view::npos || !IsKey(line.substr(0, equals))) return std::nullopt;
    const std::string_view number = line.substr(equals + 1);
    std::int64_t value = 0;
    const auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Parsing as 64 bits lets 2147483648 be read and then refused by range. Unlike a bad record
    // number, a bad value loses only its own line.
    if (error != std::errc() || at != number.data() + number.size() ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      continue;  // not an int32: absent
    }
    out.values.insert_or_assign(std::string(line.substr(0, equals)),
                                static_cast<std::int32_t>(value));
  }
  return out;
}

std::unique_ptr<PrefsStore> WebPrefs::Open(LogSink& log) {
  int state = 0;
  char* text = BcStorageGet(itemName, &state);
  if (state < 0) {
    log.Line("prefs: the browser keeps no storage for this page, the game runs in memory");
    BcStorageNotice();
    return std::make_unique<MemoryPrefs>();
  }
  Saved values;
  if (text) {
    const std::string saved(text);
    std::free(text);
    if (auto decoded = Decode(saved)) {
      values = std::move(*decoded);
    } else {
      const std::string aside = std::string(itemName) + ".damaged";
      // Only the copy is written here; the damaged item itself stays until the next save replaces
      // it.
      BcStorageSet(aside.c_str(), saved.data(), static_cast<int>(saved.size()));
      log.Line("prefs: the saved game in " + std::string(itemName) + " is damaged, kept as " +
               aside + "; starting afresh");
    }
  }
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<PrefsStore>(new WebPrefs(std::move(values), log));
}

std::int32_t WebPrefs::Read(std::string_view key, std::int32_t fallback) {
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

void WebPrefs::Write(std::initializer_list<PrefsEntry> entries) {
  Values next = values;
  for (const PrefsEntry& e : entries) {
    // An entry whose key cannot be stored is skipped, and the others are still saved.
    if (IsKey(e.key)) next.insert_or_assign(std::string(e.key), e.value);
  }
  Store(std::move(next), records);
}

void WebPrefs::WriteWithRecord(std::initializer_list<PrefsEntry> entries, const PrefsRecord& record,
                               std::size_t keep) {
  if (record.text.find_first_of("\r\n") != std::string::npos) {
    log.Line("prefs: a record of " + std::to_string(record.number) +
             " holds a line break and is not kept");
    Write(entries);
    return;
  }
  Values next = values;
  for (const PrefsEntry& e : entries) {
    if (IsKey(e.key)) next.insert_or_assign(std::string(e.key), e.value);
  }
  Kept nextRecords = records;
  // A number already present gets the new text. Trimming then removes the lowest numbers first:
  // adding 7 to 3, 5 and 9 with keep 2 leaves 7 and 9.
  nextRecords.insert_or_assign(record.number, record.text);
  while (nextRecords.size() > keep) nextRecords.erase(nextRecords.begin());
  Store(std::move(next), std::move(nextRecords));
}

std::vector<PrefsRecord> WebPrefs::Records(std::size_t most) {
  std::vector<PrefsRecord> out;
  auto it = records.begin();
  // With 5 records and most 2, the first 3 are skipped, leaving the two highest numbers in rising
  // order.
  if (records.size() > most) std::advance(it, records.size() - most);
  for (; it != records.end(); ++it) out.push_back({it->first, it->second});
  return out;
}

void WebPrefs::Store(Values next, Kept nextRecords) {
  // Encoding must come before the moves below, which empty both arguments.
  const std::string text = Encode(next, nextRecords);
  values = std::move(next);
  records = std::move(nextRecords);
  // The maps already hold the new state even if this fails, so the next save carries the unsaved
  // changes as well. A success clears writeFailed, so that a later failure is reported again.
  if (BcStorageSet(itemName, text.data(), static_cast<int>(text.size())) != 0) {
    writeFailed = false;
    return;
  }
  if (!writeFailed) {
    log.Line("prefs: the browser refused to save the game (storage full?)");
    BcStorageNotice();
  }
  writeFailed = true;
}
