/*
 * Forwards each play operation to audioSource and does nothing while that pointer is null, so
 * callers need no check of their own. PlayLoop is the one that passes an empty clip on to the
 * player.
 */
#include "sound/AudioCtrl.h"

#include "platform/core/Backend.h"

void AudioCtrl::PlayClip(const Clip& clip) {
  if (clip.empty() || !audioSource) return;
  audioSource->PlayOnce(clip);
}

void AudioCtrl::PlayButton(const Clip& clip) {
  PlayClip(clip.empty() ? sndMenuButton : clip);
}

void AudioCtrl::PlayLoop(const Clip& clip) {
  if (audioSource) audioSource->PlayLoop(clip);
}

void AudioCtrl::StopClip(const Clip& clip) {
  if (audioSource && !clip.empty()) audioSource->StopClip(clip);
}

void AudioCtrl::Stop() {
  if (audioSource) audioSource->Stop();
}

float AudioCtrl::ClipLength(const Clip& clip) const {
  if (clip.empty() || !audioSource) return 0.0f;
  return audioSource->ClipLength(clip);
}
