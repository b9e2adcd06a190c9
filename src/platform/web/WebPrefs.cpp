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
    HEAP32[state >> 2] = text === null ? 0 : 1;
    if (text === null) return 0;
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
// clang-format on

namespace {

bool IsKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (c == '=' || c == '\n' || c == '\r') return false;
  }
  return true;
}

}  // namespace

std::string WebPrefs::Encode(const Values& entries) {
  std::string text;
  for (const auto& [key, value] : entries) {
    if (!text.empty()) text += '\n';
    text += key;
    text += '=';
    text += std::to_string(value);
  }
  return text;
}

std::optional<WebPrefs::Values> WebPrefs::Decode(std::string_view text) {
  Values out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !IsKey(line.substr(0, equals))) return std::nullopt;
    const std::string_view number = line.substr(equals + 1);
    std::int64_t value = 0;
    const auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || at != number.data() + number.size() ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      continue;  // not an int32: absent
    }
    out.insert_or_assign(std::string(line.substr(0, equals)), static_cast<std::int32_t>(value));
  }
  return out;
}

std::unique_ptr<PrefsStore> WebPrefs::Open(LogSink& log) {
  int state = 0;
  char* text = BcStorageGet(itemName, &state);
  if (state < 0) {
    log.Line("prefs: the browser keeps no storage for this page, the game runs in memory");
    return std::make_unique<MemoryPrefs>();
  }
  Values values;
  if (text) {
    const std::string saved(text);
    std::free(text);
    if (auto decoded = Decode(saved)) {
      values = std::move(*decoded);
    } else {
      const std::string aside = std::string(itemName) + ".damaged";
      BcStorageSet(aside.c_str(), saved.data(), static_cast<int>(saved.size()));
      log.Line("prefs: the saved game in " + std::string(itemName) + " is damaged, kept as " +
               aside + "; starting afresh");
    }
  }
  return std::unique_ptr<PrefsStore>(new WebPrefs(std::move(values), log));
}

std::int32_t WebPrefs::Read(std::string_view key, std::int32_t fallback) {
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

void WebPrefs::Write(std::initializer_list<PrefsEntry> entries) {
  Values next = values;
  for (const PrefsEntry& e : entries) {
    if (IsKey(e.key)) next.insert_or_assign(std::string(e.key), e.value);
  }
  const std::string text = Encode(next);
  values = std::move(next);
  if (BcStorageSet(itemName, text.data(), static_cast<int>(text.size())) != 0) {
    writeFailed = false;
    return;
  }
  if (!writeFailed) log.Line("prefs: the browser refused to save the game (storage full?)");
  writeFailed = true;
}
