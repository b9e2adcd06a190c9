#include "platform/prefs-sqlite/SqlitePrefs.h"

#include <sqlite3.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* createTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
// The records beside the values; a store of before the records gains it with its first record.
constexpr const char* createRecords =
    "CREATE TABLE IF NOT EXISTS records (number INTEGER PRIMARY KEY NOT NULL, text TEXT NOT NULL)";

bool IsDamageCode(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Runs sql. On failure why gets SQLite's reason for this statement, read before anything else
// (a rollback, say) can replace it.
int Exec(sqlite3* db, const char* sql, std::string* why = nullptr) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK && why != nullptr) *why = message != nullptr ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return rc;
}

// One prepared statement, finalised on every path.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db(db) {
    prepared = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (prepared != SQLITE_OK) why = sqlite3_errmsg(db);
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW with a row to read, SQLITE_DONE at the end, else an error with why set.
  int Step() {
    if (prepared != SQLITE_OK) return prepared;
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) why = sqlite3_errmsg(db);
    return rc;
  }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
  // The column as an int32; none for anything else (a value edited by hand, say).
  std::optional<std::int32_t> Int32(int column) const {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
  }
  sqlite3_stmt* Get() const { return stmt; }

  std::string why;

 private:
  sqlite3* db;
  sqlite3_stmt* stmt = nullptr;
  int prepared;  // the result of preparing it
};

// What a file holds.
enum class Verdict { Ours, Empty, Damaged, NotOurs, Unreadable };
struct Inspection {
  Verdict verdict = Verdict::Ours;
  std::string why;
};

Inspection Failed(int rc, const std::string& why) {
  return {IsDamageCode(rc) ? Verdict::Damaged : Verdict::Unreadable, why};
}

bool Same(const std::string& a, const char* b) {
  return strcasecmp(a.c_str(), b) == 0;
}

// A table of two columns, each NOT NULL, of these names and types, the first the primary key: the
// columns PRAGMA table_info reports (cid, name, type, notnull, dflt_value, pk) and nothing more.
struct Column {
  const char* name;
  const char* type;
  int pk;
};
Inspection HasColumns(sqlite3* db, const char* tableInfo, const std::array<Column, 2>& ours,
                      const char* notOurs) {
  Statement columns(db, tableInfo);
  std::size_t seen = 0;
  int rc = SQLITE_OK;
  bool matches = true;
  while ((rc = columns.Step()) == SQLITE_ROW) {
    if (seen >= ours.size()) {
      matches = false;
      break;
    }
    const Column& want = ours[seen++];
    matches = matches && Same(columns.Text(1), want.name) && Same(columns.Text(2), want.type) &&
              sqlite3_column_int(columns.Get(), 3) == 1 &&
              sqlite3_column_int(columns.Get(), 5) == want.pk;
  }
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) return Failed(rc, columns.why);
  if (!matches || seen != ours.size()) return {Verdict::NotOurs, notOurs};
  return {Verdict::Ours, {}};
}

// Our records table: exactly number INTEGER PRIMARY KEY NOT NULL, text TEXT NOT NULL, holding
// integer numbers and texts only (anything else is another program's table of that name).
Inspection InspectRecords(sqlite3* db) {
  if (Inspection shape = HasColumns(
          db, "PRAGMA table_info(records)", {{{"number", "INTEGER", 1}, {"text", "TEXT", 0}}},
          "its records table is not (number INTEGER PRIMARY KEY NOT NULL, text TEXT NOT NULL)");
      shape.verdict != Verdict::Ours) {
    return shape;
  }
  Statement odd(db, "SELECT typeof(text) FROM records WHERE typeof(text) != 'text' LIMIT 1");
  const int rc = odd.Step();
  if (rc == SQLITE_ROW) return {Verdict::NotOurs, "it holds a record that is " + odd.Text(0)};
  if (rc != SQLITE_DONE) return Failed(rc, odd.why);
  return {Verdict::Ours, {}};
}

