// The sprite catalogue: resource names, loading once, the missing-animal line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/HeadlessResources.h"
#include "platform/services/CapturedLog.h"
#include "widgets/ResourcesCtrl.h"

namespace {

// Answers every name with a sprite of that name and keeps the order of the requests.
class EveryName final : public ResourceLoader {
 public:
  // The name is stored before the sprite is built, so the first request gets id 1, not 0.
  Sprite LoadSprite(std::string_view name) override {
    asked.emplace_back(name);
    return Sprite{static_cast<std::int32_t>(asked.size()), std::string(name), {64, 64}};
  }
  std::vector<std::string> asked;
};

// Counts only lines equal to the whole text, so anything else in the log does not disturb the
// tests.
long BolinLines(const CapturedLog& log) {
  return std::count(log.lines.begin(), log.lines.end(), "Fail load BOLIN");
}

}  // namespace

TEST(ResourcesCtrl, NamesEveryPictureByItsPrefixAndNumber) {
  EveryName loader;
  CapturedLog log;
  ResourcesCtrl resources(loader, log);
  EXPECT_FALSE(resources.loaded);
  EXPECT_TRUE(loader.asked.empty()) << "construction loads nothing";
  resources.LoadAll();

  struct Case {
    // A reference, so each check reads the catalogue's own entry rather than a copy.
    const Sprite& sprite;
    const char* name;
  };
  // The first and last entry of each array pin down both its numbering and its length. Index 0 is
  // number 1 except for the two line sets, which start at 00; the array lengths add up as 9 + 9 +
  // 4 + 2 + 10 + 19 + 19 + 7 + 2 = 81.
  const Case cases[] = {
      {resources.ballBig[0], "big01"},          {resources.ballBig[8], "big09"},
      {resources.ballColor[0], "ball01"},       {resources.ballColor[8], "ball09"},
      {resources.cardCell[0], "g01"},           {resources.cardCell[3], "g04"},
      {resources.cellGood[0], "good1"},         {resources.cellGood[1], "good2"},
      {resources.bolin[0], "anim_01"},          {resources.bolin[9], "anim_10"},
      {resources.linesP[0], "line_00"},         {resources.linesP[18], "line_18"},
      {resources.linesG[0], "li_00"},           {resources.linesG[18], "li_18"},
      {resources.scretch[0], "bola_esp01"},     {resources.scretch[6], "bola_esp07"},
      {resources.extraPrice[0], "bola_extra1"}, {resources.extraPrice[1], "bola_extra2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.sprite.name, c.name);

  // 81 different names, the big balls first and the extra-ball badges last.
  EXPECT_EQ(loader.asked.size(), 81u);
  // The set drops repeats, so a name asked for twice would make it smaller than the list.
  EXPECT_EQ(std::set<std::string>(loader.asked.begin(), loader.asked.end()).size(), 81u);
  EXPECT_EQ(loader.asked.front(), "big01");
  EXPECT_EQ(loader.asked.back(), "bola_extra2");
  EXPECT_EQ(BolinLines(log), 0);
  EXPECT_TRUE(resources.loaded);
}

TEST(ResourcesCtrl, WithNoPicturesLoadsBlankOnceAndReportsEachMissingAnimalFrame) {
  CapturedLog log;
  HeadlessResources loader(log);
  ResourcesCtrl resources(loader, log);
  resources.LoadAll();
  EXPECT_TRUE(resources.loaded);
  // One line for each of the ten frames anim_01 to anim_10; the other blank pictures add none of
  // these.
  EXPECT_EQ(BolinLines(log), 10);
  EXPECT_TRUE(resources.bolin[9].Empty());
  EXPECT_TRUE(resources.extraPrice[1].Empty());

  // The pictures turn up later: a second call neither loads them nor reports again.
  loader.Add("anim_01");
  loader.Add("ball01");
  // Taken after the two Adds, so only what the second LoadAll logs can change the count.
  const auto linesBefore = log.lines.size();
  resources.LoadAll();
  EXPECT_EQ(log.lines.size(), linesBefore);
  EXPECT_TRUE(resources.bolin[0].Empty());
  EXPECT_TRUE(resources.ballColor[0].Empty());
}

TEST(ResourcesCtrl, AMissingAnimalFrameIsReportedAndLoadingCarriesOn) {
  CapturedLog log;
  HeadlessResources loader(log);
  // Leaves out a frame in the middle and the last one. The many other names missing here, such as
  // ball01, must not add to the count of 2.
  for (const char* name : {"anim_01", "anim_02", "anim_04", "anim_05", "anim_06", "anim_07",
                           "anim_08", "anim_09", "bola_esp01"})
    loader.Add(name);
  ResourcesCtrl resources(loader, log);
  resources.LoadAll();
  EXPECT_EQ(BolinLines(log), 2);  // anim_03 and anim_10
  EXPECT_TRUE(resources.bolin[2].Empty());
  // A missing frame keeps its blank slot: anim_04 stays at index 3 and does not move down into the
  // gap at index 2.
  EXPECT_EQ(resources.bolin[3].name, "anim_04");
  EXPECT_EQ(resources.scretch[0].name, "bola_esp01");
}
