#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

// One backend set up for a service contract test: the services, the log lines they wrote, and
// how many sounds are playing (one-shots and the loop), as the backend itself counts them.
class ServiceRig {
 public:
  virtual ~ServiceRig() = default;
  virtual Backend Services() = 0;
  virtual const std::vector<std::string>& Lines() const = 0;
  virtual int Sounding() = 0;
};

// Makes a rig with its sprites in assetsFolder/sprites; null, with the reason, when the backend
// cannot start on this machine.
struct RigMaker {
  const char* name;
  std::function<std::unique_ptr<ServiceRig>(const std::filesystem::path& assetsFolder,
                                            std::string& why)>
      make;
};

inline void PrintTo(const RigMaker& maker, std::ostream* out) {
  *out << maker.name;
}

// Every contract test runs once per backend built: the headless one always, the desktop one
// where the game is built.
class ServiceContract : public ::testing::TestWithParam<RigMaker> {};

inline std::string RigName(const ::testing::TestParamInfo<RigMaker>& info) {
  return info.param.name;
}
