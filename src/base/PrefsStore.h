#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// One key and its int32 value, as written by PrefsStore::Write.
struct PrefsEntry {
  std::string_view key;
  std::int32_t value = 0;
};

// Persistent int32 values by string key.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  // The stored value, or fallback when the key is absent.
  virtual std::int32_t Read(std::string_view key, std::int32_t fallback) = 0;
  // Writes all entries in order as one transaction: afterwards either all or none are stored.
  virtual void Write(std::initializer_list<PrefsEntry> entries) = 0;
};
