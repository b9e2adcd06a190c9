// The desktop program's frame loops and start-up: a quit event (SIGINT, SIGTERM, the window
// closed) ends a run within the frame, a screenshot that cannot be written is an error, memory
// stays flat frame after frame, and a missing display is told in one line that says what failed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "platform/core/App.h"
#include "platform/sdl/DisplayProbe.h"
#include "platform/sdl/OffscreenDesktop.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlSprites.h"
#include "platform/services/CapturedLog.h"

namespace {

// The demo scene on the desktop backend in the offscreen video driver, the renderer left for the
// backend to choose, as a screenshot run has it.
class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, value] : OffscreenDesktop::drivers) env.Set(name, value);
    HostConfig config = OffscreenDesktop::Config({320, 180}, BC_SOURCE_ASSETS);
    config.software = false;
    std::string error;
    backend = SdlBackend::Create(config, log, error);
    if (!backend) GTEST_SKIP() << "SDL cannot start even the offscreen video driver: " << error;
    app = std::make_unique<App>(backend->Services());
    DemoScene::Build(app->Root(), backend->Sprites());
  }

  ScopedEnv env;  // put back after the backend is gone
  TempFolder folder;
  CapturedLog log;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<App> app;
};

TEST_F(FrameLoopTest, AScreenshotThatCannotBeWrittenIsAnErrorInOneLine) {
  struct Case {
    std::string path;
    const char* reason;
  };
  std::vector<Case> cases{{(folder / "missing" / "shot.png").string(), "no such folder"},
                          {folder.Path().string(), "it is a folder"}};
  if (std::filesystem::exists("/dev/full")) cases.push_back({"/dev/full", "No space left"});
  for (const Case& c : cases) {
    log.lines.clear();
    EXPECT_EQ(backend->RunScreenshot(*app, c.path, 2), 1) << c.path;
    ASSERT_EQ(log.lines.size(), 1u) << c.path;
    EXPECT_EQ(log.lines[0].rfind("screenshot: cannot write " + c.path + ": ", 0), 0u)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
  }
  log.lines.clear();
  const std::string good = (folder / "shot.png").string();
  EXPECT_EQ(backend->RunScreenshot(*app, good, 2), 0);
  EXPECT_EQ(log.lines, std::vector<std::string>{"screenshot: wrote " + good});
  EXPECT_GT(std::filesystem::file_size(good), 1000u);
}

