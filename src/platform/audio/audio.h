#pragma once
// Audio sources and the global listener pause. The backend plays clips; the headless one
// only records what was asked to play, for tests.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"

namespace tl {

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    virtual void setPaused(bool paused) = 0;
};

struct PlayedClip {
    std::string clip;
    std::string object;
    double time;  // unscaled time when it started
};

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();

    // The global listener pause: holds every source.
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    void setBackend(std::unique_ptr<AudioBackend> backend);
    // How long a clip lasts, for isPlaying (the desktop backend fills this from the files).
    void setClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
    double clipLength(const std::string& clip) const;

    // The most recent plays, oldest first (at most kPlayedKept of them).
    const std::deque<PlayedClip>& played() const { return played_; }
    static constexpr std::size_t kPlayedKept = 256;

    // Engine use.
    void onPlay(const AudioSource& source, double now);
    void onStop(const AudioSource& source);

private:
    bool paused_ = false;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, double> lengths_;
    std::deque<PlayedClip> played_;
};

class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void describe(ComponentType& type);

    std::string clip;
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;

    void Awake();
    void OnDisable();

private:
    bool playing_ = false;
    double startedAt_ = 0.0;
};

}  // namespace tl
