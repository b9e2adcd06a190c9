#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "base/LogSink.h"
#include "platform/core/ImageQuad.h"
#include "platform/core/InputEvent.h"
#include "platform/core/PixelSize.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextRun.h"
#include "platform/core/Vec2.h"

class AdsSdk;

// What a backend provides, a line per function. The desktop backend (SDL2) and the headless
// backend implement every one of these alike, down to the log lines (the service contract tests
// run on both); the core and the game see nothing else of them. Everything is called on the main
// thread, from the frame loop or from the game's own code.

// Draws one frame: BeginFrame, then the commands in painter's order (later on top), then Present.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(PixelSize screen) = 0;      // clears to black
  virtual void DrawImage(const ImageQuad& quad) = 0;  // a sprite (or solid colour) over a rect
  virtual void DrawText(const TextRun& run) = 0;      // a text with its outline and shadow
  virtual void Present() = 0;                         // shows the frame (vsync on the desktop)
};

// Sprites by resource name ("ball01"): assets/sprites/NAME.svg, else NAME.png.
class ResourceLoader {
 public:
  virtual ~ResourceLoader() = default;
  // The sprite at the size its file declares, the same id for every call with its name; an
  // empty Sprite when there is none ("resources: no sprite NAME (...)" once; nothing for "").
  virtual Sprite LoadSprite(std::string_view name) = 0;
};

// Font metrics of the one font (DejaVu Sans and its bold face), for widgets that lay text out
// themselves.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width of the widest line and height of all lines of utf8 ('\n' breaks) at fontPx pixels, in
  // the bold face when bold is set.
  virtual Vec2 Measure(std::string_view utf8, float fontPx, bool bold) = 0;
};

// One sound player. Clips are known by name; an empty name plays nothing, an unknown one plays
// nothing and is logged once ("audio: no clip NAME").
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  // Adds or replaces a clip from mono 16-bit samples at sampleRate Hz (none for an empty name or
  // a rate of 0).
  virtual void RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                            int sampleRate) = 0;
  // Adds or replaces a clip from an integer PCM WAV file, at the file's own length; false, the old
  // clip kept and "audio: cannot read PATH" logged, when it cannot be read.
  virtual bool LoadClipFile(std::string_view name, const std::string& path) = 0;
  virtual bool HasClip(std::string_view name) const = 0;
  virtual void PlayOnce(std::string_view name) = 0;  // overlaps whatever is sounding
  virtual void PlayLoop(std::string_view name) = 0;  // the one loop, replaced (by silence too)
  virtual void Stop() = 0;                           // cuts the loop and every one-shot
  virtual void StopClip(std::string_view name) = 0;  // cuts the one-shots of this clip only
  virtual float ClipLength(std::string_view name) const = 0;  // seconds; 0 when unknown
};

// Input: mouse and touch as the pointer, keys as the game's Key, quit and resize.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual bool Poll(InputEvent& event) = 0;  // false when no event is waiting
};

// The window, or the whole screen on a phone.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual PixelSize Size() const = 0;  // drawable size in pixels
};

// The device's language.
class LanguageSource {
 public:
  virtual ~LanguageSource() = default;
  // Lower-case ISO 639-1 code ("en", "pt", "es", ...), or "" when unknown.
  virtual std::string Language() = 0;
};

// A monotonic clock for the frame time (the wall clock for the free-credit timer is Clock).
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double Seconds() = 0;  // seconds from an arbitrary start
};

// Opens a web address in the user's browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(std::string_view url) = 0;  // http and https only; false if refused
};

// The services of one backend, handed to the App and, by the composition root, to the game.
// Every pointer is set except ads, which may be null (no advertising).
struct Backend {
  Renderer* renderer = nullptr;
  ResourceLoader* resources = nullptr;
  TextMetrics* text = nullptr;
  AudioPlayer* audio = nullptr;
  EventSource* events = nullptr;
  Screen* screen = nullptr;
  LanguageSource* language = nullptr;
  Clock* clock = nullptr;            // wall clock, whole seconds since 1970 UTC
  FrameClock* frameClock = nullptr;  // monotonic, for dt
  UrlOpener* urls = nullptr;
  LogSink* log = nullptr;  // lines start with the service's name: "audio: ..."
  AdsSdk* ads = nullptr;
};
