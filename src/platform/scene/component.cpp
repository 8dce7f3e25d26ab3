#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/sequence/scheduler.h"

namespace tl {

Transform& Component::transform() const {
    return object_->transform();
}

void Component::setEnabled(bool enabled) {
    object_->world().setComponentEnabled(*this, enabled);
}

SequenceId Component::startSequence(Sequence sequence) {
    // A sequence started on an object that is not running would never be resumed by its
    // owner's rules; like a deactivated owner, it does not start.
    if (!object_->activeInHierarchy() || destroyRequested_) return 0;
    return object_->world().sequences().start(std::move(sequence), this);
}

void Component::stopSequence(SequenceId id) {
    object_->world().sequences().stop(id);
}

void Component::stopAllSequences() {
    object_->world().sequences().stopOwnedBy(this);
}

namespace {
Sequence delayedCall(std::function<void()> fn, double seconds) {
    co_await tl::seconds(seconds);
    fn();
}
}  // namespace

void Component::invokeLater(std::function<void()> fn, double seconds) {
    startSequence(delayedCall(std::move(fn), seconds));
}

}  // namespace tl