// A sound database holding our tables and nothing else (SQLite's own objects aside): any
// other table, a view, a trigger, an index or other columns make it another program's.
Inspection Inspect(sqlite3* db) {
  std::string why;
  if (const int rc = Exec(db, "PRAGMA busy_timeout = 2000", &why); rc != SQLITE_OK)
    return Failed(rc, why);
  {
    Statement check(db, "PRAGMA quick_check");
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return Failed(rc, check.why);
    if (check.Text(0) != "ok") return {Verdict::Damaged, "integrity check failed"};
  }
  bool havePrefs = false, haveRecords = false;
  {
    Statement objects(db,
                      "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' "
                      "ESCAPE '\\' ORDER BY name");
    int rc = SQLITE_OK;
    while ((rc = objects.Step()) == SQLITE_ROW) {
      const std::string type = objects.Text(0), name = objects.Text(1);
      if (type == "table" && name == "prefs") {
        havePrefs = true;
      } else if (type == "table" && name == "records") {
        haveRecords = true;
      } else {
        return {Verdict::NotOurs, "it holds the " + type + " " + name};
      }
    }
    if (rc != SQLITE_DONE) return Failed(rc, objects.why);
  }
  if (!havePrefs) {
    if (haveRecords) return {Verdict::NotOurs, "it holds a records table and no prefs table"};
    return {Verdict::Empty, {}};
  }
  if (haveRecords) {
    if (Inspection records = InspectRecords(db); records.verdict != Verdict::Ours) return records;
  }

  // Exactly key TEXT NOT NULL PRIMARY KEY, then value INTEGER NOT NULL.
  if (Inspection shape = HasColumns(
          db, "PRAGMA table_info(prefs)", {{{"key", "TEXT", 1}, {"value", "INTEGER", 0}}},
          "its prefs table is not (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
      shape.verdict != Verdict::Ours) {
    return shape;
  }
  // Our table's shape with what we never write in it (texts, numbers past 32 bits) is another
  // program's too: reading those as absent would let our saves overwrite its values.
  Statement odd(db,
                "SELECT key, typeof(key), typeof(value) FROM prefs WHERE typeof(key) != 'text' "
                "OR typeof(value) != 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647 "
                "LIMIT 1");
  const int rc = odd.Step();
  if (rc == SQLITE_ROW) {
    const std::string key = odd.Text(0), keyType = odd.Text(1), valueType = odd.Text(2);
    if (keyType != "text") return {Verdict::NotOurs, "it holds a key that is " + keyType};
    return {Verdict::NotOurs, "its value of " + key +
                                  (valueType == "integer" ? " is wider than 32 bits"
                                                          : " is " + valueType + ", not a number")};
  }
  if (rc != SQLITE_DONE) return Failed(rc, odd.why);
  return {Verdict::Ours, {}};
}

// The most highest-numbered records, lowest number first; none when the store has no records yet.
std::vector<PrefsRecord> ReadRecords(sqlite3* db, std::size_t most) {
  std::vector<PrefsRecord> out;
  Statement rows(db,
                 "SELECT number, text FROM records WHERE typeof(number) = 'integer' ORDER BY "
                 "number DESC LIMIT ?1");
  const auto limit = static_cast<sqlite3_int64>(
      std::min<std::size_t>(most, std::numeric_limits<sqlite3_int64>::max()));
  sqlite3_bind_int64(rows.Get(), 1, limit);
  while (rows.Step() == SQLITE_ROW)
    out.push_back({sqlite3_column_int64(rows.Get(), 0), rows.Text(1)});
  std::reverse(out.begin(), out.end());
  return out;
}

// A write that is rolled back, so that a read-only file or folder shows now, not at the first
// save. "" when the store can be written, else SQLite's reason.
std::string ProbeWrite(sqlite3* db) {
  std::string why;
  int rc = Exec(db, "BEGIN IMMEDIATE", &why);
  if (rc == SQLITE_OK) {
    rc = Exec(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES ('.probe', 0)", &why);
    Exec(db, "ROLLBACK");
  }
  if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) {
    rc = SQLITE_READONLY;
    why = sqlite3_errstr(rc);
  }
  return rc == SQLITE_OK ? std::string() : why;
}

// Every saved value that reads as an int32 (the rest reads as absent, as in Read), and the
// records.
void LoadAll(sqlite3* db, MemoryPrefs& into) {
  Statement rows(db, "SELECT key, value FROM prefs");
  while (rows.Step() == SQLITE_ROW) {
    if (const auto value = rows.Int32(1)) into.values.insert_or_assign(rows.Text(0), *value);
  }
  for (PrefsRecord& r : ReadRecords(db, std::numeric_limits<std::size_t>::max()))
    into.records.insert_or_assign(r.number, std::move(r.text));
}

// A name beside file that does not exist yet: prefs.sqlite3.TAG-20261223-101500[-N].
fs::path AsideName(const fs::path& file, const char* tag) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  fs::path base = file;
  base += std::string(".") + tag + "-" + stamp;
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 1; fs::exists(candidate, ec); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

// Moves file aside with whatever SQLite keeps beside it; the reason it could not, or "".
std::string MoveAside(const fs::path& file, const fs::path& aside) {
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) return ec.message();
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path companion = file;
    companion += suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::path moved = aside;
    moved += suffix;
    fs::rename(companion, moved, ec);
  }
  return {};
}

