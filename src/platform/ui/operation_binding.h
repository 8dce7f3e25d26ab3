#pragma once
// A button's binding to an operation of a component, by name, with an optional integer.
#include <cstdint>
#include <functional>
#include <vector>

namespace tl {

class Component;
struct OperationDesc;

struct OperationBinding {
    Component* target = nullptr;
    const OperationDesc* operation = nullptr;
    std::int32_t argument = 0;
    void invoke() const;
};

// What a button runs on one kind of press: the scene's bindings, then listeners added by code.
struct UiEvent {
    std::vector<OperationBinding> bindings;
    std::vector<std::function<void()>> listeners;
    void invoke() const;
    void addListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
    void removeAllListeners() { listeners.clear(); }
};

}  // namespace tl
