/*
 * Runs the shared service contract against the headless backend: the suite instantiation gives the
 * tests a maker, and each rig it builds owns one backend whose log and audio player answer the
 * tests' questions.
 */
#include <gtest/gtest.h>

#include "ServiceRig.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class HeadlessRig final : public ServiceRig {
 public:
  explicit HeadlessRig(const std::filesystem::path& assets) {
    backend.resources.SetFolder(assets / "sprites");
  }
  Backend Services() override { return backend.Services(); }
  const std::vector<std::string>& Lines() const override { return backend.log.lines; }
  int Sounding() override { return static_cast<int>(backend.audio.Sounding().size()); }

 private:
  HeadlessBackend backend;
};

INSTANTIATE_TEST_SUITE_P(Headless, ServiceContract,
                         ::testing::Values(RigMaker{
                             "Headless",
                             [](const std::filesystem::path& assets,
                                std::string&) -> std::unique_ptr<ServiceRig> {
                               // Writes no reason and returns no null, so the tests' skip branch
                               // is not taken here.
                               return std::make_unique<HeadlessRig>(assets);
                             }}),
                         RigName);

}  // namespace
