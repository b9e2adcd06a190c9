#pragma once

#include <array>
#include <memory>

#include "engine/Slot.h"
#include "platform/core/Backend.h"
#include "platform/core/PixelSize.h"
#include "platform/services/MemoryPrefs.h"
#include "platform/services/NullLog.h"
#include "platform/services/PcgRandom.h"
#include "platform/services/SystemClock.h"
#include "widgets/BingoTrack.h"
#include "widgets/ResourcesCtrl.h"

class Node;

// Every widget of the table in each of its states, side by side on one canvas of 3840 x 2160
// layout units (twice the table), scaled to fit the screen: the cards at each bet colour and in
// every state of their cells, the balls of every band at rest on their tracks, the big display
// in its three states and under each scratch frame, the mini table at bet 1 and 10, the five
// animals in both frames, the cell pictures on their own.
//
// Build puts each widget in its state; the widgets' own timers then stand still on frames of
// zero seconds, so any later frame shows the same picture.
class GalleryScene {
 public:
  static constexpr float canvasWidth = 3840;
  static constexpr float canvasHeight = 2160;

  explicit GalleryScene(const Backend& services);
  GalleryScene(const GalleryScene&) = delete;
  GalleryScene& operator=(const GalleryScene&) = delete;

  void Build(Node& root, PixelSize screen);

 private:
  void BuildCards(Node& canvas);
  void BuildBalls(Node& canvas);
  void BuildDisplays(Node& canvas);
  void BuildMiniTables(Node& canvas);
  void BuildAnimals(Node& canvas);
  void BuildCellPictures(Node& canvas);

  ResourceLoader& sprites;
  ResourcesCtrl catalogue;
  // The mini tables read their bet from an engine; these two are never played.
  PcgRandom random{7};
  SystemClock clock;
  MemoryPrefs prefs;
  NullLog quiet;
  std::array<std::unique_ptr<Slot>, 2> slots;
  std::array<BingoTrack, 4> tracks;
};
