/*
 * Hands sound clips to the page's BcHost object and asks it to play or stop them by name. Both
 * ways of loading send the samples through BcRegisterClip and then note the clip's length in
 * seconds, and that map alone decides which names count as known. A clip must therefore be
 * registered before PlayOnce or PlayLoop can start it. Names cross to JavaScript as pointer and
 * length, because a string_view need not end in a null.
 */
#include "platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "platform/sound/WavFile.h"

// clang-format off
EM_JS(void, BcRegisterClip, (const char* name, int nameLength, const std::int16_t* samples,
                             int count, int channels, int rate), {
  BcHost.registerClip(UTF8ToString(name, nameLength),
                      HEAP16.subarray(samples >> 1, (samples >> 1) + count), channels, rate);
});
EM_JS(void, BcPlayClip, (const char* name, int nameLength, int loop), {
  BcHost.playClip(UTF8ToString(name, nameLength), loop !== 0);
});
EM_JS(void, BcStopClips, (), { BcHost.stopClips(); });
EM_JS(void, BcStopClip, (const char* name, int nameLength), {
  BcHost.stopClip(UTF8ToString(name, nameLength));
});
// clang-format on

void WebAudio::RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                            int sampleRate) {
  // A rate of zero would divide by zero in the length below.
  if (name.empty() || sampleRate <= 0) return;
  BcRegisterClip(name.data(), static_cast<int>(name.size()), samples.data(),
                 static_cast<int>(samples.size()), 1, sampleRate);
  // 22050 samples at 44100 Hz are kept as 0.5 seconds; registering a name again replaces its
  // length.
  seconds.insert_or_assign(std::string(name),
                           static_cast<float>(samples.size()) / static_cast<float>(sampleRate));
}

bool WebAudio::LoadClipFile(std::string_view name, const std::string& path) {
  if (name.empty()) return false;
  const auto loaded = WavFile::LoadClip(path);
  // A failed load leaves an earlier clip of this name, and its length, as they were.
  if (!loaded.clip) {
    log.Line("audio: " + loaded.problem);
    return false;
  }
  const auto& pcm = loaded.clip;
  BcRegisterClip(name.data(), static_cast<int>(name.size()), pcm->samples.data(),
                 static_cast<int>(pcm->samples.size()), pcm->channels, pcm->sampleRate);
  seconds.insert_or_assign(std::string(name), pcm->Seconds());
  return true;
}

bool WebAudio::HasClip(std::string_view name) const {
  return !name.empty() && seconds.contains(std::string(name));
}

bool WebAudio::Playable(std::string_view name) {
  if (HasClip(name)) return true;
  // emplace reports true only for a name not yet in the set, so a missing sound asked for again
  // and again logs one line.
  if (!name.empty() && reportedMissing.emplace(name).second)
    log.Line("audio: no clip " + std::string(name));
  return false;
}

void WebAudio::PlayOnce(std::string_view name) {
  if (Playable(name)) BcPlayClip(name.data(), static_cast<int>(name.size()), 0);
}

void WebAudio::PlayLoop(std::string_view name) {
  // The new loop replaces the old one, even when there is nothing to play in its place.
  if (Playable(name))
    BcPlayClip(name.data(), static_cast<int>(name.size()), 1);
  else
    BcPlayClip("", 0, 1);
}

void WebAudio::Stop() {
  BcStopClips();
}

void WebAudio::StopClip(std::string_view name) {
  if (!name.empty()) BcStopClip(name.data(), static_cast<int>(name.size()));
}

float WebAudio::ClipLength(std::string_view name) const {
  auto it = seconds.find(std::string(name));
  // An unknown name gives 0, as does a clip registered without samples; HasClip tells the two
  // apart.
  return it == seconds.end() ? 0.0f : it->second;
}