// The companions SQLite opens beside file that are not regular files, moved aside with a line
// each (SQLite would hang on a FIFO journal, or play a fresh game over a folder one); and file
// itself when it is neither a regular file nor a link to one. "" to go on, else why not.
std::string CheckFiles(const fs::path& file, LogSink& log) {
  struct stat st {};
  fs::path beside = file;
  if (lstat(file.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      struct stat target {};
      if (stat(file.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
        return "it is a link to something that is not a regular file";
      // SQLite keeps its journal beside the link's target.
      std::error_code ec;
      beside = fs::canonical(file, ec);
      if (ec) return "it is a link that cannot be followed: " + ec.message();
    } else if (!S_ISREG(st.st_mode)) {
      return "it is not a regular file";
    }
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path companion = beside;
    companion += suffix;
    if (lstat(companion.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
    const fs::path aside = AsideName(companion, "not-a-file");
    std::error_code ec;
    fs::rename(companion, aside, ec);
    if (ec)
      return companion.string() +
             " is not a regular file and cannot be moved aside: " + ec.message();
    log.Line("prefs: " + companion.string() + " is not a regular file, moved aside as " +
             aside.string());
  }
  return {};
}

}  // namespace

fs::path SqlitePrefs::DefaultFolder() {
  auto absolute = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
  };
  if (const char* xdg = absolute("XDG_DATA_HOME")) return fs::path(xdg) / "bingo-cascade";
  if (const char* home = absolute("HOME")) {
    return fs::path(home) / ".local" / "share" / "bingo-cascade";
  }
  return {};
}

std::unique_ptr<PrefsStore> SqlitePrefs::OpenDefault(LogSink& log) {
  const fs::path folder = DefaultFolder();
  if (folder.empty()) {
    // Never the current folder: that would scatter saves wherever the game was started.
    log.Line(
        "prefs: no home folder to save in (neither HOME nor XDG_DATA_HOME is an absolute path), "
        "progress is kept for this run only");
    return std::make_unique<MemoryPrefs>();
  }
  return Open(folder, log);
}

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const fs::path& folder, LogSink& log,
                                              const char* vfs) {
  auto inMemory = [&](const std::string& why) -> std::unique_ptr<PrefsStore> {
    log.Line("prefs: cannot use " + folder.string() + " (" + why +
             "), progress is kept for this run only");
    return std::make_unique<MemoryPrefs>();
  };
  if (folder.empty()) return inMemory("no folder named");

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return inMemory(ec.message());

  const fs::path file = folder / fileName;
  if (const std::string refused = CheckFiles(file, log); !refused.empty())
    return inMemory(file.string() + ": " + refused);
  // SQLite takes a file of no bytes for a new database; the player is told, as for any file
  // that held no progress.
  const bool wasEmpty = fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    Inspection look;
    if (rc == SQLITE_OK) {
      look = Inspect(db);
    } else {
      look = Failed(rc, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }

    if (look.verdict == Verdict::Empty) {
      std::string why;
      if (Exec(db, createTable, &why) != SQLITE_OK) {
        sqlite3_close(db);
        return inMemory(why);
      }
      look.verdict = Verdict::Ours;
      if (wasEmpty && attempt == 0)
        log.Line("prefs: " + file.string() + " was empty, starting afresh");
    }
    if (look.verdict == Verdict::Ours) {
      const std::string why = ProbeWrite(db);
      if (why.empty()) {
        std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(db, log));
        store->folder = folder;
        store->vfs = vfs;
        store->Identify();
        return store;
      }
      // Read-only: what was saved still counts, only new progress cannot be kept.
      auto memory = std::make_unique<MemoryPrefs>();
      LoadAll(db, *memory);
      sqlite3_close(db);
      log.Line("prefs: cannot save to " + file.string() + " (" + why +
               "), the saved progress is read and new progress is kept for this run only");
      return memory;
    }
    sqlite3_close(db);
    if (look.verdict == Verdict::Unreadable || attempt == 1) return inMemory(look.why);

    // Damaged, or another program's: keep the file under a new name and start afresh, so that
    // nothing is lost and nothing of ours is ever written into someone else's database.
    const bool damaged = look.verdict == Verdict::Damaged;
    const fs::path aside = AsideName(file, damaged ? "damaged" : "not-ours");
    if (const std::string failed = MoveAside(file, aside); !failed.empty()) {
      return inMemory(std::string(damaged ? "damaged" : "not a store of ours") + ": " + look.why +
                      ", and it cannot be moved aside: " + failed);
    }
    log.Line("prefs: " + file.string() + (damaged ? " is damaged (" : " is not a store of ours (") +
             look.why + "), kept as " + aside.string() + ", starting afresh");
  }
  return inMemory("cannot open");
}

