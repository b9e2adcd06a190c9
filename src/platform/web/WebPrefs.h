#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/LogSink.h"
#include "base/PrefsStore.h"

// The saved state in the browser: every key of the store and every record in ONE localStorage
// item, so that a save of several keys and its record is one write and a tab closed in the
// middle keeps the old values or the new ones, never a mix. The item holds one "KEY=VALUE" line
// per key, then one "=NUMBER TEXT" line per record (no key is empty, so none starts so).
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
  // A record whose text holds a line break cannot be a line: the values are saved without it.
  void WriteWithRecord(std::initializer_list<PrefsEntry> entries, const PrefsRecord& record,
                       std::size_t keep) override;
  std::vector<PrefsRecord> Records(std::size_t most) override;

  // The item's text for the values and records, and back; none when the text is not such lines.
  // A line whose value is not an int32 leaves its key out, as the desktop store reads such a
  // value as absent.
  using Values = std::map<std::string, std::int32_t, std::less<>>;
  using Kept = std::map<std::int64_t, std::string>;
  struct Saved {
    Values values;
    Kept records;
  };
  static std::string Encode(const Values& values, const Kept& records = {});
  static std::optional<Saved> Decode(std::string_view text);

 private:
  WebPrefs(Saved saved, LogSink& log)
      : values(std::move(saved.values)), records(std::move(saved.records)), log(log) {}
  void Store(Values next, Kept nextRecords);

  Values values;
  Kept records;
  LogSink& log;
  bool writeFailed = false;
};
