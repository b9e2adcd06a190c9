#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Backend.h"

// Keeps what would be drawn: the command list of the last presented frame.
class HeadlessRenderer final : public Renderer {
 public:
  // One recorded command, with its strings copied.
  struct Command {
    enum class Kind : std::uint8_t { Image, Text };
    Kind kind = Kind::Image;
    std::string sprite;  // Image: the sprite's name, empty for a solid panel
    std::string text;    // Text: the UTF-8 text
    ImageQuad image;     // Image: the command as drawn (spriteName not kept)
    TextRun run;         // Text: the command as drawn (utf8 not kept)
  };

  void BeginFrame(PixelSize screen) override;
  void DrawImage(const ImageQuad& quad) override;
  void DrawText(const TextRun& run) override;
  void Present() override;

  const std::vector<Command>& LastFrame() const { return presented; }
  std::int64_t FramesPresented() const { return framesPresented; }
  PixelSize LastScreen() const { return screenSize; }

  // Lookups into the last frame: the first draw, null when absent; or every draw, in order.
  const Command* FindImage(std::string_view spriteName) const;
  const Command* FindText(std::string_view text) const;
  std::vector<const Command*> Images(std::string_view spriteName) const;
  std::vector<const Command*> Texts() const;

 private:
  std::vector<Command> building;
  std::vector<Command> presented;
  std::int64_t framesPresented = 0;
  PixelSize screenSize;
};
