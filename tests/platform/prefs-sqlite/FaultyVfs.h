#pragma once

// SQLite's own file layer with one fault that a test switches on and off: while the disk is
// "full", every write to any file (database or journal) fails with SQLITE_FULL, as a real full
// disk makes it fail. Registered under name, beside the system's layer, at the first call.
class FaultyVfs {
 public:
  static constexpr const char* name = "bc-faulty";

  static void Register();
  static void SetFull(bool full);
  static int FailedWrites();  // writes refused since the program started
};
