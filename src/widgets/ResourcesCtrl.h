#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/LogSink.h"
#include "platform/core/Backend.h"
#include "platform/core/Sprite.h"

// The table's catalogue of pictures: nine fixed arrays filled once by resource name, then read by
// index by every widget. A resource name is a prefix and a number, no folder, no extension.
class ResourcesCtrl {
 public:
  ResourcesCtrl(ResourceLoader& resources, LogSink& log);
  ResourcesCtrl(const ResourcesCtrl&) = delete;
  ResourcesCtrl& operator=(const ResourcesCtrl&) = delete;

  std::array<Sprite, 4> cardCell;    // "g01".."g04": plain, marked, paying, lit good cell
  std::array<Sprite, 9> ballColor;   // "ball01".."ball09": small ball body by band (n - 1) / 10
  std::array<Sprite, 9> ballBig;     // "big01".."big09": big ball body by band (n - 1) / 9
  std::array<Sprite, 2> cellGood;    // "good1", "good2": the two frames of the good-cell overlay
  std::array<Sprite, 10> bolin;      // "anim_01".."anim_10": animal c at 2c, its other frame 2c+1
  std::array<Sprite, 19> linesP;     // "line_00".."line_18": line overlay of line-mask bit k
  std::array<Sprite, 19> linesG;     // "li_00".."li_18": good-line overlay of good-line bit k
  std::array<Sprite, 7> scretch;     // "bola_esp01".."bola_esp07": scratch cover, frame k
  std::array<Sprite, 2> extraPrice;  // "bola_extra1", "bola_extra2": free, paid extra ball
  bool loaded = false;               // true once LoadAll has run

  // Loads all 81 pictures, once per catalogue; a missing animal frame logs "Fail load BOLIN".
  void LoadAll();

  // prefix + number, the number in two digits ("00" format) or plain decimal.
  static std::string ResourceName(std::string_view prefix, int number, bool twoDigits);

 private:
  template <std::size_t N>
  void Fill(std::array<Sprite, N>& sprites, std::string_view prefix, int first, bool twoDigits,
            bool reportMissing = false);

  ResourceLoader& resources;
  LogSink& log;
};
