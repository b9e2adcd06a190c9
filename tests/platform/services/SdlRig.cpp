#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "ServiceRig.h"
#include "platform/sdl/OffscreenDesktop.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/CapturedLog.h"

namespace {

// The desktop backend with no display and no speakers: the offscreen video driver, the software
// renderer and the dummy sound driver, which plays into nothing at the real pace.
class SdlRig final : public ServiceRig {
 public:
  SdlRig(const std::filesystem::path& assets, std::string& why) {
    for (const auto& [name, value] : OffscreenDesktop::drivers) env.Set(name, value);
    backend = SdlBackend::Create(OffscreenDesktop::Config({1280, 720}, assets.string()), log, why);
  }
  bool Started() const { return backend != nullptr; }
  Backend Services() override { return backend->Services(); }
  const std::vector<std::string>& Lines() const override { return log.lines; }
  int Sounding() override { return Mix_Playing(-1); }

 private:
  ScopedEnv env;  // put back after the backend is gone
  CapturedLog log;
  std::unique_ptr<SdlBackend> backend;
};

INSTANTIATE_TEST_SUITE_P(Desktop, ServiceContract,
                         ::testing::Values(RigMaker{
                             "Desktop",
                             [](const std::filesystem::path& assets,
                                std::string& why) -> std::unique_ptr<ServiceRig> {
                               auto rig = std::make_unique<SdlRig>(assets, why);
                               if (!rig->Started()) return nullptr;
                               return rig;
                             }}),
                         RigName);

}  // namespace
