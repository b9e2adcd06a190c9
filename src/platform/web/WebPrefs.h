#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/LogSink.h"
#include "base/PrefsStore.h"

// The saved state in the browser: every key of the store in ONE localStorage item, so that a
// save of several keys is one write and a tab closed in the middle keeps the old values or the
// new ones, never a mix. The item holds one "KEY=VALUE" line per key.
//
// As on the desktop, each case below writes one line to the log:
// - an item that is not such lines (damaged, or written by something else) is copied aside
//   under "<item>.damaged" and the game starts afresh;
// - no storage at all (turned off, a private window that refuses it) gives a store in memory;
// - a save the browser refuses (storage full) keeps the last saved item; the next save tries
//   again, and only the first of a run of failures is logged.
class WebPrefs final : public PrefsStore {
 public:
  static constexpr const char* itemName = "bingo-cascade";

  // The store on the page's localStorage, or one in memory when there is none.
  static std::unique_ptr<PrefsStore> Open(LogSink& log);

  std::int32_t Read(std::string_view key, std::int32_t fallback) override;
  void Write(std::initializer_list<PrefsEntry> entries) override;

  // The item's text for the values, and back; none when the text is not such lines. A line whose
  // value is not an int32 leaves its key out, as the desktop store reads such a value as absent.
  using Values = std::map<std::string, std::int32_t, std::less<>>;
  static std::string Encode(const Values& values);
  static std::optional<Values> Decode(std::string_view text);

 private:
  WebPrefs(Values values, LogSink& log) : values(std::move(values)), log(log) {}

  Values values;
  LogSink& log;
  bool writeFailed = false;
};
