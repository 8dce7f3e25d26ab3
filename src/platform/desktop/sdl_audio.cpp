/*
 * Converts WAV files to stereo floats at the device's rate and feeds them through a mixer to SDL's
 * audio callback. The clip map is filled while opening and only read afterwards, so it needs no
 * lock; the mixer is used by both the callers and the sound thread, so calls into it are made
 * under the device lock. SDL opens a device paused, so nothing is heard until setPaused(false) is
 * called.
 */
#include "platform/desktop/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/app/log.h"
#include "platform/scene/game_object.h"

namespace tl {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(const std::filesystem::path& soundsDir,
                                                       AudioSystem& system, Log& log,
                                                       std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(log));
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::fill;
    // The callback keeps this raw pointer. It stays valid after the return because moving a
    // unique_ptr does not move the object it owns.
    want.userdata = backend.get();
    // Only the frequency may differ from the request; SDL hides any other difference, so fill can
    // rely on stereo floats. Clips are converted to the rate in `have`, not the one in `want`.
    backend->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!backend->device_) {
        error = std::string("no sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->rate_ = have.freq;

    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(soundsDir, ec))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    if (ec) log.warn("sound: cannot read " + soundsDir.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto clip = std::make_unique<AudioClip>();
        std::string why;
        if (!backend->loadClip(file, have, *clip, why)) {
            log.warn("sound: skipping " + file.string() + ": " + why);
            continue;
        }
        std::string name = file.stem().string();
        // Length in seconds at the device's rate: 88200 frames at 44100 Hz last 2 s.
        system.setClipLength(name, static_cast<double>(clip->frames()) / have.freq);
        backend->clips_[name] = std::move(clip);
    }
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for the sound thread, so no voice reads a clip after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::loadClip(const std::filesystem::path& file, const SDL_AudioSpec& device,
                               AudioClip& clip, std::string& error) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &length)) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, device.freq) <
        0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result, not
    // just for the input.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    // len_cvt is the converted size in bytes: one second of 16-bit mono at 44100 Hz, 88200 bytes,
    // becomes 352800 bytes or 88200 floats on a 44100 Hz device.
    clip.samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    std::memcpy(clip.samples.data(), buffer.data(), clip.samples.size() * sizeof(float));
    if (clip.frames() == 0) {
        error = "no samples";
        return false;
    }
    return true;
}

// Runs on SDL's sound thread, which already holds the device lock, so it takes none itself. A
// frame is two floats, 8 bytes: 8192 bytes ask for 1024 frames.
void SdlAudioBackend::fill(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->mixer_.mix(reinterpret_cast<float*>(stream),
                        static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

void SdlAudioBackend::play(const AudioSource& source) {
    auto it = clips_.find(source.clip);
    if (it == clips_.end()) {
        // insert tells whether the name is new, so a missing clip is warned about once however
        // often it is played.
        if (reportedMissing_.insert(source.clip).second)
            log_.warn("sound: no clip \"" + source.clip + "\" (played by " +
                      source.gameObject().name() + ")");
        return;
    }
    SDL_LockAudioDevice(device_);
    // The source's address is the voice's key, and stop and update must pass the same object to
    // reach it.
    mixer_.play(&source, *it->second, source.volume, source.loop, source.pitch, source.music);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::stop(const AudioSource& source) {
    SDL_LockAudioDevice(device_);
    mixer_.stop(&source);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::update(const AudioSource& source) {
    SDL_LockAudioDevice(device_);
    mixer_.set(&source, source.volume, source.pitch);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::setVolumes(float music, float effects) {
    SDL_LockAudioDevice(device_);
    mixer_.setGroupVolumes(music, effects);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::setPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace tl
