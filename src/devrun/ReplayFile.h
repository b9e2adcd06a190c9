#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/core/Key.h"
#include "platform/core/PixelSize.h"

// A recorded session, enough to play it again on a fresh engine and reach the same state frame
// for frame: what the run started from, then every frame's time step and inputs. As text:
//
//   bingo-cascade replay 1        the version line
//   seed 7                        the engine's seed
//   clock 1766551234              the wall clock at the start, Unix seconds
//   screen 1280 720               the drawable size in pixels
//   lang en                       the language the texts were shown in
//   autoplay 0 / auto-extra 33 / simulator 0     the options that change play
//   prefs PCREDIT 9950            the saved state, a line per key present
//   frames
//   f 0.016666668                 a frame and its time step in seconds, then what came in it:
//   c 1766551235                    the wall clock moved on
//   z 1920 1080                     the screen took a new size
//   d 640 360 / u 640 360           the pointer pressed / released at a pixel
//   k Space                         a key
//   q                               a quit event
//   s 9950 12 33 EXTRA 0            the engine after the frame, when it changed: credit, hands,
//                                   balls out, state, a bonus pick pending (1) or not (0)
//   end 1234 0123456789abcdef     the number of frames and a checksum of everything above
//
// Times and positions are written so that they read back as the very same floats.
struct ReplayDigest {
  std::int32_t credit = 0;
  std::uint32_t hands = 0;
  std::uint32_t ballCount = 0;
  bool extra = false;  // the engine's state: EXTRA, else BET
  bool bonus = false;  // a bonus pick is pending

  bool operator==(const ReplayDigest&) const = default;
  std::string Text() const;  // "credit=9950 hands=12 balls=33 state=EXTRA bonus=0"
};

struct ReplayFrame {
  float dt = 0;                       // seconds, as the frame loop gave it (capped)
  std::optional<std::int64_t> clock;  // the wall clock from this frame on
  std::optional<PixelSize> screen;    // the screen from this frame on
  std::vector<InputEvent> events;     // PointerDown, PointerUp, KeyDown and Quit, in order
  std::optional<ReplayDigest> after;  // the engine after the frame, when it changed
};

struct ReplayStart {
  std::uint64_t seed = 0;
  std::int64_t clock = 0;
  PixelSize screen;
  std::string language;  // "" when the system's was unknown
  bool autoplay = false;
  std::int32_t autoExtra = 0;  // 33 to 45; 0 when the option was not given
  bool simulator = false;
  struct Saved {
    std::string key;
    std::int32_t value = 0;
  };
  std::vector<Saved> prefs;  // the keys the store held, in the order read
};

// The frames of a recording, held compactly: a float a frame for its time step, and only the
// frames that bring more (a clock, a screen, inputs, the engine's state) hold more, so that a
// long recording takes memory in proportion to what it holds.
class ReplayFrames {
 public:
  void push_back(const ReplayFrame& frame);
  std::size_t size() const { return steps.size(); }
  bool empty() const { return steps.empty(); }
  float TimeStep(std::size_t i) const { return steps[i]; }
  ReplayFrame operator[](std::size_t i) const;  // frame i whole, made again

  // Each frame whole, in order.
  class Iterator {
   public:
    Iterator(const ReplayFrames& frames, std::size_t at) : frames(&frames), at(at) {}
    ReplayFrame operator*() const { return (*frames)[at]; }
    Iterator& operator++() {
      ++at;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at != other.at; }

   private:
    const ReplayFrames* frames;
    std::size_t at;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

 private:
  // Values of some frames, in frame order (several to a frame for the inputs).
  template <class T>
  struct Sparse {
    std::vector<std::uint32_t> frame;
    std::vector<T> value;
  };
  std::vector<float> steps;
  Sparse<std::int64_t> clocks;
  Sparse<PixelSize> screens;
  Sparse<InputEvent> events;
  Sparse<ReplayDigest> states;
};

struct Replay {
  ReplayStart start;
  ReplayFrames frames;
};

class ReplayFile {
 public:
  static constexpr int version = 1;
  static constexpr std::string_view magic = "bingo-cascade replay ";

  // The first lines, up to "frames".
  static std::string Header(const ReplayStart& start);
  // The lines of one frame.
  static std::string Frame(const ReplayFrame& frame);
  // The closing line for a text that holds frames frames; sum is Checksum of all text before it.
  static std::string End(std::size_t frames, std::uint64_t sum);

  // A running checksum (FNV-1a, 64 bits) of the text written so far.
  static std::uint64_t Checksum(std::string_view text, std::uint64_t sum = 14695981039346656037u);

  // The recording in text, or none with why set: not a recording of this game, another version,
  // cut short, or damaged (a line that does not read, a checksum that does not match).
  static std::optional<Replay> Parse(std::string_view text, std::string& why);
  // The same from a file; why also says when it cannot be read.
  static std::optional<Replay> Read(const std::string& path, std::string& why);

  // The name of a key in the file ("Space", "A", "1", "F11"), and back (Key::None for none).
  static std::string_view KeyName(Key key);
  static Key KeyFromName(std::string_view name);
};
