/*
 * Ties one sound handle to its object's active state: a new Play replaces the current sound, and
 * the first update after that sound ends deactivates the object, which resets the player.
 */
#include "platform/AudioSource.h"

#include "platform/SceneObject.h"

namespace redoubt {

void AudioSource::Play(float volume, float volumeFactor) {
  Audio::Current().Stop(handle);
  handle = Audio::Current().Play(clip, volume * volumeFactor, loop);
  started = true;
}

void AudioSource::Stop() {
  Audio::Current().Stop(handle);
  handle = {};
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play(1.0f);
}

void AudioSource::OnDisabled() {
  Stop();
  started = false;
}

void AudioSource::Update(float) {
  if (started && !IsPlaying()) {
    started = false;
    Object().SetActive(false);
  }
}

}  // namespace redoubt
