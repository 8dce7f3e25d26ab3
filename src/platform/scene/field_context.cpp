/*
 * Turns the object paths found in field values into objects. refer() either looks a path up
 * through the stored resolver at once or queues it, and resolve() later works through the queue.
 * setField() finds the field's descriptor and passes the value to its read, which reaches refer()
 * and fail() through the context; the text functions add YAML parsing and emitting around it.
 */
#include "platform/scene/field_context.h"

#include <yaml-cpp/yaml.h>

#include "platform/scene/field_codec.h"
#include "platform/scene/object_path.h"
#include "platform/scene/type_builder.h"

namespace tl {

FieldContext::FieldContext(const ComponentRegistry& registry) : registry_(&registry) {}

FieldContext::FieldContext(const ComponentRegistry& registry, Resolver resolver)
    : registry_(&registry), resolver_(std::move(resolver)) {}

std::string FieldContext::refer(const YAML::Node& pathNode, Fixup fixup) {
    if (!pathNode.IsScalar())
        return fail(pathNode,
                    "expected an object path like /Root/Child, got " + codec::describe(pathNode));
    const std::string& path = pathNode.Scalar();
    if (path.empty() || path.front() != '/')
        return fail(pathNode,
                    "object path " + codec::describe(pathNode) + " does not start with /");
    // The checks above run in both modes, so a malformed path is reported by the read itself and
    // never enters the queue.
    if (!immediate()) {
        // The place is spelled out now because the Scope objects will have removed their prefixes
        // by the time resolve() runs. Subject S and prefix "item 2: " give "S: item 2: ".
        std::string where = subject_.empty() ? std::string() : subject_ + ": ";
        for (const std::string& prefix : prefixes_) where += prefix;
        pending_.push_back({path, lineOf(pathNode), std::move(where), std::move(fixup)});
        return {};
    }
    std::string error;
    GameObject* target = resolver_(path, error);
    if (!target) return fail(pathNode, error);
    error = fixup(*target);
    if (!error.empty()) return fail(pathNode, error);
    return {};
}

std::string FieldContext::fail(const YAML::Node& at, std::string message) {
    errorLine_ = lineOf(at);
    return message;
}

int FieldContext::takeErrorLine() {
    int line = errorLine_;
    errorLine_ = 0;
    return line;
}

std::optional<FieldContext::Error> FieldContext::resolve(const Resolver& resolver) {
    std::vector<Pending> pending;
    // Emptying the member first drops the remaining references on an early return, and keeps the
    // loop valid should a fixup queue another reference.
    pending.swap(pending_);
    for (Pending& p : pending) {
        std::string error;
        GameObject* target = resolver(p.path, error);
        if (!target) return Error{p.line, p.where + error};
        error = p.fixup(*target);
        if (!error.empty()) return Error{p.line, p.where + error};
    }
    return std::nullopt;
}

// The resolver keeps its own copy of the list but not of the objects, which must outlive it.
FieldContext::Resolver resolverOver(std::vector<GameObject*> roots) {
    return [roots = std::move(roots)](std::string_view path, std::string& error) {
        return findObjectByPath(path, roots, &error);
    };
}

int lineOf(const YAML::Node& node) {
    // yaml-cpp throws when asked for the mark of an invalid node, so this test comes first.
    if (!node.IsDefined()) return 0;
    YAML::Mark mark = node.Mark();
    return mark.is_null() || mark.line < 0 ? 0 : mark.line + 1;
}

std::string setField(Component& component, std::string_view field, const YAML::Node& value,
                     FieldContext& context) {
    const FieldDesc* f = findField(component.type(), field);
    if (!f) return "unknown field \"" + std::string(field) + "\" on " + component.type().name();
    // Forgets the line of an earlier failure, so that it is not taken for one from this read.
    context.takeErrorLine();
    return f->read(component, value, context);
}

std::string setFieldFromText(Component& component, std::string_view field,
                             const std::string& yamlText, FieldContext& context) {
    YAML::Node value;
    try {
        value = YAML::Load(yamlText);
    } catch (const YAML::Exception& e) {
        return "cannot read " + codec::describe(YAML::Node(yamlText)) + " as a value: " + e.msg;
    }
    return setField(component, field, value, context);
}

std::optional<std::string> fieldText(const Component& component, std::string_view field) {
    const FieldDesc* f = findField(component.type(), field);
    if (!f) return std::nullopt;
    YAML::Emitter out;
    out.SetSeqFormat(YAML::Flow);
    out.SetMapFormat(YAML::Flow);
    out << f->write(component);
    return std::string(out.c_str());
}

}  // namespace tl
