/*
 * Connects an Audio mix to SDL's audio callback, which runs on SDL's own thread. Both ways of
 * opening go through OpenQuietly, which hands its warning back instead of logging it; Open logs it
 * at once, while a background open leaves it for Poll or Close. The Audio must outlive the open
 * device, since the callback holds a bare pointer to it.
 */
#include "platform/window/AudioDevice.h"

#include <SDL.h>

#include <span>
#include <string>

#include "platform/Audio.h"
#include "platform/Log.h"

namespace redoubt {

namespace {

void FillBuffer(void* userdata, Uint8* stream, int length) {
  SDL_memset(stream, 0, static_cast<std::size_t>(length));
  auto* samples = reinterpret_cast<float*>(stream);
  // SDL gives the length in bytes: 1024 mono float samples arrive as 4096.
  static_cast<Audio*>(userdata)->Mix(std::span<float>(samples, static_cast<std::size_t>(length) / sizeof(float)));
}

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Audio& audio) {
  Close();
  std::string warning;
  const bool opened = OpenQuietly(audio, warning);
  if (!opened) Log::Warning(warning);
  return opened;
}

void AudioDevice::OpenInBackground(Audio& audio) {
  // Joins any earlier opener first, so the fields reset below are not shared with a running
  // thread.
  Close();
  openerDone = false;
  openerReported = false;
  openerWarning.clear();
  opener = std::thread([this, &audio] {
    OpenQuietly(audio, openerWarning);
    // SDL keeps its error text in storage of the thread; a thread SDL did not make frees it here.
    SDL_TLSCleanup();
    // Set last: this atomic store publishes the warning and device to the frame loop.
    openerDone = true;
  });
}

void AudioDevice::Poll() {
  if (openerReported || !openerDone) return;
  JoinOpener();
  openerReported = true;
  if (!openerWarning.empty()) Log::Warning(openerWarning);
}

bool AudioDevice::OpenQuietly(Audio& audio, std::string& warning) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warning = std::string("The game plays without sound: SDL cannot start its audio: ") + SDL_GetError();
    return false;
  }
  subsystemStarted = true;
  SDL_AudioSpec wanted{};
  wanted.freq = Audio::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = FillBuffer;
  wanted.userdata = &audio;
  // SDL converts to whatever the card takes; the mix stays mono float at the game's rate.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    warning = std::string("The game plays without sound: no audio device opens: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
    return false;
  }
  output = &audio;
  output->SetOpen(true);
  // SDL opens devices paused; the callback starts only here.
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void AudioDevice::JoinOpener() {
  if (opener.joinable()) opener.join();
}

void AudioDevice::Close() {
  JoinOpener();
  // Logs the warning of a background open that finished without a Poll.
  if (!openerReported && openerDone) {
    openerReported = true;
    if (!openerWarning.empty()) Log::Warning(openerWarning);
  }
  // Closing waits out a running callback, so no Mix call follows it.
  if (device != 0) SDL_CloseAudioDevice(device);
  device = 0;
  if (output != nullptr) output->SetOpen(false);
  output = nullptr;
  if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemStarted = false;
}

}  // namespace redoubt
