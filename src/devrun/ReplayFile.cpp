/*
 * Turns a recorded session into text and back, and packs its frames in memory. A writer puts out
 * Header, then Frame for each frame, then End with the checksum of all that came before. Read
 * loads a file and hands it to Parse, which goes line by line and gathers one frame until the next
 * "f" line or the end line closes it. Closed frames go into ReplayFrames, which splits them into
 * lists searched by frame number. Writer and parser must agree on tags, word counts and number
 * forms, so a change to one needs the other.
 */
#include "devrun/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Slot.h"

namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> keyNames = {
  "None",
  "Escape", "Enter", "Space", "Backspace", "Tab",
  "Up", "Down", "Left", "Right",
  "Plus", "Minus",
  "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
  "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
  "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(keyNames[static_cast<std::size_t>(Key::Num0)] == "0");
// The table is indexed by the value of Key, so a key added to the enum without a name here would
// shift the names after it. These asserts stop the build when the digits, letters or function keys
// no longer line up.
static_assert(keyNames[static_cast<std::size_t>(Key::Z)] == "Z");
static_assert(keyNames[static_cast<std::size_t>(Key::F12)] == "F12");

// Nine significant digits read back as the same float.
std::string Number(float value) {
  // The longest texts, such as "-1.17549435e-38", have 15 characters, so 32 leaves room to spare.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// The words of one line, split at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  // The test is <= so that a trailing space gives a last empty word: "seed 7 " is three words, and
  // the parser refuses it by its count. An empty line gives one empty word, which is why w[0] can
  // be read without a check.
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t space = line.find(' ', at);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Strict reading of an integer: "12x" stops early, a number too big for T is out of range, and
// "+5" or an empty text does not start a number; all return false. After "12x" value has already
// been set to 12, so callers must look at the result first.
template <class T>
bool Whole(std::string_view text, T& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// A finite float from "%.9g" (from_chars for floats is not everywhere yet).
bool Real(std::string_view text, float& value) {
  if (text.empty() || text.size() > 31) return false;
  // strtof needs a terminated string and a view into the file has no terminator, hence the copy,
  // with one byte of the 32 kept for the zero.
  char buffer[32];
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  value = std::strtof(buffer, &end);
  // strtof also accepts "nan" and "inf", and turns "1e50" into infinity. A NaN differs from
  // itself, and infinity minus infinity is NaN, not 0, so the two tests turn them all away.
  return end == buffer + text.size() && value == value && value - value == 0;
}

std::string ClockOutside(std::int64_t clock) {
  return "the clock " + std::to_string(clock) + " is outside what the game can hold, " +
         std::to_string(Slot::earliestClock) + " to " + std::to_string(Slot::latestClock);
}

bool Flag(std::string_view text, bool& value) {
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

// A screen side as the desktop allows it.
bool Side(std::string_view text, int& value) {
  return Whole(text, value) && value >= 1 && value <= 65536;
}

}  // namespace

// For messages; the "s" line of the file is built in Frame, so rewording this leaves recordings
// readable.
std::string ReplayDigest::Text() const {
  return "credit=" + std::to_string(credit) + " hands=" + std::to_string(hands) +
         " balls=" + std::to_string(ballCount) + " state=" + (extra ? "EXTRA" : "BET") +
         " bonus=" + (bonus ? "1" : "0");
}

std::string_view ReplayFile::KeyName(Key key) {
  const auto index = static_cast<std::size_t>(key);
  return index < keyNames.size() ? keyNames[index] : "None";
}

// The search starts past "None", so that word comes back as Key::None just as an unknown name
// does, and Parse refuses both.
Key ReplayFile::KeyFromName(std::string_view name) {
  for (std::size_t i = 1; i < keyNames.size(); ++i)
    if (keyNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

// Passing the last result back as sum continues it: Checksum(b, Checksum(a)) equals Checksum of a
// followed by b. A recording can thus be summed piece by piece while Parse sums it in one go.
std::uint64_t ReplayFile::Checksum(std::string_view text, std::uint64_t sum) {
  for (const char c : text) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed, and the sum
    // would differ between platforms.
    sum ^= static_cast<unsigned char>(c);
    sum *= 1099511628211u;
  }
  return sum;
}

// ---------------------------------------------------------------------------------------------
// The frames in memory

namespace {

// The two lists grow together, so a position in one is the same position in the other. Frames must
// be added in rising order, because Range finds them by binary search.
template <class T>
void Keep(std::vector<std::uint32_t>& frames, std::vector<T>& values, std::size_t frame,
          const T& value) {
  frames.push_back(static_cast<std::uint32_t>(frame));
  values.push_back(value);
}

// The values kept for frame, as a pair of positions in the frame list.
std::pair<std::size_t, std::size_t> Range(const std::vector<std::uint32_t>& frames,
                                          std::size_t frame) {
  // With frames {2, 5, 5, 9}, frame 5 gives positions 1 and 3, two values; frame 4 gives 1 and 1,
  // an empty range.
  const auto [from, to] = std::equal_range(frames.begin(), frames.end(), frame);
  return {static_cast<std::size_t>(from - frames.begin()),
          static_cast<std::size_t>(to - frames.begin())};
}

}  // namespace

void ReplayFrames::push_back(const ReplayFrame& f) {
  // The index is taken before the step is added, so it is this frame's own position in steps.
  const std::size_t at = steps.size();
  steps.push_back(f.dt);
  if (f.clock) Keep(clocks.frame, clocks.value, at, *f.clock);
  if (f.screen) Keep(screens.frame, screens.value, at, *f.screen);
  for (const InputEvent& e : f.events) Keep(events.frame, events.value, at, e);
  if (f.after) Keep(states.frame, states.value, at, *f.after);
}

// The frame is put together from four binary searches and returned as a copy, so changing it
// leaves the recording as it was. The index is not checked: i must be below size().
ReplayFrame ReplayFrames::operator[](std::size_t i) const {
  ReplayFrame f;
  f.dt = steps[i];
  if (auto [from, to] = Range(clocks.frame, i); from != to) f.clock = clocks.value[from];
  if (auto [from, to] = Range(screens.frame, i); from != to) f.screen = screens.value[from];
  const auto [from, to] = Range(events.frame, i);
  f.events.assign(events.value.begin() + static_cast<std::ptrdiff_t>(from),
                  events.value.begin() + static_cast<std::ptrdiff_t>(to));
  if (auto [first, last] = Range(states.frame, i); first != last) f.after = states.value[first];
  return f;
}

// ---------------------------------------------------------------------------------------------
// Writing

std::string ReplayFile::Header(const ReplayStart& start) {
  std::string text = std::string(magic) + std::to_string(version) + "\n";
  text += "seed " + std::to_string(start.seed) + "\n";
  text += "clock " + std::to_string(start.clock) + "\n";
  text += "screen " + std::to_string(start.screen.width) + " " +
          std::to_string(start.screen.height) + "\n";
  // Left out when empty, since Parse refuses a "lang" line with no language; in the same way
  // auto-extra is left out at 0, which lies outside the 33 to 45 that Parse takes.
  if (!start.language.empty()) text += "lang " + start.language + "\n";
  text += std::string("autoplay ") + (start.autoplay ? "1" : "0") + "\n";
  if (start.autoExtra != 0) text += "auto-extra " + std::to_string(start.autoExtra) + "\n";
  text += std::string("simulator ") + (start.simulator ? "1" : "0") + "\n";
  for (const ReplayStart::Saved& saved : start.prefs)
    text += "prefs " + saved.key + " " + std::to_string(saved.value) + "\n";
  text += "frames\n";
  return text;
}

// The "f" line has to come first, as Parse gives the lines after it to that frame. Events keep
// their order.
std::string ReplayFile::Frame(const ReplayFrame& frame) {
  std::string text = "f " + Number(frame.dt) + "\n";
  if (frame.clock) text += "c " + std::to_string(*frame.clock) + "\n";
  if (frame.screen)
    text += "z " + std::to_string(frame.screen->width) + " " +
            std::to_string(frame.screen->height) + "\n";
  for (const InputEvent& e : frame.events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
      case InputEvent::Type::PointerUp:
        text += (e.type == InputEvent::Type::PointerDown ? "d " : "u ") + Number(e.position.x) +
                " " + Number(e.position.y) + "\n";
        break;
      case InputEvent::Type::KeyDown:
        text += "k " + std::string(KeyName(e.key)) + "\n";
        break;
      case InputEvent::Type::Quit:
        text += "q\n";
        break;
      case InputEvent::Type::PointerMove:
      case InputEvent::Type::Resize:
        break;  // nothing in the frame loop acts on them; the screen size is written apart
    }
  }
  if (frame.after) {
    const ReplayDigest& d = *frame.after;
    text += "s " + std::to_string(d.credit) + " " + std::to_string(d.hands) + " " +
            std::to_string(d.ballCount) + " " + (d.extra ? "EXTRA" : "BET") + " " +
            (d.bonus ? "1" : "0") + "\n";
  }
  return text;
}

std::string ReplayFile::End(std::size_t frames, std::uint64_t sum) {
  // Sixteen digits and the terminator. The zero padding matters: Parse wants exactly 16 characters
  // and compares them as text.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum));
  return "end " + std::to_string(frames) + " " + hex + "\n";
}

// ---------------------------------------------------------------------------------------------
// Reading

std::optional<Replay> ReplayFile::Parse(std::string_view text, std::string& why) {
  // With no newline at all, firstEnd is npos and first is the whole text. The version is judged
  // before any other line, so another format is reported as such and not as damage.
  const std::size_t firstEnd = text.find('\n');
  const std::string_view first = text.substr(0, firstEnd);
  if (!first.starts_with(magic)) {
    why = "not a recording of this game";
    return std::nullopt;
  }
  int fileVersion = 0;
  if (!Whole(first.substr(magic.size()), fileVersion)) {
    why = "not a recording of this game";
    return std::nullopt;
  }
  if (fileVersion != version) {
    why = "recorded in version " + std::to_string(fileVersion) +
          " of the format, this game reads " + std::to_string(version);
    return std::nullopt;
  }

  Replay replay;
  bool inFrames = false, ended = false;
  bool haveSeed = false, haveClock = false, haveScreen = false;
  std::size_t lineNumber = 0;
  // The frame being read, kept once its lines are over.
  ReplayFrame current;
  bool inFrame = false;
  // Closes the frame being read. Clearing inFrame keeps it from being added a second time.
  auto keep = [&] {
    if (inFrame) replay.frames.push_back(current);
    inFrame = false;
  };
  auto frameCount = [&] { return replay.frames.size() + (inFrame ? 1 : 0); };
  // For a line that reads well but holds a value the game cannot take; damaged is for what does
  // not read or is out of place.
  auto refused = [&](const std::string& what) {
    why = "line " + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  auto damaged = [&](const std::string& what) {
    why = "damaged at line " + std::to_string(lineNumber) + " (" + what + ")";
    return std::nullopt;
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t newline = text.find('\n', at);
    // A line counts once its newline is there, so even a full end line without one is cut short.
    if (newline == std::string_view::npos) {
      ++lineNumber;
      why = "cut short in line " + std::to_string(lineNumber) + ", after " +
            std::to_string(frameCount()) + " frames";
      return std::nullopt;
    }
    const std::string_view line = text.substr(at, newline - at);
    // The checksum covers the text up to the start of the end line, so that start is kept before
    // at moves on.
    const std::size_t lineStart = at;
    at = newline + 1;
    ++lineNumber;
    // The first line was read above; it is still counted, so that messages give the line as an
    // editor shows it.
    if (lineNumber == 1) continue;
    if (ended) return damaged("more after the end line");
    const std::vector<std::string_view> w = Words(line);
    const std::string_view tag = w[0];
    const std::size_t n = w.size();

    if (tag == "end") {
      std::size_t frames = 0;
      if (n != 3 || !Whole(w[1], frames) || w[2].size() != 16) return damaged("a bad end line");
      if (!inFrames) return damaged("the end before the frames");
      // The last frame has no "f" line after it to close it, so it is closed here, before the
      // frames are counted.
      keep();
      if (frames != replay.frames.size()) {
        why = "damaged: it says " + std::to_string(frames) + " frames and holds " +
              std::to_string(replay.frames.size());
        return std::nullopt;
      }
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx",
                    static_cast<unsigned long long>(Checksum(text.substr(0, lineStart))));
      if (w[2] != hex) {
        why = "damaged: its checksum does not match what it holds";
        return std::nullopt;
      }
      ended = true;
      continue;
    }

    // Lines before "frames" may come in any order. A repeated one replaces the earlier value,
    // except prefs, which add up. Anything that does not fit leaves good false and ends in the one
    // message below.
    if (!inFrames) {
      bool good = true;
      if (tag == "seed" && n == 2) {
        good = Whole(w[1], replay.start.seed);
        haveSeed = good;
      } else if (tag == "clock" && n == 2) {
        good = Whole(w[1], replay.start.clock);
        if (good && !Slot::ClockHeld(replay.start.clock))
          return refused(ClockOutside(replay.start.clock));
        haveClock = good;
      } else if (tag == "screen" && n == 3) {
        good = Side(w[1], replay.start.screen.width) && Side(w[2], replay.start.screen.height);
        haveScreen = good;
      } else if (tag == "lang" && n == 2) {
        replay.start.language = std::string(w[1]);
        good = !w[1].empty() && w[1].size() <= 8;
      } else if (tag == "autoplay" && n == 2) {
        good = Flag(w[1], replay.start.autoplay);
      } else if (tag == "auto-extra" && n == 2) {
        good = Whole(w[1], replay.start.autoExtra) && replay.start.autoExtra >= 33 &&
               replay.start.autoExtra <= 45;
      } else if (tag == "simulator" && n == 2) {
        good = Flag(w[1], replay.start.simulator);
      } else if (tag == "prefs" && n == 3) {
        ReplayStart::Saved saved{std::string(w[1]), 0};
        good = !w[1].empty() && Whole(w[2], saved.value);
        replay.start.prefs.push_back(std::move(saved));
      } else if (tag == "frames" && n == 1) {
        // A run cannot be set up again without these three; the other lines may be missing and
        // leave their defaults.
        if (!haveSeed || !haveClock || !haveScreen)
          return damaged("the seed, the clock or the screen is missing");
        inFrames = true;
      } else {
        good = false;
      }
      // At most 40 characters are quoted, so a long broken line does not flood the message.
      if (!good) return damaged("\"" + std::string(line.substr(0, 40)) + "\"");
      continue;
    }

    if (tag == "f" && n == 2) {
      ReplayFrame frame;
      if (!Real(w[1], frame.dt) || frame.dt < 0 || frame.dt > 1) return damaged("a bad frame time");
      // The new time step is read before the old frame is closed, and the old one is closed before
      // current is overwritten; the other way round would lose it.
      keep();
      current = std::move(frame);
      inFrame = true;
      continue;
    }
    // From here on each line adds to the frame in current: a second "c", "z" or "s" replaces the
    // first, while pointer, key and quit lines queue up in order.
    if (!inFrame) return damaged("an input before the first frame");
    ReplayFrame& frame = current;
    InputEvent event;
    if (tag == "c" && n == 2) {
      std::int64_t clock = 0;
      if (!Whole(w[1], clock)) return damaged("a bad clock");
      if (!Slot::ClockHeld(clock)) return refused(ClockOutside(clock));
      frame.clock = clock;
    } else if (tag == "z" && n == 3) {
      PixelSize size;
      if (!Side(w[1], size.width) || !Side(w[2], size.height)) return damaged("a bad screen size");
      frame.screen = size;
    } else if ((tag == "d" || tag == "u") && n == 3) {
      event.type = tag == "d" ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
      if (!Real(w[1], event.position.x) || !Real(w[2], event.position.y))
        return damaged("a bad pointer position");
      frame.events.push_back(event);
    } else if (tag == "k" && n == 2) {
      event.type = InputEvent::Type::KeyDown;
      event.key = KeyFromName(w[1]);
      if (event.key == Key::None) return damaged("an unknown key");
      frame.events.push_back(event);
    } else if (tag == "q" && n == 1) {
      event.type = InputEvent::Type::Quit;
      frame.events.push_back(event);
    } else if (tag == "s" && n == 6) {
      ReplayDigest d;
      if (!Whole(w[1], d.credit) || !Whole(w[2], d.hands) || !Whole(w[3], d.ballCount) ||
          (w[4] != "BET" && w[4] != "EXTRA") || !Flag(w[5], d.bonus))
        return damaged("a bad engine state");
      d.extra = w[4] == "EXTRA";
      frame.after = d;
    } else {
      return damaged("\"" + std::string(line.substr(0, 40)) + "\"");
    }
  }
  // Reached when the text stops cleanly between two lines. The count includes the frame still
  // being read, though some of its lines may be lost.
  if (!ended) {
    why = lineNumber <= 1
              ? "cut short after its first line"
              : "cut short after " + std::to_string(frameCount()) + " frames (no end line)";
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReplayFile::Read(const std::string& path, std::string& why) {
  std::error_code ec;
  // On some systems a folder opens for reading and fails later, so it is caught first. An error in
  // ec is passed over because fopen then gives the reason.
  if (std::filesystem::is_directory(path, ec)) {
    why = "it is a folder";
    return std::nullopt;
  }
  // Binary mode keeps the bytes as they are; translated line ends would change the checksum.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  // An hour of play is a few megabytes; anything far larger is no recording (or /dev/zero).
  constexpr std::size_t largest = std::size_t{256} << 20;
  std::string text;
  // Read to a string of the file's size, not one that doubles on the way.
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  // The reserve is capped one byte past the limit, so a huge file does not claim its full size in
  // memory. Where the size is unknown, the string just grows.
  if (!sizeError)
    text.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, largest + 1)));
  char buffer[65536];
  std::size_t got = 0;
  // Reading stops once the text has passed the limit, so it holds at most one buffer more than
  // that, enough for the size test below to see it.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= largest)
    text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  // Kept now because fclose may change errno.
  const int error = errno;
  std::fclose(file);
  if (failed) {
    why = std::strerror(error);
    return std::nullopt;
  }
  if (text.size() > largest) {
    why = "far too large for a recording";
    return std::nullopt;
  }
  return Parse(text, why);
}
