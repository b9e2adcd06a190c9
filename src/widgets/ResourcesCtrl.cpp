/*
 * Builds each resource name from a prefix and a running number and stores the loaded sprites by
 * index, the first number of a series landing at index 0.
 */
#include "widgets/ResourcesCtrl.h"

ResourcesCtrl::ResourcesCtrl(ResourceLoader& resourceLoader, LogSink& logSink)
    : resources(resourceLoader), log(logSink) {}

std::string ResourcesCtrl::ResourceName(std::string_view prefix, int number, bool twoDigits) {
  std::string name(prefix);
  // Pads single digits only: 1 gives "01", 10 stays "10".
  if (twoDigits && number >= 0 && number < 10) name += '0';
  name += std::to_string(number);
  return name;
}

template <std::size_t N>
void ResourcesCtrl::Fill(std::array<Sprite, N>& sprites, std::string_view prefix, int first,
                         bool twoDigits, bool reportMissing) {
  for (std::size_t k = 0; k < N; ++k) {
    // With first = 1, index 0 holds number 1; the line overlays start at 0, so their index equals
    // their number.
    sprites[k] = resources.LoadSprite(ResourceName(prefix, first + static_cast<int>(k), twoDigits));
    if (reportMissing && sprites[k].Empty()) log.Line("Fail load BOLIN");
  }
}

void ResourcesCtrl::LoadAll() {
  // Once per catalogue: a second start of the table must not load (or report) anything again.
  if (loaded) return;
  Fill(ballBig, "big", 1, true);
  Fill(ballColor, "ball", 1, true);
  Fill(cardCell, "g", 1, true);
  Fill(cellGood, "good", 1, false);
  Fill(bolin, "anim_", 1, true, true);
  Fill(linesP, "line_", 0, true);
  Fill(linesG, "li_", 0, true);
  Fill(scretch, "bola_esp", 1, true);
  Fill(extraPrice, "bola_extra", 1, false);
  // Set even when sprites came back empty, so a later call does not retry them.
  loaded = true;
}
