/*
 * The wanted loop is noted even while muted, so unmuting starts the clip asked for last, unless
 * Stop has cleared it since.
 */
#include "screens/MuteSwitch.h"

void MuteSwitch::SetMuted(bool on) {
  if (on == muted) return;
  muted = on;
  if (muted)
    player.Stop();
  else if (!loop.empty())
    player.PlayLoop(loop);
}

void MuteSwitch::PlayOnce(std::string_view name) {
  if (!Heard() && onSilenced) onSilenced(name);
  if (!muted) player.PlayOnce(name);
}

void MuteSwitch::PlayLoop(std::string_view name) {
  loop = name;
  if (!muted) player.PlayLoop(name);
}

void MuteSwitch::Stop() {
  loop.clear();
  player.Stop();
}
