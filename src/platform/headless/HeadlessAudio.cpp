/*
 * Models playback as intervals on a time line: starting a clip appends a Play with its start and
 * end, and stopping one only moves its end back to now. Lengths come from registered samples or a
 * loaded file, and a play needs its clip's length there first. Only Advance moves now, so between
 * two calls of it no play runs out by itself.
 */
#include "platform/headless/HeadlessAudio.h"

#include <string>

#include "platform/sound/WavFile.h"

void HeadlessAudio::RegisterClip(std::string_view name, std::span<const std::int16_t> samples,
                                 int sampleRate) {
  if (name.empty() || sampleRate <= 0) return;
  // 22050 samples at 44100 a second give 0.5, so a play started at 2.0 ends at 2.5.
  const double length =
      sampleRate > 0 ? static_cast<double>(samples.size()) / static_cast<double>(sampleRate) : 0;
  lengths.insert_or_assign(std::string(name), length);
}

bool HeadlessAudio::LoadClipFile(std::string_view name, const std::string& path) {
  if (name.empty()) return false;
  const auto loaded = WavFile::LoadClip(path);
  if (!loaded.clip) {
    log.Line("audio: " + loaded.problem);
    return false;
  }
  lengths.insert_or_assign(std::string(name), static_cast<double>(loaded.clip->Seconds()));
  return true;
}

void HeadlessAudio::Advance(double seconds) {
  now += seconds;
  // A stopped play has its end at or before now, so it goes here too.
  if (!keepEnded) std::erase_if(plays, [this](const Play& p) { return p.end <= now; });
}

bool HeadlessAudio::HasClip(std::string_view name) const {
  return lengths.contains(name);
}

float HeadlessAudio::ClipLength(std::string_view name) const {
  const auto it = lengths.find(name);
  return it == lengths.end() ? 0.0f : static_cast<float>(it->second);
}

bool HeadlessAudio::Known(std::string_view name) {
  if (name.empty()) return false;
  if (lengths.contains(name)) return true;
  // The emplace succeeds only the first time, so a name asked for every frame logs one line.
  if (reportedMissing.emplace(name).second) log.Line("audio: no clip " + std::string(name));
  return false;
}

void HeadlessAudio::PlayOnce(std::string_view name) {
  if (!Known(name)) return;
  const double length = lengths.find(name)->second;
  plays.push_back({std::string(name), now, now + length, false});
}

void HeadlessAudio::PlayLoop(std::string_view name) {
  // The player has one looping clip: the new one replaces it.
  for (Play& p : plays)
    if (p.loop && p.end > now) p.end = now;
  // Checked after the cut above, so an unknown name still silences the running loop.
  if (!Known(name)) return;
  plays.push_back({std::string(name), now, forever, true});
}

void HeadlessAudio::Stop() {
  for (Play& p : plays)
    if (p.end > now) p.end = now;
}

void HeadlessAudio::StopClip(std::string_view name) {
  // A loop goes on sounding even when its name matches.
  for (Play& p : plays)
    if (!p.loop && p.clip == name && p.end > now) p.end = now;
}

std::size_t HeadlessAudio::PlayCount(std::string_view clip) const {
  std::size_t count = 0;
  for (const Play& p : plays) count += p.clip == clip ? 1 : 0;
  return count;
}

std::vector<std::string> HeadlessAudio::Sounding() const {
  std::vector<std::string> clips;
  // The end is exclusive: a play stopped at now is already silent.
  for (const Play& p : plays)
    if (p.start <= now && now < p.end) clips.push_back(p.clip);
  return clips;
}
