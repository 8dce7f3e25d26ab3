/*
 * Converts the bindings of a UiEvent from and to YAML. Reading checks each entry's keys and
 * resolves the component type and operation by name at once, while the target object goes through
 * the context's refer with a callback that fills in the pointer. Problems come back as a message
 * naming the entry, and an empty string means success. Writing does the reverse, building paths
 * from the live targets.
 */
#include "platform/ui/ui_codecs.h"

#include <optional>

#include "platform/scene/component_registry.h"
#include "platform/scene/object_path.h"

namespace tl {

std::string FieldCodec<UiEvent>::read(const YAML::Node& n, UiEvent& out, FieldContext& c) {
    if (codec::isNull(n)) {
        out.bindings.clear();
        return {};
    }
    const std::string shape = "{target: PATH, component: TYPE, op: NAME}";
    if (!n.IsSequence())
        return c.fail(n, "expected a list of bindings " + shape + ", got " + codec::describe(n));
    // Filled in place: the deferred targets point into these bindings.
    out.bindings.clear();
    // Sized once up front: growing the list entry by entry could reallocate it and leave the
    // pointers captured below dangling. For the same reason nothing may resize it until the
    // targets are resolved.
    out.bindings.resize(n.size());
    std::size_t index = 0;
    for (const YAML::Node& item : n) {
        OperationBinding* binding = &out.bindings[index];
        // Counted from 0, so an error in the second entry starts with "binding 1: ".
        const std::string at = "binding " + std::to_string(index++) + ": ";
        if (!item.IsMap())
            return c.fail(item, at + "expected " + shape + ", got " + codec::describe(item));
        // Held in optionals and emplaced: assigning to a YAML::Node would rebind the node it
        // refers to inside the document.
        std::optional<YAML::Node> target, component, op, arg;
        for (const auto& kv : item) {
            const YAML::Node& key = kv.first;
            // A key that is not a scalar becomes the empty name, which matches no slot and is
            // reported as unknown.
            std::string name = key.IsScalar() ? key.Scalar() : std::string();
            std::optional<YAML::Node>* slot = name == "target"      ? &target
                                              : name == "component" ? &component
                                              : name == "op"        ? &op
                                              : name == "arg"       ? &arg
                                                                    : nullptr;
            if (!slot)
                return c.fail(key, at + "unknown key " + codec::describe(key) +
                                       " (a binding has target, component, op and arg)");
            if (slot->has_value()) return c.fail(key, at + "duplicate key \"" + name + "\"");
            slot->emplace(kv.second);
        }
        if (!component) return c.fail(item, at + "no component");
        if (!op) return c.fail(item, at + "no op");
        if (!target || codec::isNull(*target)) return c.fail(item, at + "no target");
        if (!component->IsScalar())
            return c.fail(*component, at + "expected a component type name, got " +
                                          codec::describe(*component));
        const ComponentType* type = c.registry().find(component->Scalar());
        if (!type)
            return c.fail(*component, at + "unknown component type " + codec::describe(*component));
        if (!op->IsScalar())
            return c.fail(*op, at + "expected an operation name, got " + codec::describe(*op));
        const OperationDesc* operation = type->operation(op->Scalar());
        if (!operation)
            return c.fail(*op, at + type->name() + " has no operation " + codec::describe(*op));
        const std::string opName = operation->name + " of " + type->name();
        // The argument must match the operation both ways: a missing one is an error rather than a
        // silent 0, and a superfluous one is refused rather than ignored.
        if (operation->takesInt && !arg)
            return c.fail(item, at + opName + " takes an int: give it as arg");
        if (!operation->takesInt && arg) return c.fail(*arg, at + opName + " takes no argument");
        std::int32_t argument = 0;
        if (arg) {
            std::string error = codec::readInt32(*arg, argument, c);
            if (!error.empty()) return at + "arg: " + error;
        }
        binding->operation = operation;
        binding->argument = argument;
        // Stays null until the reference resolves; OperationBinding::invoke does nothing with a
        // null target.
        binding->target = nullptr;
        std::string path = target->IsScalar() ? target->Scalar() : std::string();
        FieldContext::Scope scope(c, at);
        // The callback can outlive this loop pass, so it captures copies of the pointers and the
        // path, not references to locals. It looks for the component type resolved above, and its
        // own failure is a returned message too.
        std::string error = c.refer(*target, [binding, type, path](GameObject& o) -> std::string {
            Component* found = o.getComponent(*type);
            if (!found) return path + " has no " + type->name();
            binding->target = found;
            return {};
        });
        if (!error.empty()) return at + error;
    }
    return {};
}

YAML::Node FieldCodec<UiEvent>::write(const UiEvent& v) {
    YAML::Node list(YAML::NodeType::Sequence);
    for (const OperationBinding& b : v.bindings) {
        // Such a binding has no path or name to write, so the written list can be shorter than the
        // one in memory.
        if (!b.target || !b.operation) continue;
        YAML::Node entry(YAML::NodeType::Map);
        entry["target"] = pathOf(b.target->gameObject());
        entry["component"] = b.target->type().name();
        entry["op"] = b.operation->name;
        // Written only for operations that take an int, since read refuses an arg on the others.
        if (b.operation->takesInt) entry["arg"] = b.argument;
        entry.SetStyle(YAML::EmitterStyle::Flow);
        list.push_back(entry);
    }
    return list;
}

}  // namespace tl
