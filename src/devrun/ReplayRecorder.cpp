/*
 * Sits between the app and the backend's event source and clock, passing both through while
 * writing down what each frame received. A frame is noticed at the first poll after the app's
 * frame count changes. It is held in memory while its events are polled and written at the next
 * frame's first poll, when the engine's state after it is known. The calls go Open, Begin, Attach,
 * then Finish, which writes the last held frame. A checksum runs over the text on its way to the
 * file, and the end line carries it with the frame count.
 */
#include "devrun/ReplayRecorder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Slot.h"
#include "platform/core/App.h"

namespace {

ReplayDigest DigestOf(const Slot& slot) {
  return {slot.data.credit, slot.data.hands, slot.data.ballCount,
          slot.data.state == SlotState::EXTRA, slot.bonus};
}

}  // namespace

// The constructor is private, so a recorder exists only with an open file; on failure why holds
// the system's reason.
std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::string& path, LogSink& log,
                                                     std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return nullptr;
  }
  auto recorder = std::unique_ptr<ReplayRecorder>(new ReplayRecorder(file, path, log));
  // Only a file of our own making is removed when cut; never a device or a pipe named so.
  struct stat st {};
  recorder->regular = fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
  return recorder;
}

// Finish and Stop set file to null after closing it, so it is closed once whichever way the
// recording ended.
ReplayRecorder::~ReplayRecorder() {
  if (file != nullptr) std::fclose(file);
}

void ReplayRecorder::Begin(Backend& services, ReplayStart start) {
  events = services.events;
  clock = services.clock;
  screen = services.screen;
  services.events = this;
  services.clock = this;
  // The first reading goes into the header, so NextFrame has a value to compare with and records
  // only changes.
  now = clock != nullptr ? clock->Now() : 0;
  size = screen != nullptr ? screen->Size() : PixelSize{};
  start.clock = now;
  start.screen = size;
  Write(ReplayFile::Header(start));
}

void ReplayRecorder::Attach(const App& a, const Slot& s) {
  app = &a;
  slot = &s;
}

bool ReplayRecorder::Poll(InputEvent& event) {
  const bool first = app != nullptr && app->FrameCount() != frameSeen;
  // The held frame is closed before the new frame's first event is handed out, while the engine
  // still shows that frame's result.
  if (first) Flush();
  // The source below begins its frame at its first poll too (a replay being recorded again
  // moves its clock there), so the clock and the screen are read after it.
  const bool got = events != nullptr && events->Poll(event);
  if (first) NextFrame();
  if (got && pending) pending->events.push_back(event);
  return got;
}

void ReplayRecorder::NextFrame() {
  frameSeen = app->FrameCount();
  ReplayFrame frame;
  frame.dt = app->LastFrameTime();
  if (clock != nullptr) {
    const std::int64_t read = clock->Now();
    if (read != now) frame.clock = read;
    now = read;
  }
  if (screen != nullptr) {
    const PixelSize s = screen->Size();
    if (s.width != size.width || s.height != size.height) frame.screen = s;
    size = s;
  }
  pending = std::move(frame);
  ++frames;
}

void ReplayRecorder::Flush() {
  if (!pending) return;
  if (slot != nullptr && slot->initied) {
    const ReplayDigest d = DigestOf(*slot);
    // An unchanged state is left out of the frame; the first one is always written, since written
    // is still empty.
    if (!written || !(*written == d)) pending->after = d;
    written = d;
  }
  Write(ReplayFile::Frame(*pending));
  pending.reset();
}

void ReplayRecorder::Write(const std::string& text) {
  sum = ReplayFile::Checksum(text, sum);
  if (failed) return;
  // Cleared so that a short write which sets no error is not reported with an old one; Stop then
  // names a full disk.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) Stop(errno);
}

void ReplayRecorder::Stop(int error) {
  failed = true;
  std::fclose(file);
  file = nullptr;
  // A cut recording could only be refused by a replay: it goes.
  if (regular) std::remove(path.c_str());
  log.Line("record: cannot write " + path + ": " + std::strerror(error != 0 ? error : ENOSPC) +
           (regular ? "; the recording stops and its cut file is removed, the game plays on"
                    : "; the recording stops, the game plays on"));
}

bool ReplayRecorder::Finish(std::string& why) {
  if (file == nullptr) return !failed;
  Flush();
  // The sum is taken before Write adds the end line to it, so it covers the header and the frames.
  const std::string end = ReplayFile::End(frames, sum);
  Write(end);
  if (failed) return false;
  errno = 0;
  // Closing writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file) != 0) {
    file = nullptr;
    const int error = errno;
    if (regular) std::remove(path.c_str());
    why = "cannot write " + path + ": " + std::strerror(error != 0 ? error : ENOSPC) +
          ", the cut recording is removed";
    failed = true;
    return false;
  }
  file = nullptr;
  return true;
}
