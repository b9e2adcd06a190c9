/*
 * Registers a SQLite VFS that passes file work on to the default one, but fails writes with
 * SQLITE_FULL while a switch is on. Register must run before a connection asks for this VFS by
 * name. Open then pairs each SQLite file with a real one, and the I/O methods reach the real file
 * through that pair. The switch and the failure count are shared by every file opened this way.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>

namespace {

std::atomic<bool> diskFull{false};
std::atomic<int> failedWrites{0};
sqlite3_vfs* real = nullptr;
// SQLite keeps the pointer it is given at registration, so this has to live as long as the
// process.
sqlite3_vfs faulty{};

// Our file: the real one follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite hands back a pointer to it, which Inner casts to File.
  sqlite3_file base;
  sqlite3_file* inner;
};
sqlite3_file* Inner(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->inner;
}

int Close(sqlite3_file* f) {
  // Closes the real file but frees nothing, since SQLite owns the memory that holds both.
  return Inner(f)->pMethods->xClose(Inner(f));
}
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return Inner(f)->pMethods->xRead(Inner(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  // Refused before the real file is touched, so no part of the data lands. Reads, truncation,
  // syncs and locks still go through on a full disk.
  if (diskFull) {
    ++failedWrites;
    return SQLITE_FULL;
  }
  return Inner(f)->pMethods->xWrite(Inner(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Inner(f)->pMethods->xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Inner(f)->pMethods->xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Inner(f)->pMethods->xUnlock(Inner(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Inner(f)->pMethods->xSectorSize(Inner(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
}

// Version 1 methods only: SQLite then keeps to a rollback journal and plain reads, which is what
// the store uses.
const sqlite3_io_methods methods = {1,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // One File past the start is still inside the allocation, because szOsFile counts both
  // structures.
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
  // SQLite calls xClose after a failed open if the methods are set, so they stay null unless the
  // real file opened.
  file->base.pMethods = rc == SQLITE_OK ? &methods : nullptr;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return real->xFullPathname(real, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
  return real->xRandomness(real, n, out);
}
int Sleep(sqlite3_vfs*, int micros) {
  return real->xSleep(real, micros);
}
int CurrentTime(sqlite3_vfs*, double* now) {
  return real->xCurrentTime(real, now);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
  // A VFS may leave this method out; 0 then means there is no system error to report.
  return real->xGetLastError ? real->xGetLastError(real, n, out) : 0;
}

}  // namespace

void FaultyVfs::Register() {
  // Later calls do nothing, so each test can call this without checking.
  if (real != nullptr) return;
  // A null name asks for the default VFS.
  real = sqlite3_vfs_find(nullptr);
  faulty.iVersion = 1;
  faulty.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  faulty.mxPathname = real->mxPathname;
  faulty.zName = name;
  faulty.xOpen = Open;
  faulty.xDelete = Delete;
  faulty.xAccess = Access;
  faulty.xFullPathname = FullPathname;
  faulty.xDlOpen = nullptr;
  faulty.xRandomness = Randomness;
  faulty.xSleep = Sleep;
  faulty.xCurrentTime = CurrentTime;
  faulty.xGetLastError = GetLastError;
  // The 0 keeps the default VFS as it was, so connections that do not name this one are
  // unaffected.
  sqlite3_vfs_register(&faulty, 0);
}

void FaultyVfs::SetFull(bool full) {
  // Applies from the next write, also to files already open. The failure count is not reset.
  diskFull = full;
}

int FaultyVfs::FailedWrites() {
  // Counts since the process started, so compare it with an earlier reading.
  return failedWrites;
}
