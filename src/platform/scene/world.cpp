/*
 * Creates and frees scene objects and carries their components through Awake, OnEnable, Start, the
 * per-frame passes, OnDisable and OnDestroy. A component comes to life once its object is born and
 * active, then waits in the pending list until runPendingStarts enters it in the dispatch lists
 * its type has hooks for. Destroy requests queue raw pointers, and flushDestroys frees the objects
 * once both queues are empty. Hooks can call back into much of this, so flags are set before a
 * hook runs and tested again after it.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <cassert>

#include "platform/sequence/scheduler.h"

namespace tl {

void World::DispatchList::add(Component* c, ComponentHooks::Plain hook) {
    // A type without this hook takes no slot, so the pass does not visit its components.
    if (!hook) return;
    c->dispatchSlot_[which] = static_cast<std::uint32_t>(slots.size());
    slots.push_back({c, hook});
}

void World::DispatchList::remove(Component* c) {
    std::uint32_t& at = c->dispatchSlot_[which];
    if (at == Component::kNotListed) return;
    assert(slots[at].component == c);
    // The slot is emptied rather than erased because run() may be walking the vector by index, and
    // the other components' stored indices must keep matching.
    slots[at].component = nullptr;
    at = Component::kNotListed;
    dirty = true;
}

void World::DispatchList::run() {
    // The count is taken once, so components that join during the pass wait for the next one;
    // those that leave during it are skipped by the null test.
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot s = slots[i];  // copied: a hook may add slots and move the vector
        if (s.component) s.hook(*s.component);
    }
    compact();
}

void World::DispatchList::compact() {
    if (!dirty) return;
    // Keeps the order (components run in the order they joined) and renumbers the slots.
    std::size_t kept = 0;
    for (const Slot& s : slots) {
        if (!s.component) continue;
        s.component->dispatchSlot_[which] = static_cast<std::uint32_t>(kept);
        // Writing while reading works because kept does not pass the read position. With slots A,
        // empty, C, the last one moves from index 2 to 1 and C's stored index becomes 1.
        slots[kept++] = s;
    }
    slots.resize(kept);
    dirty = false;
}

World::World(SequenceScheduler& sequences, TweenSystem& tweens, DestroyListener& destroys)
    : sequences_(sequences), tweens_(tweens), destroys_(destroys), clock_(sequences.clock()) {}

World::~World() {
    // Tear down without lifecycle calls: the engine is going away.
    for (auto& o : objects_) o->transform_.children_.clear();
    objects_.clear();
}

GameObject& World::createObject(std::string name, Scene* scene) {
    if (!scene) scene = defaultScene_;
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
    GameObject& o = *objects_.back();
    // An unborn object keeps its components dormant: attach and refreshActivation both test born_,
    // and endLoad settles the active flag later.
    if (loading_) {
        o.born_ = false;
    } else {
        o.activeInHierarchy_ = o.activeSelf_;
    }
    return o;
}

bool World::contains(const GameObject* object) const {
    // The pointer is compared but not dereferenced, so it may refer to an object that has already
    // been freed.
    for (const auto& o : objects_)
        if (o.get() == object) return true;
    return false;
}

void World::beginLoad() {
    loading_ = true;
}

void World::endLoad() {
    // Objects made by this load are born in creation order (parents before children). A
    // component woken here may create, activate or destroy objects; those made now are born
    // at once, and unborn objects only record their own flag until their turn.
    loading_ = false;
    // The size is read again on each turn because a hook may append objects and move the vector.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->born_ || o->doomed_) continue;
        o->born_ = true;
        Transform* parent = o->transform_.parent();
        // The parent's flag must already be settled here, hence the creation order. An active
        // child of an inactive parent gets false and no Awake now; refreshActivation wakes it when
        // the parent turns active.
        bool active = o->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        o->activeInHierarchy_ = active;
        if (active) activateComponents(*o);
    }
}

void World::abortLoad() {
    loading_ = false;
    for (auto& o : objects_) {
        if (o->born_) continue;
        o->doomed_ = true;
        // Only a parent that stays needs unlinking; an unborn parent is freed in the same sweep.
        if (Transform* p = o->transform_.parent(); p && p->gameObject().born_) {
            auto& siblings = p->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform_),
                           siblings.end());
        }
    }
    for (auto& o : objects_)
        if (o->doomed_) o->transform_.children_.clear();
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->doomed_; }),
        objects_.end());
}

Component* World::attach(GameObject& object, std::unique_ptr<Component> component,
                         const ComponentType& type) {
    Component* c = component.get();
    c->object_ = &object;
    c->type_ = &type;
    // The component joins the object before any hook runs, so its own Awake already finds it in
    // the list.
    object.components_.push_back(std::move(component));
    if (object.born_ && object.activeInHierarchy_) bringToLife(*c);
    return c;
}

void World::bringToLife(Component& c) {
    if (c.destroyRequested_) return;
    if (!c.awakened_) {
        // Set before the hook, so that a nested call made from Awake does not run Awake again.
        c.awakened_ = true;
        if (auto h = c.type_->hooks().awake) h(c);
    }
    // Awake may have disabled the component, deactivated its object or requested its destruction,
    // so everything is tested afresh. A disabled component still gets Awake, but not OnEnable.
    if (c.enabled_ && c.object_->activeInHierarchy_ && !c.running_ && !c.destroyRequested_)
        startRunning(c);
}

void World::startRunning(Component& c) {
    c.running_ = true;
    if (auto h = c.type_->hooks().onEnable) h(c);
    if (!c.running_) return;  // OnEnable turned it off again
    // A component that has had its Start goes straight back to the lists, at their end. Otherwise
    // the pendingStart_ flag keeps it to one queue entry even if it is turned off and on again
    // before Start.
    if (c.started_) {
        enlist(c);
    } else if (!c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStart_.push_back(&c);
    }
}

void World::stopRunning(Component& c) {
    if (!c.running_) return;
    // Cleared and delisted before OnDisable, so a repeated call from inside the hook does nothing.
    c.running_ = false;
    delist(c);
    if (auto h = c.type_->hooks().onDisable) h(c);
}

void World::enlist(Component& c) {
    // A component that turns itself off and on during Start is enlisted by startRunning and again
    // by runPendingStarts; this test stops it from taking two slots in a list.
    if (c.listed_) return;
    c.listed_ = true;
    const ComponentHooks& hk = c.type_->hooks();
    fixedUpdate_.add(&c, hk.fixedUpdate);
    update_.add(&c, hk.update);
    lateUpdate_.add(&c, hk.lateUpdate);
    gui_.add(&c, hk.onGUI);
}

void World::delist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    fixedUpdate_.remove(&c);
    update_.remove(&c);
    lateUpdate_.remove(&c);
    gui_.remove(&c);
}

void World::runPendingStarts() {
    // A Start may bring more components to life; they start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Entries are null where destroyComponentNow removed a component that was still waiting.
        if (!c || !c->pendingStart_) continue;
        c->pendingStart_ = false;
        // A component turned off before its Start loses its place here; enabling it again queues
        // it anew, since pendingStart_ is now clear.
        if (!c->running_ || c->started_) continue;
        c->started_ = true;
        if (auto h = c->type_->hooks().start) h(*c);
        if (c->running_) enlist(*c);
    }
    pendingStart_.clear();
}

void World::fixedUpdate() {
    fixedUpdate_.run();
}
void World::update() {
    update_.run();
}
void World::lateUpdate() {
    lateUpdate_.run();
}
void World::gui() {
    gui_.run();
}

void World::activateComponents(GameObject& o) {
    // Awake may attach components to this object. Those come to life in attach, and bringToLife
    // finds nothing left to do when the loop reaches them.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_) break;  // a component's Awake deactivated its own object
        bringToLife(*o.components_[i]);
    }
}

void World::deactivateComponents(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Deactivating the object ends its components' sequences, whereas disabling a single
        // component through setComponentEnabled leaves them running.
        sequences_.stopOwnedBy(&c);
        stopRunning(c);
    }
}

void World::refreshActivation(GameObject& o) {
    if (!o.born_ || o.doomed_) return;
    Transform* parent = o.transform_.parent();
    bool now = o.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend on this object only through activeInHierarchy_, so an unchanged value ends
    // the descent. Switching on an object under an inactive parent stops here, with false on both
    // sides.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    if (now)
        activateComponents(o);
    else
        deactivateComponents(o);
    // Callbacks may re-parent children, so index afresh each time.
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
        refreshActivation(o.transform_.children_[i]->gameObject());
}

void World::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (enabled) {
        // On an unborn or inactive object only the flag is recorded; bringToLife reads it when the
        // object becomes active.
        if (c.object_->born_ && c.object_->activeInHierarchy_) bringToLife(c);
    } else {
        stopRunning(c);
    }
}

void World::destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    ++destroyRequests_;
    bool ancestorQueued = false;
    // An object parented under a queued one after that request was made is not flagged yet, but it
    // will go with that ancestor and needs no entry of its own.
    for (Transform* p = object.transform_.parent(); p; p = p->parent())
        if (p->gameObject().destroyRequested_) ancestorQueued = true;
    // Descendants go with it; flag them so they read as destroyed until the end of frame.
    object.transform_.forEachInSubtree(
        [](Transform& t) { t.gameObject().destroyRequested_ = true; });
    if (!ancestorQueued) destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyRequested_) return;
    ++destroyRequests_;
    component.destroyRequested_ = true;
    componentDestroyQueue_.push_back(&component);
}

void World::destroyComponentNow(Component& c) {
    // Runs in the order sequences, OnDisable, OnDestroy, listener. OnDestroy is paired with Awake,
    // so a component that was not awakened gets neither. The pending entry is nulled, not erased,
    // because runPendingStarts may be indexing that list.
    sequences_.stopOwnedBy(&c);
    stopRunning(c);
    if (c.awakened_)
        if (auto h = c.type_->hooks().onDestroy) h(c);
    destroys_.componentDestroyed(c);
    // Only a component still waiting for its Start is in the pending list.
    if (c.pendingStart_)
        for (Component*& p : pendingStart_)
            if (p == &c) p = nullptr;
}

// Tears a subtree down but frees nothing; the caller must erase the doomed objects from objects_
// afterwards.
void World::destroyNow(GameObject& root) {
    // Every object of the subtree, parents first.
    std::vector<GameObject*> doomed;
    ++destroyRequests_;
    root.transform_.forEachInSubtree(
        [&doomed](Transform& t) { doomed.push_back(&t.gameObject()); });
    // The whole subtree is marked before the first hook runs, so refreshActivation ignores these
    // objects and queued requests for them are skipped.
    for (GameObject* o : doomed) {
        o->destroyRequested_ = true;
        o->doomed_ = true;
    }
    for (GameObject* o : doomed) {
        // Reading the size each time also catches components that a hook attaches during teardown.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroyRequested_ = true;
            destroyComponentNow(c);
        }
        destroys_.transformDestroyed(o->transform_);
    }
    if (Transform* p = root.transform_.parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform_),
                       siblings.end());
        root.transform_.parent_ = nullptr;
    }
}

std::size_t World::flushDestroys() {
    // Most frames destroy nothing: the queues say so without walking the objects.
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return 0;
    std::size_t before = objects_.size();
    bool objectsWent = false;
    // OnDestroy may destroy more; keep going until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        // Swapped out because hooks may push new requests while the batch is walked; those are
        // handled in the next round.
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            GameObject& o = *c->object_;
            // destroyNow has already torn down the components of a doomed object, and a second
            // pass would repeat OnDestroy.
            if (o.doomed_) continue;
            destroyComponentNow(*c);
            auto& list = o.components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* o : queue) {
            if (o->doomed_) continue;
            destroyNow(*o);
            objectsWent = true;
        }
    }
    if (!objectsWent) return 0;
    // Freed after the loop because queued pointers are still read for doomed_ until then. The
    // erase keeps creation order.
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->doomed_; }),
        objects_.end());
    return before - objects_.size();
}

void World::destroyScene(const Scene& scene) {
    // Indexed loops: OnDestroy may create objects.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.scene() == &scene && !o.doomed_ && !o.transform_.parent()) destroyNow(o);
    }
    // Objects of the scene parented under another scene's objects go as well.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.scene() == &scene && !o.doomed_) destroyNow(o);
    }
    // Both queues are purged before the objects are freed, since these tests read doomed_ through
    // the queued pointers.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](GameObject* o) { return o->doomed_; }),
                        destroyQueue_.end());
    componentDestroyQueue_.erase(
        std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                       [](Component* c) { return c->object_->doomed_; }),
        componentDestroyQueue_.end());
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->doomed_; }),
        objects_.end());
}

}  // namespace tl
