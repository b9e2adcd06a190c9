#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// A file written through a temporary file in the same folder and renamed into place once it is
// complete, so an interrupted or failed write leaves whatever the file held before. The
// temporary file is made at once, so a file that cannot be written is known before any work;
// it is removed if the file is never committed, even on SIGINT, SIGTERM or SIGHUP, and the next
// program writing the same file removes those a killed one left. Through a symbolic link the
// link's final target is replaced, keeping its permissions; the link stays a link.
class OutputFile {
 public:
  // Makes the temporary file for path (a regular file or none yet; a symbolic link is followed).
  // On failure returns null and says why in error, one line without the program name.
  static std::unique_ptr<OutputFile> Create(const std::string& path, std::string& error);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False once any write has failed; the reason is kept for Commit.
  bool Write(std::string_view text);
  // Flushes, closes and renames into place. On failure the old file stays, error says why.
  bool Commit(std::string& error);

  // Installs the handlers that remove the temporary files of an interrupted program. Once.
  static void RemoveOnSignals();

 private:
  OutputFile(std::string target, std::string temp, std::FILE* file, int slot, mode_t mode);

  std::string target;  // the file named, symbolic links followed
  std::string temp;
  std::FILE* file;
  int slot;            // in the list the signal handlers clear
  mode_t mode;         // the permissions the file gets: those it had, if it was there
  int writeError = 0;  // errno of the first failed write
};
