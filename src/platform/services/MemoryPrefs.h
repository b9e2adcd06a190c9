#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/PrefsStore.h"

// Preferences held in memory only: the simulator's store, the tests' store, and the
// fallback when the save folder cannot be used.
class MemoryPrefs final : public PrefsStore {
 public:
  std::int32_t Read(std::string_view key, std::int32_t fallback) override {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
  void Write(std::initializer_list<PrefsEntry> entries) override {
    for (const PrefsEntry& e : entries) values.insert_or_assign(std::string(e.key), e.value);
    ++writes;
  }
  void WriteWithRecord(std::initializer_list<PrefsEntry> entries, const PrefsRecord& record,
                       std::size_t keep) override {
    Write(entries);
    records.insert_or_assign(record.number, record.text);
    while (records.size() > keep) records.erase(records.begin());
  }
  std::vector<PrefsRecord> Records(std::size_t most) override {
    std::vector<PrefsRecord> out;
    auto it = records.begin();
    if (records.size() > most) std::advance(it, records.size() - most);
    for (; it != records.end(); ++it) out.push_back({it->first, it->second});
    return out;
  }

  std::map<std::string, std::int32_t, std::less<>> values;
  std::map<std::int64_t, std::string> records;
  int writes = 0;  // number of Write calls (transactions)
};
