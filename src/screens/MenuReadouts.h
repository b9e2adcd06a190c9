#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

class GameCtrl;
class Text;

// The menu's credit and jackpot, read from the engine every frame the menu is open, so they
// show the saved state at start-up and whatever the table, a free top-up or a video changed.
class MenuReadouts final : public Behaviour {
 public:
  GameCtrl* gameCtrl = nullptr;
  Text* credit = nullptr;
  Text* jackpot = nullptr;

  // The jackpot counter as the table's readout writes it: 4,000.00 in English, 4,000,00 with the
  // decimal comma of Portuguese and Spanish.
  static std::string JackpotText(std::uint32_t jackpot1, std::int32_t language);

  void Start() override { Refresh(); }
  void Update(float /*dt*/) override { Refresh(); }
  std::unique_ptr<Component> Copy() const override { return nullptr; }

 private:
  void Refresh();
};