SqlitePrefs::~SqlitePrefs() {
  sqlite3_close(db);
}

std::int32_t SqlitePrefs::Read(std::string_view key, std::int32_t fallback) {
  Statement select(db, "SELECT value FROM prefs WHERE key = ?1");
  sqlite3_bind_text(select.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (select.Step() != SQLITE_ROW) return fallback;
  return select.Int32(0).value_or(fallback);
}

void SqlitePrefs::Write(std::initializer_list<PrefsEntry> entries) {
  Commit(entries, nullptr, 0);
}

void SqlitePrefs::WriteWithRecord(std::initializer_list<PrefsEntry> entries,
                                  const PrefsRecord& record, std::size_t keep) {
  Commit(entries, &record, keep);
}

std::vector<PrefsRecord> SqlitePrefs::Records(std::size_t most) {
  return ReadRecords(db, most);
}

void SqlitePrefs::Identify() {
  struct stat st {};
  const bool there = stat((folder / fileName).c_str(), &st) == 0;
  device = there ? static_cast<std::uint64_t>(st.st_dev) : 0;
  inode = there ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

bool SqlitePrefs::StillAtPath() const {
  struct stat st {};
  return stat((folder / fileName).c_str(), &st) == 0 &&
         static_cast<std::uint64_t>(st.st_dev) == device &&
         static_cast<std::uint64_t>(st.st_ino) == inode;
}

void SqlitePrefs::Reopen() {
  // What the file opened holds (readable still, though deleted) goes into the new one.
  MemoryPrefs kept;
  LoadAll(db, kept);
  const std::string file = (folder / fileName).string();
  // Tried again at every save while it cannot be made, told only the first time.
  NullLog quiet;
  std::unique_ptr<PrefsStore> again = Open(folder, lost ? quiet : log, vfs);
  auto* store = dynamic_cast<SqlitePrefs*>(again.get());
  if (store == nullptr) {
    if (!lost) log.Line("prefs: " + file + " was deleted or replaced and cannot be made again");
    lost = true;
    return;
  }
  std::swap(db, store->db);
  device = store->device;
  inode = store->inode;
  lost = false;
  std::vector<PrefsEntry> all;
  for (const auto& [key, value] : kept.values) all.push_back({key, value});
  std::string why;
  int rc = Transaction(all.data(), all.size(), nullptr, 0, why);
  for (const auto& [number, text] : kept.records) {
    if (rc != SQLITE_OK) break;
    const PrefsRecord record{number, text};
    rc = Transaction(nullptr, 0, &record, kept.records.size(), why);
  }
  log.Line("prefs: " + file + " was deleted or replaced while the game ran, " +
           (rc == SQLITE_OK ? "made again with the game's progress"
                            : "made again but cannot be written (" + why + ")"));
}

void SqlitePrefs::Commit(std::initializer_list<PrefsEntry> entries, const PrefsRecord* record,
                         std::size_t keep) {
  if (!folder.empty() && !StillAtPath()) Reopen();
  std::string why;
  int rc = Transaction(entries.begin(), entries.size(), record, keep, why);
  if (rc != SQLITE_OK && !folder.empty() && !StillAtPath()) {
    // Deleted or replaced in the middle of this save: made again, and saved there.
    Reopen();
    rc = Transaction(entries.begin(), entries.size(), record, keep, why);
  }
  if (rc != SQLITE_OK) {
    if (!writeFailed) log.Line("prefs: cannot save (" + why + ")");
    writeFailed = true;
    return;
  }
  writeFailed = false;
}

int SqlitePrefs::Transaction(const PrefsEntry* entries, std::size_t count,
                             const PrefsRecord* record, std::size_t keep, std::string& why) {
  int rc = Exec(db, "BEGIN IMMEDIATE", &why);
  if (rc == SQLITE_OK) {
    Statement insert(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    for (const PrefsEntry& e : std::span(entries, count)) {
      sqlite3_bind_text(insert.Get(), 1, e.key.data(), static_cast<int>(e.key.size()),
                        SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert.Get(), 2, e.value);
      rc = insert.Step();
      if (rc != SQLITE_DONE) {
        why = insert.why;
        break;
      }
      rc = SQLITE_OK;
      sqlite3_reset(insert.Get());
    }
  }
  if (rc == SQLITE_OK && record != nullptr) rc = PutRecord(*record, keep, why);
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT", &why);
  // SQLite rolls some failures back itself (a full disk); whatever is left open goes here.
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
  return rc;
}

int SqlitePrefs::PutRecord(const PrefsRecord& record, std::size_t keep, std::string& why) {
  int rc = Exec(db, createRecords, &why);
  if (rc != SQLITE_OK) return rc;
  Statement put(db, "INSERT OR REPLACE INTO records (number, text) VALUES (?1, ?2)");
  sqlite3_bind_int64(put.Get(), 1, record.number);
  sqlite3_bind_text(put.Get(), 2, record.text.data(), static_cast<int>(record.text.size()),
                    SQLITE_TRANSIENT);
  if ((rc = put.Step()) != SQLITE_DONE) {
    why = put.why;
    return rc;
  }
  Statement trim(db,
                 "DELETE FROM records WHERE number NOT IN (SELECT number FROM records ORDER BY "
                 "number DESC LIMIT ?1)");
  sqlite3_bind_int64(trim.Get(), 1,
                     static_cast<sqlite3_int64>(std::min<std::size_t>(keep, 1u << 30)));
  if ((rc = trim.Step()) != SQLITE_DONE) {
    why = trim.why;
    return rc;
  }
  return SQLITE_OK;
}
