/*
 * Checks three headless services without creating an App or stepping a frame: sprite sizes read
 * from a folder of SVG files, the choice of addresses that may be opened, and text measurement.
 * Each test builds its own objects, so none depends on another having run. The folder test has to
 * write its files before AddFolder, then reads the outcome back through LoadSprite and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/headless/HeadlessBackend.h"

// A whole folder known at once, at the sizes its files declare (what the desktop would find
// one by one); names a test adds have the assumed size.
TEST(HeadlessServicesTest, AFolderIsKnownAtTheSizesItsFilesDeclare) {
  TempFolder dir;
  std::ofstream(dir / "ball01.svg") << R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg"
     width="72" height="72.5" viewBox="0 0 72 72"><circle r="30"/></svg>)";
  std::ofstream(dir / "cell.svg") << R"(<svg viewBox='0 0 260 130'></svg>)";
  std::ofstream(dir / "broken.svg") << "x";
  std::ofstream(dir / "notes.txt") << "x";

  HeadlessBackend backend;
  // Two of the four files count: broken.svg declares no size and notes.txt is not an SVG. A folder
  // that does not exist adds 0.
  EXPECT_EQ(backend.resources.AddFolder(dir.Path()), 2);
  EXPECT_EQ(backend.resources.AddFolder(dir / "missing"), 0);
  const Sprite ball = backend.resources.LoadSprite("ball01");
  EXPECT_FLOAT_EQ(ball.size.x, 72);
  EXPECT_FLOAT_EQ(ball.size.y, 72) << "whole pixels, as rasterised";
  EXPECT_FLOAT_EQ(backend.resources.LoadSprite("cell").size.x, 260) << "the viewBox without a size";
  EXPECT_TRUE(backend.resources.LoadSprite("broken").Empty());
  backend.resources.Add("made");
  EXPECT_FLOAT_EQ(backend.resources.LoadSprite("made").size.x, 100);
  // The failed load of broken is the one line logged; neither AddFolder call added any.
  EXPECT_EQ(backend.log.lines, (std::vector<std::string>{"resources: no sprite broken"}));
}

TEST(HeadlessServicesTest, UrlOpenerTakesOnlyWebAddresses) {
  HeadlessUrlOpener urls;
  struct Row {
    const char* url;
    bool opened;
  };
  // clang-format off
  const Row rows[] = {
      {"https://example.org/app?id=1", true},
      {"http://example.org",           true},
      {"file:///etc/passwd",           false},
      {"https://",                     false},
      {"https://a b",                  false},
      {"https://x.org/\"; rm -rf ~",   false},
      {"javascript:alert(1)",          false},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(urls.Open(row.url), row.opened) << row.url;
  // Refused addresses are not recorded, so the seven rows leave two entries.
  EXPECT_EQ(urls.opened.size(), 2u);
}

TEST(HeadlessServicesTest, TextMetricsCountCodePointsAndLines) {
  HeadlessTextMetrics metrics;
  const Vec2 size = metrics.Measure("ação\nab", 10, false);
  // The longest line sets the width: "ação" is 4 code points, though 6 bytes in UTF-8, giving 24.
  EXPECT_FLOAT_EQ(size.x, 4 * 0.6f * 10);
  EXPECT_FLOAT_EQ(size.y, 2 * 1.2f * 10);
  const Vec2 bold = metrics.Measure("ação\nab", 10, true);
  EXPECT_FLOAT_EQ(bold.x, 4 * 0.66f * 10);  // the bold figures are wider, the lines as high
  EXPECT_FLOAT_EQ(bold.y, size.y);
}
