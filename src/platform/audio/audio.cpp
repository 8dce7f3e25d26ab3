#include "platform/audio/audio.h"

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

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (backend_) backend_->setPaused(paused_);
}

double AudioSystem::clipLength(const std::string& clip) const {
    auto it = lengths_.find(clip);
    return it == lengths_.end() ? 1.0 : it->second;
}

void AudioSystem::onPlay(const AudioSource& source, double now) {
    // A record for tests and tools, not a history: a long session keeps only the latest.
    if (played_.size() == kPlayedKept) played_.pop_front();
    played_.push_back({source.clip, source.gameObject().name(), now});
    if (backend_) backend_->play(source);
}

void AudioSystem::onStop(const AudioSource& source) {
    if (backend_) backend_->stop(source);
}

void AudioSource::play() {
    if (clip.empty()) return;
    playing_ = true;
    startedAt_ = engine().clock().unscaledTime();
    engine().audio().onPlay(*this, startedAt_);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    engine().audio().onStop(*this);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    return engine().clock().unscaledTime() - startedAt_ < engine().audio().clipLength(clip);
}

void AudioSource::Awake() {
    if (playOnAwake) play();
}

void AudioSource::OnDisable() {
    stop();
}

}  // namespace tl
