#pragma once
// The state a field read needs beyond its own value: the component registry (button bindings
// name component types) and a way to turn object paths into objects.
//
// Scene loads read in deferred mode: a reference is kept with the place it must be written to
// and resolved by resolve() once every object of the file exists, so a field may name an
// object further down the file. The scenario runner reads in immediate mode: each path is
// looked up through a resolver at once, among the scenes already loaded.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace YAML {
class Node;
}

namespace tl {

class Component;
class ComponentRegistry;
class GameObject;

class FieldContext {
public:
    // The object at `path`, or nullptr with the reason in `error`.
    using Resolver = std::function<GameObject*(std::string_view path, std::string& error)>;
    // Writes a resolved reference into its field; returns an error text, empty on success.
    using Fixup = std::function<std::string(GameObject& target)>;

    struct Error {
        int line = 0;  // 1-based; 0 when unknown
        std::string message;
    };

    // Deferred mode: references wait for resolve().
    explicit FieldContext(const ComponentRegistry& registry);
    // Immediate mode: references are resolved through `resolver` as they are read.
    FieldContext(const ComponentRegistry& registry, Resolver resolver);

    const ComponentRegistry& registry() const { return *registry_; }
    bool immediate() const { return static_cast<bool>(resolver_); }

    // What is being read, e.g. `field "onClick" on Button`; deferred errors start with it.
    void setSubject(std::string subject) { subject_ = std::move(subject); }

    // Names the part of a value being read ("item 2: ", "binding 0: ") for as long as it
    // lives. A codec prefixes its own errors on the way out; a deferred reference, reported
    // after the codec has returned, gets the prefixes from here instead.
    class Scope {
    public:
        Scope(FieldContext& context, std::string prefix) : context_(context) {
            context_.prefixes_.push_back(std::move(prefix));
        }
        ~Scope() { context_.prefixes_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldContext& context_;
    };

    // For codecs. `pathNode` must be a scalar object path. Immediate mode: looks it up and
    // applies `fixup` now, returning the error text. Deferred mode: keeps both and returns
    // "" (a malformed path is still reported at once).
    std::string refer(const YAML::Node& pathNode, Fixup fixup);
    // Notes the node an error was found at and returns the message, so a codec can write
    // `return context.fail(item, "expected ...")` and the error points at the right line.
    std::string fail(const YAML::Node& at, std::string message);
    // The 1-based line of the latest fail() (0 when none), and forgets it.
    int takeErrorLine();

    // Deferred mode: looks up and applies every kept reference in reading order, stopping at
    // the first error. The kept references are dropped either way.
    std::optional<Error> resolve(const Resolver& resolver);
    // Drops kept references without applying them (a failed load).
    void discard() { pending_.clear(); }
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::string path;
        int line;
        std::string where;  // subject and prefixes, ending in ": "
        Fixup fixup;
    };
    const ComponentRegistry* registry_;
    Resolver resolver_;
    std::vector<Pending> pending_;
    std::string subject_;
    std::vector<std::string> prefixes_;
    int errorLine_ = 0;
};

// A resolver that looks paths up among `roots` (see object_path.h).
FieldContext::Resolver resolverOver(std::vector<GameObject*> roots);

// The 1-based line of a node, 0 when it has none (a node made in memory).
int lineOf(const YAML::Node& node);

// Sets one field of `component` from `value` (the type's own fields, then the fields every
// component has, such as "enabled"). Returns an error text, empty on success; on an error
// the field keeps its value.
std::string setField(Component& component, std::string_view field, const YAML::Node& value,
                     FieldContext& context);
// The same from YAML text: "3", "\"Play\"", "[1, 2, 3]", "/Canvas/Menu",
// "[{target: /Canvas, component: MainMenuUI, op: btn_Play}]".
std::string setFieldFromText(Component& component, std::string_view field,
                             const std::string& yamlText, FieldContext& context);
// A field's current value as one line of flow YAML; nullopt when there is no such field.
std::optional<std::string> fieldText(const Component& component, std::string_view field);

}  // namespace tl