// SDL turns SIGINT and SIGTERM into a quit event; the run that reads it stops in that frame.
TEST_F(FrameLoopTest, ASignalEndsARunWithinTheFrame) {
  const std::string path = (folder / "shot.png").string();
  for (const int signal : {SIGINT, SIGTERM}) {
    App run(backend->Services());
    std::raise(signal);
    log.lines.clear();
    EXPECT_EQ(backend->RunScreenshot(run, path, 1'000'000), 1);
    EXPECT_EQ(run.FrameCount(), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("screenshot: stopped by a quit event after 1 of 1000000", 0), 0u)
        << log.lines[0];
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  App run(backend->Services());
  EXPECT_EQ(backend->RunFrames(run, 3), 3);
  std::raise(SIGTERM);
  EXPECT_EQ(backend->RunFrames(run, 1'000'000), 1);
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// GL on the offscreen driver keeps every frame queued (about a frame's worth of memory per
// present); the backend draws there in software, whose memory stays flat.
TEST_F(FrameLoopTest, MemoryStaysFlatFrameAfterFrame) {
  EXPECT_TRUE(backend->Software());
  for (int i = 0; i < 100; ++i) app->Frame(1.0f / 60);
  const long before = ResidentKilobytes();
  for (int i = 0; i < 2000; ++i) app->Frame(1.0f / 60);
  EXPECT_LT(ResidentKilobytes() - before, 4096) << "kilobytes gained over 2000 frames";
}

// Standard error as a string while it lives.
class CapturedStderr {
 public:
  CapturedStderr() {
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    file = std::tmpfile();
    dup2(fileno(file), STDERR_FILENO);
  }
  ~CapturedStderr() { std::fclose(file); }
  std::string Release() {
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  int saved = -1;
  std::FILE* file = nullptr;
};

// A display number no server answers on here.
std::string DeadDisplay() {
  for (int n = 987;; ++n) {
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
      return ":" + std::to_string(n);
  }
}

// No display at all, or one that is set but not there: one line that says which, and nothing
// else on standard error (the wayland library has its own say otherwise). A screenshot run draws
// offscreen instead, saying why.
TEST(SdlBackendStart, AMissingDisplayIsToldInOneLineThatSaysWhatFailed) {
  const std::string dead = DeadDisplay();
  struct Case {
    const char* display;  // null: unset
    bool screenshot;
    std::string told;
  };
  const Case cases[] = {
      {nullptr, false, "display: no display is set (neither DISPLAY nor WAYLAND_DISPLAY)"},
      {dead.c_str(), false, "display: cannot reach the X server of DISPLAY=" + dead},
      {dead.c_str(), true, "display: cannot reach the X server of DISPLAY=" + dead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.display ? c.display : "no display") +
                 (c.screenshot ? ", screenshot" : ""));
    ScopedEnv env;
    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("SDL_AUDIODRIVER", "dummy");
    env.Set("DISPLAY", c.display);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("XDG_RUNTIME_DIR", nullptr);
    CapturedLog log;
    std::string error;
    HostConfig config;
    config.hidden = true;
    config.offscreenWithoutDisplay = c.screenshot;
    CapturedStderr stderrText;
    auto backend = SdlBackend::Create(config, log, error);
    EXPECT_EQ(stderrText.Release(), "");
    if (c.screenshot) {
      ASSERT_NE(backend, nullptr) << error;
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].rfind(c.told, 0), 0u) << log.lines[0];
      EXPECT_NE(log.lines[0].find("drawing offscreen"), std::string::npos) << log.lines[0];
    } else {
      if (backend) GTEST_SKIP() << "a display driver works here without a display";
      EXPECT_EQ(error.rfind(c.told, 0), 0u) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos);
      EXPECT_NE(error.find("--screenshot"), std::string::npos) << error;
    }
  }
}

TEST(DisplayProbe, SaysWhichDisplayIsSetAndWhatKeepsItFromUse) {
  TempFolder sockets;
  // A listening socket for server 5: reachable, so only access can have failed.
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string listening = (sockets / "X5").string();
  std::strncpy(address.sun_path, listening.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(server, 1), 0);
  const std::string dir = sockets.Path().string();

  struct Case {
    std::map<std::string, std::string> env;
    std::string told;
  };
  const Case cases[] = {
      {{}, "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)"},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
       "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)"},
      {{{"DISPLAY", ":99"}},
       "cannot reach the X server of DISPLAY=:99 (" + dir + "/X99: No such file or directory)"},
      {{{"DISPLAY", "unix:99.0"}},
       "cannot reach the X server of DISPLAY=unix:99.0 (" + dir +
           "/X99: No such file or directory)"},
      {{{"DISPLAY", ":5"}},
       "the X server of DISPLAY=:5 does not let us in (see xhost and XAUTHORITY)"},
      {{{"DISPLAY", "far.example.org:0"}},
       "cannot open the X display of DISPLAY=far.example.org:0"},
      {{{"DISPLAY", "nonsense"}}, "DISPLAY=nonsense does not name an X display"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}},
       "cannot find the wayland compositor of WAYLAND_DISPLAY=wayland-0 (XDG_RUNTIME_DIR is not "
       "set)"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", dir}},
       "cannot reach the wayland compositor of WAYLAND_DISPLAY=wayland-0 (" + dir +
           "/wayland-0: No such file or directory)"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":5"}, {"XDG_RUNTIME_DIR", dir}},
       "cannot reach the wayland compositor of WAYLAND_DISPLAY=wayland-0 (" + dir +
           "/wayland-0: No such file or directory); the X server of DISPLAY=:5 does not let us "
           "in (see xhost and XAUTHORITY)"},
  };
  for (const Case& c : cases) {
    const auto getenv = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DisplayProbe::WhyNone(getenv, dir), c.told);
  }
  close(server);
}

}  // namespace
