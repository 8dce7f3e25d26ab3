#pragma once
// Component types by the names scene files use.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component_type.h"

namespace tl {

class ComponentRegistry {
public:
    template <class T>
    void add() {
        add(ComponentType::of<T>());
    }
    void add(const ComponentType& type) { types_[type.name()] = &type; }
    const ComponentType* find(std::string_view name) const {
        auto it = types_.find(name);  // std::less<> compares without making a string
        return it == types_.end() ? nullptr : it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, type] : types_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, const ComponentType*, std::less<>> types_;
};

}  // namespace tl
