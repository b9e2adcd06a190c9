#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "base/LogSink.h"
#include "devrun/ReplayFile.h"
#include "platform/core/Backend.h"

class App;
class Slot;

// Records a session as it is played. It stands between the backend and the app for the input
// and the wall clock: each frame it writes the frame's time step, the events the app takes from
// it, the screen size and the wall clock when they change, and the engine's state after the
// frame when that changed. The wall clock is read once at the start of each frame and holds for
// the frame, so that a replay can give every reading back exactly.
class ReplayRecorder final : public EventSource, public Clock {
 public:
  // The recorder writing to path, or null with why set when it cannot be written. The first
  // write that fails (a full disk) is told to log at once; the recording stops there, its cut
  // file is removed, and the game plays on.
  static std::unique_ptr<ReplayRecorder> Open(const std::string& path, LogSink& log,
                                              std::string& why);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Puts itself in services' place for the events and the wall clock (before the App is made)
  // and writes the header; start.clock and start.screen are read here.
  void Begin(Backend& services, ReplayStart start);
  // The app whose frames are recorded and the engine whose state is, once they exist.
  void Attach(const App& app, const Slot& slot);
  // Writes the last frame and the end line. Returns false when the file could not be written
  // whole, with why unless the failure was told already.
  bool Finish(std::string& why);

  bool Poll(InputEvent& event) override;
  std::int64_t Now() override { return now; }

 private:
  ReplayRecorder(std::FILE* file, std::string path, LogSink& log)
      : file(file), path(std::move(path)), log(log) {}
  void NextFrame();  // the app has begun a new frame (the last one flushed before)
  void Flush();      // the frame being recorded, with the engine's state after it
  void Write(const std::string& text);
  void Stop(int error);  // a write failed: told once, the cut file removed

  std::FILE* file;
  std::string path;
  LogSink& log;
  bool regular = false;  // path is a regular file
  std::uint64_t sum = ReplayFile::Checksum("");
  bool failed = false;
  EventSource* events = nullptr;
  Clock* clock = nullptr;
  Screen* screen = nullptr;
  const App* app = nullptr;
  const Slot* slot = nullptr;
  std::int64_t now = 0;
  PixelSize size;
  std::int64_t frameSeen = 0;  // the app's frame count at the last frame begun
  std::size_t frames = 0;      // frames written or being written
  std::optional<ReplayFrame> pending;
  std::optional<ReplayDigest> written;  // the engine's state last written
};
