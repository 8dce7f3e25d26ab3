#pragma once
// Owns every scene object and runs the component lifecycle.
//
// Per-callback dispatch lists (FixedUpdate, Update, LateUpdate, OnGUI) hold a component and
// its hook. Each component knows its slot in each list, so leaving one is O(1): the slot is
// cleared, and the list is compacted after the next pass (which renumbers the slots).
// Components that join during a pass take part from the next one. Nothing here allocates
// during a pass unless components join or leave.
//
// The world is how engine machinery reaches its collaborators: a component's sequences and
// tweens go to its object's world's scheduler and tween system, and waits read the clock the
// scheduler runs on. Only game code goes through the engine accessor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component_type.h"
#include "platform/scene/destroy_listener.h"
#include "platform/scene/game_object.h"

namespace tl {

class Clock;
class Scene;
class SequenceScheduler;
class TweenSystem;

class World {
public:
    // Waits and the world's own timing use the clock `sequences` runs on. `destroys` (the
    // tween system) is told of every component and transform the world destroys; the world
    // knows it only through that interface, so it stays below it.
    World(SequenceScheduler& sequences, TweenSystem& tweens, DestroyListener& destroys);
    ~World();

    SequenceScheduler& sequences() const { return sequences_; }
    TweenSystem& tweens() const { return tweens_; }
    const Clock& clock() const { return clock_; }

    // A new active root object in `scene`. Its components run as soon as they are added,
    // unless a load batch is open (see beginLoad).
    GameObject& createObject(std::string name, Scene* scene = nullptr);
    // Destroying is deferred to the end of the frame; the object and its children stay
    // usable until then.
    void destroy(GameObject& object);
    void destroy(Component& component);

    // While a scene is being built, new objects do not come to life; endLoad then gives
    // Awake and OnEnable to every active object, object by object in creation order.
    void beginLoad();
    void endLoad();
    // Frees every object made since beginLoad, without any lifecycle call (a failed load).
    void abortLoad();
    bool loading() const { return loading_; }
    // Where objects created without a scene go (the active scene).
    void setDefaultScene(Scene* scene) { defaultScene_ = scene; }

    // Lifecycle passes, in frame order.
    void runPendingStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void gui();
    // Deferred destroys; returns how many objects went. Costs nothing when none are queued.
    std::size_t flushDestroys();
    // Counts every request to destroy an object or component, in any world; unchanged means
    // nothing has been marked destroyed since (the physics world's step skips its scan).
    static std::uint64_t destroyRequests() { return destroyRequests_; }
    // Destroys at once every object of `scene` (its roots and their children).
    void destroyScene(const Scene& scene);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Whether `object` is one of the world's objects now (not freed since it was taken).
    bool contains(const GameObject* object) const;
    // The first component of type T on a live object active in the hierarchy.
    template <class T>
    T* findFirst() const {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && !o->isDestroyed())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void findAll(std::vector<T*>& out) const {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && !o->isDestroyed())
                for (const auto& c : o->components())
                    if (T* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    }

    // Engine use (called by GameObject and Component).
    Component* attach(GameObject& object, std::unique_ptr<Component> component,
                      const ComponentType& type);
    void refreshActivation(GameObject& object);
    void setComponentEnabled(Component& component, bool enabled);

private:
    struct Slot {
        Component* component;
        ComponentHooks::Plain hook;
    };
    // `which` picks the component's slot index kept for this list.
    struct DispatchList {
        explicit DispatchList(int which) : which(which) {}
        int which;
        std::vector<Slot> slots;
        bool dirty = false;
        void add(Component* c, ComponentHooks::Plain hook);
        void remove(Component* c);
        void run();
        void compact();
    };

    void bringToLife(Component& c);
    void startRunning(Component& c);
    void stopRunning(Component& c);
    void enlist(Component& c);
    void delist(Component& c);
    void activateComponents(GameObject& object);
    void deactivateComponents(GameObject& object);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);

    SequenceScheduler& sequences_;
    TweenSystem& tweens_;
    DestroyListener& destroys_;
    inline static std::uint64_t destroyRequests_ = 0;
    const Clock& clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    DispatchList fixedUpdate_{0}, update_{1}, lateUpdate_{2}, gui_{3};
    bool loading_ = false;
    Scene* defaultScene_ = nullptr;
};

}  // namespace tl
