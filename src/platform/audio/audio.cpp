/*
 * Sources keep their own playing state and start time, and report plays, stops and live changes to
 * the audio system, which records the plays and passes all of these to the backend if there is
 * one. Whether a source is still playing is worked out from the unscaled clock and the clip's
 * length, never asked of the backend, so it works without one.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"

namespace tl {

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    if (backend_) backend_->setPaused(paused);
}

// A new backend is told the current pause state at once, since it may have been set earlier.
// Sources already playing are not replayed to it.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (backend_) backend_->setPaused(paused_);
}

// A clip with no known length counts as one second.
double AudioSystem::clipLength(const std::string& clip) const {
    auto it = lengths_.find(clip);
    return it == lengths_.end() ? 1.0 : it->second;
}

bool AudioSystem::playedSinceMark(const std::string& clip) const {
    // The newest plays are at the back, so the window is counted from there. With 300 plays and a
    // mark at 10, 290 are wanted but only the 256 kept are searched.
    const std::uint64_t since = std::min<std::uint64_t>(playCount_ - markCount_, played_.size());
    for (auto it = played_.end() - static_cast<std::ptrdiff_t>(since); it != played_.end(); ++it)
        if (it->clip == clip) return true;
    return false;
}

void AudioSystem::onPlay(const AudioSource& source, double now) {
    // A record for tests and tools, not a history: a long session keeps only the latest.
    if (played_.size() == kPlayedKept) played_.pop_front();
    played_.push_back({source.clip, source.gameObject().name(), now});
    ++playCount_;
    if (backend_) backend_->play(source);
}

void AudioSystem::onStop(const AudioSource& source) {
    if (backend_) backend_->stop(source);
}

void AudioSystem::onUpdate(const AudioSource& source) {
    if (backend_) backend_->update(source);
}

void AudioSource::play() {
    if (clip.empty()) return;
    playing_ = true;
    startedAt_ = engine().clock().unscaledTime();
    // A zero, negative or NaN pitch is timed as 1, which also keeps isPlaying from dividing by
    // zero.
    playedPitch_ = pitch > 0.f ? pitch : 1.f;
    engine().audio().onPlay(*this, startedAt_);
}

void AudioSource::setVolume(float v) {
    if (v == volume) return;
    volume = v;
    if (playing_) engine().audio().onUpdate(*this);
}

void AudioSource::setPitch(float p) {
    if (p == pitch) return;
    pitch = p;
    if (playing_) engine().audio().onUpdate(*this);
}

// Nothing clears the playing flag when a one-shot runs out, so a later stop still reaches the
// backend once.
void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    engine().audio().onStop(*this);
}

// A two-second clip started at pitch 2 reports true for one second. A pitch change during play
// does not move that end.
bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    // A one-shot lasts its clip's length at the pitch it started with.
    return engine().clock().unscaledTime() - startedAt_ <
           engine().audio().clipLength(clip) / playedPitch_;
}

void AudioSource::Awake() {
    if (playOnAwake) play();
}

void AudioSource::OnDisable() {
    stop();
}

}  // namespace tl
