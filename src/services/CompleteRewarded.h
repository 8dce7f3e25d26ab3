#pragma once
// The reward-completed callback: a subscriber object and one of its operations (no
// arguments, no result). Two callbacks are equal when they name the same object and the
// same operation, so a subscriber can unsubscribe exactly what it subscribed.
//
//   AdManager::OnRewardedVideoCompleted.subscribe(CompleteRewarded::bind<&SampleScene::RewardComplete>(this));
namespace game {

class CompleteRewarded {
public:
    template <auto Operation, class T>
    static CompleteRewarded bind(T* object) {
        return CompleteRewarded(object, [](void* o) { (static_cast<T*>(o)->*Operation)(); });
    }

    void operator()() const { call_(object_); }
    bool operator==(const CompleteRewarded& other) const {
        return object_ == other.object_ && call_ == other.call_;
    }

private:
    using Call = void (*)(void*);
    CompleteRewarded(void* object, Call call) : object_(object), call_(call) {}
    void* object_;
    Call call_;  // one function per bound operation, so it identifies the operation
};

}  // namespace game
