// The resource loader's contract, the same on every backend: a sprite by name from NAME.svg,
// else NAME.png, at the size the file declares; one id per name; a missing sprite empty and
// logged once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ServiceRig.h"
#include "TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Width and height go into both the size attributes and the viewBox, so the picture has one size
// however it is read, and a test can expect exactly the numbers it passed.
void WriteSvg(const std::filesystem::path& file, int width, int height) {
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width
                      << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
                      << "\"><rect width=\"" << width << "\" height=\"" << height
                      << "\" fill=\"#c03020\"/></svg>\n";
}

TEST_P(ServiceContract, ResourcesFindSpritesByName) {
  TempFolder assets;
  const auto sprites = assets / "sprites";
  std::filesystem::create_directories(sprites);
  WriteSvg(sprites / "card.svg", 120, 80);
  WriteSvg(sprites / "both.svg", 64, 48);
  // Both copies are 20x10 while both.svg is 64x48, so the width of "both" tells which file was
  // used: 64 for the SVG, 20 for the PNG.
  for (const char* name : {"block.png", "both.png"})
    std::filesystem::copy_file(BC_SERVICE_FIXTURES "/block-20x10.png", sprites / name);
  // The name exists, but only with an extension the loader does not look for, so "notes" counts as
  // missing.
  std::ofstream(sprites / "notes.txt") << "not a picture";

  std::string why;
  auto rig = GetParam().make(assets.Path(), why);
  if (!rig) GTEST_SKIP() << why;
  ResourceLoader& resources = *rig->Services().resources;

  const Sprite card = resources.LoadSprite("card");
  const Sprite block = resources.LoadSprite("block");
  ASSERT_FALSE(card.Empty());
  ASSERT_FALSE(block.Empty());
  EXPECT_EQ(card.name, "card");
  EXPECT_FLOAT_EQ(card.size.x, 120);
  EXPECT_FLOAT_EQ(card.size.y, 80);
  EXPECT_FLOAT_EQ(block.size.x, 20);
  EXPECT_FLOAT_EQ(block.size.y, 10);
  EXPECT_NE(card.id, block.id);
  // Asking again must give the id of the first load, not a new one.
  EXPECT_EQ(resources.LoadSprite("card").id, card.id);
  EXPECT_FLOAT_EQ(resources.LoadSprite("both").size.x, 64) << "the SVG before the PNG";

  // Loaded twice while the log check below expects a single line, so the miss has to be
  // remembered. The empty name gives an empty sprite and no line at all.
  EXPECT_TRUE(resources.LoadSprite("notes").Empty());
  EXPECT_TRUE(resources.LoadSprite("notes").Empty());
  EXPECT_TRUE(resources.LoadSprite("").Empty());
  EXPECT_EQ(rig->Lines(),
            (Lines{"resources: no sprite notes (" + sprites.string() + "/notes.svg or .png)"}));
}

// Read in binary, so the picture's bytes reach the damaged copies unchanged.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Pictures that are not what their names say, or are damaged: each is no sprite, told once, and
// the next sprite still loads.
TEST_P(ServiceContract, ResourcesRefuseDamagedPictures) {
  TempFolder assets;
  const auto sprites = assets / "sprites";
  std::filesystem::create_directories(sprites);
  const std::string png = Bytes(BC_SERVICE_FIXTURES "/block-20x10.png");
  std::string flipped = png;
  // A PNG ends with a 12-byte IEND chunk, and before it stands the 4-byte checksum of the last
  // data chunk. That is 16 bytes, so size - 17 is the last data byte, and changing it makes that
  // checksum wrong.
  flipped[flipped.size() - 17] ^= 0x55;  // the last byte of the picture data, before IEND
  // "text" is bad under both extensions and must still give one line. The cut at 40 bytes keeps
  // the 8-byte signature and the 25-byte IHDR chunk, then stops 7 bytes into the next chunk.
  const std::pair<const char*, std::string> files[] = {
      {"text.svg", "just some words"},
      {"text.png", "just some words"},
      {"cut.png", png.substr(0, 40)},
      {"flipped.png", flipped},
      {"jpeg.png", "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"},
      {"pngnamedsvg.svg", png},
      {"empty.svg", ""},
  };
  for (const auto& [name, bytes] : files) std::ofstream(sprites / name, std::ios::binary) << bytes;
  WriteSvg(sprites / "good.svg", 30, 40);

  std::string why;
  auto rig = GetParam().make(assets.Path(), why);
  if (!rig) GTEST_SKIP() << why;
  ResourceLoader& resources = *rig->Services().resources;
  Lines expected;
  for (const char* name : {"text", "cut", "flipped", "jpeg", "pngnamedsvg", "empty"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(resources.LoadSprite(name).Empty());
    EXPECT_TRUE(resources.LoadSprite(name).Empty());
    // Added once per name although each is loaded twice, and in loading order, because the whole
    // log is compared in order at the end.
    expected.push_back("resources: no sprite " + std::string(name) + " (" + sprites.string() + "/" +
                       name + ".svg or .png)");
  }
  // Loaded before the log is compared, so a line written for this good sprite would fail the test
  // too.
  EXPECT_FLOAT_EQ(resources.LoadSprite("good").size.y, 40);
  EXPECT_EQ(rig->Lines(), expected);
}

}  // namespace
