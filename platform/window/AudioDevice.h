#pragma once
// The sound card: opens SDL's audio and feeds it the mix of an Audio output from SDL's audio
// thread. Without a device the game carries on silent.

namespace redoubt {

class Audio;

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts pulling from output; false, with the reason logged, when no device opens.
  bool Open(Audio& output);
  void Close();
  bool IsOpen() const { return device != 0; }

 private:
  unsigned device = 0;
  bool subsystemStarted = false;
  Audio* output = nullptr;
};

}  // namespace redoubt
