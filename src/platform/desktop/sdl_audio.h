#pragma once
// Sound through SDL2: audio sources play the clips of a folder of WAV files (NAME.wav is
// the clip NAME), and the global listener pause holds every voice where it is.
#include <SDL2/SDL_audio.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/audio.h"
#include "platform/desktop/audio_mixer.h"

namespace tl {

class Log;

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default sound device and loads every clip of `soundsDir`, telling `system`
    // how long each lasts. nullptr and `error` when there is no sound device; clips that do
    // not load are skipped with a warning.
    static std::unique_ptr<SdlAudioBackend> open(const std::filesystem::path& soundsDir,
                                                 AudioSystem& system, Log& log, std::string& error);
    ~SdlAudioBackend() override;

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void update(const AudioSource& source) override;
    void setPaused(bool paused) override;
    // Music (sources marked music) and effects volumes, 0..1; mute is both at 0.
    void setVolumes(float music, float effects);

    std::size_t clipCount() const { return clips_.size(); }
    // Whether the sound device is held (the listener pause).
    bool devicePaused() const { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED; }

private:
    SdlAudioBackend(Log& log) : log_(log) {}
    static void fill(void* self, Uint8* stream, int bytes);
    bool loadClip(const std::filesystem::path& file, const SDL_AudioSpec& device, AudioClip& clip,
                  std::string& error);

    Log& log_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    AudioMixer mixer_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace tl
