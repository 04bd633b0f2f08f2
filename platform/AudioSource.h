#pragma once
// A sound player on a scene object: plays its clip on the audio output and, once the sound has
// stopped, switches its object off so that whoever made it can use it again (one-shot players
// come and go with every shot; reusing their objects keeps steady play from allocating).
// Switching the object off also stops the sound.

#include <string>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace redoubt {

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  float spatialBlend = 1.0f;  // kept as authored; the battlefield has no listener to place sounds by
  std::string outputGroup;    // the channel as authored; everything goes to the one mix
  bool playOnAwake = false;

  // Starts the clip at volume × volumeFactor; the object still switches itself off on its next
  // update when the output is closed and nothing plays.
  void Play(float volume, float volumeFactor = 1.0f);
  void Stop();
  bool IsPlaying() const { return Audio::Current().IsPlaying(handle); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  AudioHandle handle;
  bool started = false;
};

}  // namespace redoubt
