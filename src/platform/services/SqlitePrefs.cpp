/*
 * Keeps int32 preferences in an SQLite table and picks the store to use at startup. Open tests the
 * database through Prepare, whose outcome decides the path: use it, move a damaged file aside and
 * try once more, or fall back to memory. The caller thus gets a working store in each of these
 * cases. Once open, Read turns failures into the fallback value, while Write logs them and rolls
 * back.
 */
#include "platform/services/SqlitePrefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

#include "platform/services/MemoryPrefs.h"

namespace fs = std::filesystem;

namespace {

enum class OpenOutcome { Ok, Damaged, Unwritable };

// SQLite's extended codes hold the primary code in the low byte: 267, a corrupt virtual table,
// masks to 11, SQLITE_CORRUPT.
bool IsDamageCode(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Runs sql; returns the SQLite result code.
int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Checks that db is a sound database we can write, and creates the table.
OpenOutcome Prepare(sqlite3* db, std::string& why) {
  // Waits up to two seconds for another connection's lock instead of failing at once. From here on
  // each step runs only while rc is SQLITE_OK, so the first failure decides the outcome.
  int rc = Exec(db, "PRAGMA busy_timeout = 2000");
  sqlite3_stmt* check = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      // A sound database yields the single row "ok"; otherwise the first row describes a problem.
      if (text == nullptr || std::string(reinterpret_cast<const char*>(text)) != "ok") {
        sqlite3_finalize(check);
        why = "integrity check failed";
        return OpenOutcome::Damaged;
      }
      rc = SQLITE_OK;
    }
  }
  // Also reached with a null statement when the prepare failed, which finalize accepts. An
  // unfinalized statement would keep sqlite3_close from closing the connection.
  sqlite3_finalize(check);
  if (rc == SQLITE_OK) {
    rc = Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
              "NULL)");
  }
  // A write that is rolled back: fails now, not at the first save, when the file or its folder
  // is read-only.
  if (rc == SQLITE_OK) rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    rc = Exec(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES ('.probe', 0)");
    // The result is not stored, so rc still tells whether the insert worked.
    Exec(db, "ROLLBACK");
  }
  // SQLite may open a write-protected file read-only without reporting an error, so this is asked
  // separately.
  if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
  if (rc == SQLITE_OK) return OpenOutcome::Ok;
  why = sqlite3_errmsg(db);
  return IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Unwritable;
}

// A name beside file that does not exist yet: prefs.sqlite3.damaged-20261223-101500[-N].
fs::path AsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  fs::path base = file;
  base += std::string(".damaged-") + stamp;
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 1; fs::exists(candidate, ec); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

}  // namespace

fs::path SqlitePrefs::DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative XDG_DATA_HOME is passed over. Without HOME either, the path starts
  // at the current directory.
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "bingo-cascade";
  const char* home = std::getenv("HOME");
  fs::path root = (home != nullptr && home[0] != '\0') ? fs::path(home) : fs::path(".");
  return root / ".local" / "share" / "bingo-cascade";
}

std::unique_ptr<PrefsStore> SqlitePrefs::Open(const fs::path& folder, LogSink& log) {
  auto inMemory = [&](const std::string& why) -> std::unique_ptr<PrefsStore> {
    log.Line("prefs: cannot use " + folder.string() + " (" + why +
             "), progress is kept for this run only");
    return std::make_unique<MemoryPrefs>();
  };

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return inMemory(ec.message());

  const fs::path file = folder / fileName;
  // The second pass is for the fresh file after a damaged one was moved away. If that one is
  // damaged too, the store falls back to memory rather than moving files again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    OpenOutcome outcome = OpenOutcome::Unwritable;
    if (rc == SQLITE_OK) {
      outcome = Prepare(db, why);
    } else {
      // When SQLite could not even allocate a handle there is no connection to ask, so the text
      // comes from the code alone.
      why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      outcome = IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Unwritable;
    }
    // The new object owns the handle and closes it in its destructor.
    if (outcome == OpenOutcome::Ok) return std::unique_ptr<PrefsStore>(new SqlitePrefs(db, log));
    // A failed open can still leave a handle that needs closing, and the file must be closed
    // before it is renamed below.
    sqlite3_close(db);

    if (outcome == OpenOutcome::Unwritable || attempt == 1) return inMemory(why);

    // Damaged: keep the file under a new name, with its journal, and start afresh.
    const fs::path aside = AsideName(file);
    fs::rename(file, aside, ec);
    if (ec) return inMemory("damaged and cannot be moved aside: " + ec.message());
    fs::path journal = file;
    // SQLite finds a rollback journal by the database's name, so one left here could be applied to
    // the fresh file.
    journal += "-journal";
    if (fs::exists(journal, ec)) {
      fs::path asideJournal = aside;
      asideJournal += "-journal";
      fs::rename(journal, asideJournal, ec);
    }
    log.Line("prefs: " + file.string() + " is damaged (" + why + "), kept as " + aside.string() +
             ", starting afresh");
  }
  return inMemory("cannot open");
}

SqlitePrefs::~SqlitePrefs() {
  sqlite3_close(db);
}

std::int32_t SqlitePrefs::Read(std::string_view key, std::int32_t fallback) {
  sqlite3_stmt* stmt = nullptr;
  std::int32_t value = fallback;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    // The key is a view that need not end in a zero byte, so its length is passed and SQLite takes
    // a copy.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
      // Anything but an int32 (edited by hand, say) reads as absent.
      sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
      // A stored 3000000000 is above 2147483647, so the caller gets the fallback rather than a
      // truncated number.
      if (v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()) {
        value = static_cast<std::int32_t>(v);
      }
    }
  }
  sqlite3_finalize(stmt);
  return value;
}

void SqlitePrefs::Write(std::initializer_list<PrefsEntry> entries) {
  sqlite3_stmt* stmt = nullptr;
  // Takes the write lock at the start, so a competing writer shows up here and not halfway through
  // the entries.
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                            &stmt, nullptr);
  }
  for (auto it = entries.begin(); rc == SQLITE_OK && it != entries.end(); ++it) {
    sqlite3_bind_text(stmt, 1, it->key.data(), static_cast<int>(it->key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, it->value);
    rc = sqlite3_step(stmt);
    // A finished insert reports SQLITE_DONE; it becomes SQLITE_OK because the loop and the commit
    // test for that.
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    // The statement must be reset before the next entry can be bound to it.
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    // Copied before the rollback, which replaces the connection's message.
    std::string why = sqlite3_errmsg(db);
    Exec(db, "ROLLBACK");
    if (!writeFailed) log.Line("prefs: cannot save (" + why + ")");
    writeFailed = true;
    return;
  }
  writeFailed = false;
}
