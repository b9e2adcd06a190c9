#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// One key and its int32 value, as written by PrefsStore::Write.
struct PrefsEntry {
  std::string_view key;
  std::int32_t value = 0;
};

// A piece of the game's own data kept beside the values, by number: the store does not read it.
struct PrefsRecord {
  std::int64_t number = 0;
  std::string text;
};

// Persistent int32 values by string key, and a few numbered records.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  // The stored value, or fallback when the key is absent.
  virtual std::int32_t Read(std::string_view key, std::int32_t fallback) = 0;
  // Writes all entries in order as one transaction: afterwards either all or none are stored.
  virtual void Write(std::initializer_list<PrefsEntry> entries) = 0;
  // As Write, and in the same transaction puts record in place of any record of its number and
  // keeps only the keep highest-numbered records. A store that keeps no records writes entries.
  virtual void WriteWithRecord(std::initializer_list<PrefsEntry> entries,
                               const PrefsRecord& /*record*/, std::size_t /*keep*/) {
    Write(entries);
  }
  // The kept records, at most the most highest-numbered, lowest number first.
  virtual std::vector<PrefsRecord> Records(std::size_t /*most*/) { return {}; }
};
