#pragma once
// What the engine knows about a component type: its name in scene files, the lifecycle
// hooks it defines, its editor-set fields and its bindable operations.
//
// Hooks are found at compile time: a component defines the public member functions it needs
// (Awake, OnEnable, OnDisable, Start, FixedUpdate, Update, LateUpdate, OnGUI, OnDestroy,
// OnTriggerEntered, OnTriggerLeft, OnCollisionBegan) and the engine keeps a plain function
// pointer for each one present. Dispatch lists hold these pointers, so a component without
// Update costs nothing per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace YAML {
class Node;
}

namespace tl {

class Component;
class Collider;
struct Collision;
class FieldContext;

struct ComponentHooks {
    using Plain = void (*)(Component&);
    using Contact = void (*)(Component&, Collider&);
    using Hit = void (*)(Component&, const Collision&);
    Plain awake = nullptr;
    Plain onEnable = nullptr;
    Plain onDisable = nullptr;
    Plain start = nullptr;
    Plain fixedUpdate = nullptr;
    Plain update = nullptr;
    Plain lateUpdate = nullptr;
    Plain onGUI = nullptr;
    Plain onDestroy = nullptr;
    Contact onTriggerEntered = nullptr;
    Contact onTriggerLeft = nullptr;
    Hit onCollisionBegan = nullptr;
};

template <class T>
ComponentHooks hooksFor() {
    ComponentHooks h;
#define TL_HOOK(slot, name)                      \
    if constexpr (requires(T & t) { t.name(); }) \
        h.slot = [](Component& c) { static_cast<T&>(c).name(); };
    TL_HOOK(awake, Awake)
    TL_HOOK(onEnable, OnEnable)
    TL_HOOK(onDisable, OnDisable)
    TL_HOOK(start, Start)
    TL_HOOK(fixedUpdate, FixedUpdate)
    TL_HOOK(update, Update)
    TL_HOOK(lateUpdate, LateUpdate)
    TL_HOOK(onGUI, OnGUI)
    TL_HOOK(onDestroy, OnDestroy)
#undef TL_HOOK
    if constexpr (requires(T & t, Collider & c) { t.OnTriggerEntered(c); })
        h.onTriggerEntered = [](Component& c, Collider& o) {
            static_cast<T&>(c).OnTriggerEntered(o);
        };
    if constexpr (requires(T & t, Collider & c) { t.OnTriggerLeft(c); })
        h.onTriggerLeft = [](Component& c, Collider& o) { static_cast<T&>(c).OnTriggerLeft(o); };
    if constexpr (requires(T & t, const Collision& c) { t.OnCollisionBegan(c); })
        h.onCollisionBegan = [](Component& c, const Collision& o) {
            static_cast<T&>(c).OnCollisionBegan(o);
        };
    return h;
}

// One editor-set field. `read` sets it from a scene-file value and returns an error text
// (empty on success); `write` gives its current value in the same syntax.
struct FieldDesc {
    std::string name;
    std::string typeName;
    std::function<std::string(Component&, const YAML::Node&, FieldContext&)> read;
    std::function<YAML::Node(const Component&)> write;
};

// An operation a button (or a scenario) can call by name: no argument or one 32-bit integer.
struct OperationDesc {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, std::int32_t)> call;
};

class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();

    ComponentType(std::string name, ComponentHooks hooks, Factory factory)
        : name_(std::move(name)), hooks_(hooks), factory_(factory) {}

    // The one description of T, built on first use from T::kTypeName, its hooks and, when it
    // has one, T::describe(ComponentType&).
    template <class T>
    static const ComponentType& of();

    const std::string& name() const { return name_; }
    const ComponentHooks& hooks() const { return hooks_; }
    std::unique_ptr<Component> create() const;

    const std::vector<FieldDesc>& fields() const { return fields_; }
    const FieldDesc* field(std::string_view name) const;
    const std::vector<OperationDesc>& operations() const { return operations_; }
    const OperationDesc* operation(std::string_view name) const;

    void addField(FieldDesc field) { fields_.push_back(std::move(field)); }
    void addOperation(OperationDesc op) { operations_.push_back(std::move(op)); }

private:
    std::string name_;
    ComponentHooks hooks_;
    Factory factory_;
    std::vector<FieldDesc> fields_;
    std::vector<OperationDesc> operations_;
};

template <class T>
const ComponentType& ComponentType::of() {
    static const ComponentType type = [] {
        Factory factory = nullptr;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            factory = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        ComponentType t(std::string(T::kTypeName), hooksFor<T>(), factory);
        if constexpr (requires(ComponentType & ct) { T::describe(ct); }) T::describe(t);
        return t;
    }();
    return type;
}

}  // namespace tl
