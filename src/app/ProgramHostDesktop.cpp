// The desktop backend behind ProgramHost.
#include "app/ProgramHost.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

class DesktopHost final : public ProgramHost {
 public:
  explicit DesktopHost(std::unique_ptr<SdlBackend> b) : backend(std::move(b)) {}
  Backend Services() override { return backend->Services(); }
  bool SoundDevice() const override { return backend->Audio().HasDevice(); }
  bool Capture(const std::string& pngPath) override {
    // The one asked for before has been presented by now.
    failed = failed || !CapturesWritten();
    backend->Draw().CaptureNextFrame(pngPath);
    pending = true;
    return true;
  }
  bool CapturesWritten() const override {
    return !failed && (!pending || backend->Draw().CaptureWritten());
  }
  void BeforeFrame(float) override {}  // the real clocks move by themselves

 private:
  std::unique_ptr<SdlBackend> backend;
  bool pending = false;  // a capture was asked for
  bool failed = false;   // one before the last was not written
};

}  // namespace

std::unique_ptr<ProgramHost> ProgramHost::Desktop(const HostConfig& config, LogSink& log,
                                                  std::string& error) {
  auto backend = SdlBackend::Create(config, log, error);
  if (!backend) return nullptr;
  return std::make_unique<DesktopHost>(std::move(backend));
}
