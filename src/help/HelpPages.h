#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

class AudioCtrl;
class Button;
class Node;
class Text;

// The help screen's pages, one shown at a time, turned with the previous and next buttons (or
// the arrow keys); the page indicator reads "3 / 8".
class HelpPages final : public Behaviour {
 public:
  AudioCtrl* audioCtrl = nullptr;
  std::vector<Node*> pages;
  Button* previous = nullptr;
  Button* next = nullptr;
  Text* indicator = nullptr;

  void ShowPage(std::int32_t index);  // clamped to the pages there are
  void OnClickPage(bool forward);     // a click, then the page before or after
  std::int32_t Page() const { return page; }

  void Start() override { ShowPage(page); }
  std::unique_ptr<Component> Copy() const override { return nullptr; }

 private:
  std::int32_t page = 0;
};
