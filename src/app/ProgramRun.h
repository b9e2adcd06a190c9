#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "platform/core/Backend.h"
#include "screens/GameScene.h"

class App;
class LoggedPrefs;
class LogSink;
class Monkey;
class MonkeyChecks;
class PrefsStore;
class ProgramHost;
class ReplayPlayer;
class ReplayRecorder;
struct DesktopOptions;

// A run of the program that is recorded, played back, headless or played by the monkey. main()
// hands it each stage of its start, in this order, and it runs the frames after the start:
//   Prepare, Store, Wrap (before the App), Attach (after the scene), InstallSounds, Loop,
//   then main() settles the hand in play, then Finish.
// Without any of its options every stage leaves the program as it was and Loop is App::Run.
class ProgramRun {
 public:
  ProgramRun(RunOptions options, LogSink& log);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Headless() const { return options.headless; }

  // After the command line is read: a recording to replay is read, and its seed, options,
  // screen and language replace the program's; the --log-saves file is opened. Returns 0 to go
  // on, else the exit status (2), after one line on standard error.
  int Prepare(std::uint64_t& seed, bool& seedGiven, bool& simulator, bool& autoplay,
              DesktopOptions& desktop);
  // Whether the program's store should be left alone: a replay plays on its own.
  bool OwnStore() const;
  // The store to play on: a replay's own made from the recorded state (never the player's),
  // else store; with --log-saves, every save is told first.
  std::unique_ptr<PrefsStore> Store(std::unique_ptr<PrefsStore> store);
  // Before the App is made: the events, the wall clock and the screen as the run needs them.
  // A recording's first lines are written here, from store as it is before the game reads it.
  void Wrap(Backend& services, PrefsStore& store, std::uint64_t seed, bool autoplay,
            bool simulator);
  // Once the scene is built: the run follows its app and engine; --auto-extra is set.
  void Attach(App& app, const GameScene::Parts& scene);
  // The game's clips: the synthesised ones only while recording or replaying, since a WAV
  // file's length would change the waits; else those of soundsFolder where it has them.
  void InstallSounds(AudioPlayer& audio, const std::string& soundsFolder);
  // The frames after the start, until a quit event, the end of the replay or of the monkey's
  // steps, --frames, or SIGINT/SIGTERM when headless.
  // A frame's time is the recording's, the monkey's, 1/60 s when headless or counted by
  // --frames, else (a player in a window) the real time since the last frame.
  int Loop(App& app, ProgramHost& host);
  // After the hand in play is settled (every kind of run ends here): the recording is closed,
  // the replay compared a last time, --dump-state prints its line, the engine as saved. Returns
  // status, or 1 when the monkey, the replay, the recording or the saves' log failed.
  int Finish(int status);

 private:
  void DumpState() const;
  bool MonkeyStep(App& app, std::int64_t step);  // false: a check failed

  RunOptions options;
  LogSink& log;
  std::uint64_t seed = 0;
  std::unique_ptr<ReplayPlayer> player;
  std::unique_ptr<ReplayRecorder> recorder;
  std::unique_ptr<Monkey> monkey;
  std::unique_ptr<MonkeyChecks> checks;
  const LoggedPrefs* savesLog = nullptr;  // with --log-saves: the store, owned by main()
  std::unique_ptr<UrlOpener> pages;       // for a replay or the monkey: no page really opened
  GameScene::Parts scene;
  bool failed = false;
  std::int64_t residentAt1000 = 0;  // KiB, after the monkey's step 1000
};
