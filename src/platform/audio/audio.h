#pragma once
// Audio sources and the global listener pause. The backend plays clips; the headless one
// only records what was asked to play, for tests.
#include <cstdint>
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
    // A playing source's volume or pitch changed.
    virtual void update(const AudioSource& source) = 0;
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
    // Every play since the engine started, kept or not.
    std::uint64_t playCount() const { return playCount_; }
    // Starts a new window of plays (tests and scenarios), as the log's mark does for lines.
    void mark() { markCount_ = playCount_; }
    // Whether `clip` started playing since the last mark (among the kept plays).
    bool playedSinceMark(const std::string& clip) const;

    // Engine use.
    void onPlay(const AudioSource& source, double now);
    void onStop(const AudioSource& source);
    void onUpdate(const AudioSource& source);

private:
    bool paused_ = false;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, double> lengths_;
    std::deque<PlayedClip> played_;
    std::uint64_t playCount_ = 0;
    std::uint64_t markCount_ = 0;
};

class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void describe(ComponentType& type);

    std::string clip;
    float volume = 1.f;
    // Playback speed: 2 plays an octave higher in half the time.
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    // Under the player's music volume rather than the effects volume (machine loops are
    // effects, though they loop).
    bool music = false;

    void play();
    void stop();
    bool isPlaying() const;
    // Change a playing voice at once; set the fields directly before a play.
    void setVolume(float v);
    void setPitch(float p);

    void Awake();
    void OnDisable();

private:
    bool playing_ = false;
    double startedAt_ = 0.0;
    float playedPitch_ = 1.f;
};

}  // namespace tl
