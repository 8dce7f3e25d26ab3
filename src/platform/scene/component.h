#pragma once
// The base of every component. A component lives on one scene object, has an enabled flag,
// and owns the timed sequences and tweens it starts.
#include <cstdint>
#include <functional>

#include "platform/scene/component_type.h"
#include "platform/sequence/scheduler.h"
#include "platform/sequence/sequence.h"

namespace tl {

class GameObject;
class Transform;

class Component : public SequenceOwner {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }

    // Disabling stops per-frame calls and events, not timed sequences.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy: it runs and gets events.
    bool isActiveAndEnabled() const { return running_; }
    bool isDestroyed() const { return destroyRequested_; }

    // Runs the sequence at once up to its first wait; it then resumes once a frame as its
    // waits end. It stops when this component's object is deactivated or destroyed.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();
    // Calls `fn` once, `seconds` scaled seconds from now (as a sequence of this component).
    void invokeLater(std::function<void()> fn, double seconds);
    template <class T>
    void invoke(void (T::*fn)(), double seconds) {
        T* self = static_cast<T*>(this);
        invokeLater([self, fn] { (self->*fn)(); }, seconds);
    }

protected:
    Component() = default;

private:
    friend class World;
    static constexpr int kDispatchLists = 4;  // FixedUpdate, Update, LateUpdate, OnGUI
    static constexpr std::uint32_t kNotListed = UINT32_MAX;

    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool running_ = false;       // in the dispatch lists (or waiting for Start)
    bool pendingStart_ = false;  // enabled and active, Start not yet run
    bool listed_ = false;        // in the dispatch lists
    bool destroyRequested_ = false;
    // Its slot in each dispatch list, so leaving a list costs the same however long it is.
    std::uint32_t dispatchSlot_[kDispatchLists] = {kNotListed, kNotListed, kNotListed, kNotListed};
};

}  // namespace tl
