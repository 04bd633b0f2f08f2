#pragma once
// The sound card: opens SDL's audio and feeds it the mix of an Audio output from SDL's audio
// thread. Without a device the game carries on silent.
//
// Opening a device can take a tenth of a second (drivers are loaded and asked for a card that
// may not be there), so the window opens it on a thread of its own beside its first frames:
// until the device is open the game is silent, as it is while its clips are still being made.

#include <atomic>
#include <string>
#include <thread>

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
  // Opens the device on a thread of its own and returns at once; what it found is logged by the
  // first Poll() after it is done.
  void OpenInBackground(Audio& output);
  // On the frame loop: once a background open has finished, logs its warning (if any), once.
  void Poll();
  // Waits for a background open, then closes the device.
  void Close();
  // False while a background open is still at work.
  bool IsOpen() const { return (openerReported || openerDone) && device != 0; }

 private:
  // Opens without logging; the reason it failed in warning.
  bool OpenQuietly(Audio& output, std::string& warning);
  void JoinOpener();

  unsigned device = 0;
  bool subsystemStarted = false;
  Audio* output = nullptr;
  std::thread opener;
  std::atomic<bool> openerDone{false};
  std::string openerWarning;  // written by the opener before openerDone, read after
  bool openerReported = true;
};

}  // namespace redoubt
