#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"

TEST(HeadlessServicesTest, SpritesAreTheSvgAndPngNamesOfAFolder) {
  const auto dir = std::filesystem::temp_directory_path() / "bc-headless-sprites";
  std::filesystem::create_directories(dir);
  for (const char* file : {"ball01.svg", "g01.png", "notes.txt"}) std::ofstream(dir / file) << "x";

  HeadlessBackend backend;
  EXPECT_EQ(backend.resources.AddFolder(dir), 2);
  EXPECT_EQ(backend.resources.AddFolder(dir / "missing"), 0);
  const Sprite ball = backend.resources.LoadSprite("ball01");
  const Sprite cell = backend.resources.LoadSprite("g01");
  EXPECT_FALSE(ball.Empty());
  EXPECT_FALSE(cell.Empty());
  EXPECT_NE(ball.id, cell.id);
  EXPECT_EQ(ball.name, "ball01");
  EXPECT_FLOAT_EQ(ball.size.x, 100);  // the assumed size
  EXPECT_TRUE(backend.resources.LoadSprite("notes").Empty());
  EXPECT_TRUE(backend.resources.LoadSprite("notes").Empty());
  EXPECT_EQ(backend.log.lines, (std::vector<std::string>{"resources: no sprite notes"}));
  std::filesystem::remove_all(dir);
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
  EXPECT_EQ(urls.opened.size(), 2u);
}

TEST(HeadlessServicesTest, TextMetricsCountCodePointsAndLines) {
  HeadlessTextMetrics metrics;
  const Vec2 size = metrics.Measure("ação\nab", 10);
  EXPECT_FLOAT_EQ(size.x, 4 * 0.6f * 10);
  EXPECT_FLOAT_EQ(size.y, 2 * 1.2f * 10);
}
