#include "platform/scene/scene_file.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/scene/component_registry.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/field_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace tl {

std::string SceneFileError::text() const {
    if (line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

namespace {

// Bounds that only a broken or hostile file reaches. Aliases can make a node its own
// descendant, or repeat a subtree exponentially; these stop both.
constexpr int kMaxDepth = 100;
constexpr std::size_t kMaxObjects = 100000;

// Thrown inside the builder only; buildSceneText turns it into the SceneFileError.
struct Failure {
    int line;
    std::string message;
};

[[noreturn]] void failAt(int line, std::string message) {
    throw Failure{line, std::move(message)};
}
[[noreturn]] void failAt(const YAML::Node& node, std::string message) {
    failAt(lineOf(node), std::move(message));
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

class SceneBuilder {
public:
    SceneBuilder(Scene& scene, World& world, const ComponentRegistry& registry)
        : scene_(scene), world_(world), registry_(registry), context_(registry) {}

    void build(const YAML::Node& doc) {
        if (codec::isNull(doc))
            failAt(1, "the file is empty; a scene file is a map with an \"objects\" list");
        if (!doc.IsMap())
            failAt(doc, "expected a map with an \"objects\" list at the top, got " +
                            codec::describe(doc));
        // Optionals, emplaced: assigning to a YAML::Node rebinds the node it refers to.
        std::optional<YAML::Node> objects;
        bool hasScene = false;
        for (const auto& kv : doc) {
            std::string key = keyName(kv.first);
            if (key == "scene") {
                if (hasScene) failAt(kv.first, "duplicate key \"scene\"");
                hasScene = true;
                if (!kv.second.IsScalar())
                    failAt(kv.second, "scene: expected a name, got " + codec::describe(kv.second));
            } else if (key == "objects") {
                if (objects) failAt(kv.first, "duplicate key \"objects\"");
                objects.emplace(kv.second);
            } else {
                failAt(kv.first, "unknown key " + codec::describe(kv.first) +
                                     " at the top (a scene file has scene and objects)");
            }
        }
        if (!objects) failAt(doc, "no \"objects\" list");
        if (!codec::isNull(*objects)) {
            if (!objects->IsSequence())
                failAt(*objects,
                       "objects: expected a list of objects, got " + codec::describe(*objects));
            for (const YAML::Node& item : *objects) buildObject(item, nullptr, 1);
        }
        if (auto error = context_.resolve(resolverOver(roots_)))
            failAt(error->line, error->message);
    }

private:
    static std::string keyName(const YAML::Node& key) {
        if (!key.IsScalar()) failAt(key, "expected a plain key, got " + codec::describe(key));
        return key.Scalar();
    }

    // What an object-level value belongs to ("layer of /Canvas/Menu"), made only for an
    // error: object paths cost a walk over siblings.
    using Subject = std::function<std::string()>;

    // Runs a codec and turns its error into a Failure at the innermost node it named.
    template <class M>
    void read(const YAML::Node& value, M& out, const Subject& subject) {
        context_.takeErrorLine();
        check(FieldCodec<M>::read(value, out, context_), value, subject);
    }

    // A codec's error as a Failure at the line it named, else at `value`.
    void check(const std::string& error, const YAML::Node& value, const Subject& subject) {
        if (error.empty()) return;
        int line = context_.takeErrorLine();
        failAt(line ? line : lineOf(value), subject() + ": " + error);
    }

    void buildObject(const YAML::Node& node, GameObject* parent, int depth) {
        if (depth > kMaxDepth)
            failAt(node, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (++objectCount_ > kMaxObjects)
            failAt(node, "more than " + std::to_string(kMaxObjects) + " objects in one file");
        if (!node.IsMap())
            failAt(node, "expected an object (a map with a name), got " + codec::describe(node));

        GameObject& object = world_.createObject(objectName(node), &scene_);
        if (parent)
            object.transform().setParent(&parent->transform(), false);
        else
            roots_.push_back(&object);
        auto path = [&] { return pathOf(object, roots_); };

        std::vector<std::string> seen;
        std::optional<YAML::Node> children;
        for (const auto& kv : node) {
            const YAML::Node& key = kv.first;
            const YAML::Node& value = kv.second;
            std::string name = keyName(key);
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                failAt(key, "duplicate key " + inQuotes(name) + " on object " + path());
            seen.push_back(name);
            const Subject subject = [&] { return name + " of " + path(); };
            if (name == "name") {
                // Read before the object was made.
            } else if (name == "tag") {
                std::string tag;
                read(value, tag, subject);
                if (tag.empty()) failAt(value, subject() + ": a tag cannot be empty");
                object.setTag(tag);
            } else if (name == "layer") {
                std::int32_t layer = 0;
                read(value, layer, subject);
                if (layer < 0 || layer > 31)
                    failAt(value,
                           subject() + ": " + std::to_string(layer) + " is out of range 0..31");
                object.setLayer(layer);
            } else if (name == "active") {
                bool active = true;
                read(value, active, subject);
                object.setActive(active);
            } else if (name == "position") {
                Vec3 v;
                read(value, v, subject);
                object.transform().setLocalPosition(v);
            } else if (name == "rotation") {
                Vec3 v;
                read(value, v, subject);
                object.transform().setLocalEulerAngles(v);
            } else if (name == "scale") {
                Vec3 v;
                read(value, v, subject);
                object.transform().setLocalScale(v);
            } else if (name == "shape") {
                object.shape = readShape(value, subject);
            } else if (name == "rect") {
                object.rect = readRect(value, subject);
            } else if (name == "components") {
                if (codec::isNull(value)) continue;
                if (!value.IsSequence())
                    failAt(value, subject() + ": expected a list of components, got " +
                                      codec::describe(value));
                for (const YAML::Node& c : value) buildComponent(c, object);
            } else if (name == "children") {
                children.emplace(value);  // built last, after this object is complete
            } else {
                failAt(key, "unknown key " + inQuotes(name) + " on object " + path());
            }
        }
        if (!children || codec::isNull(*children)) return;
        if (!children->IsSequence())
            failAt(*children, "children of " + path() + ": expected a list of objects, got " +
                                  codec::describe(*children));
        for (const YAML::Node& child : *children) buildObject(child, &object, depth + 1);
    }

    std::string objectName(const YAML::Node& node) {
        for (const auto& kv : node) {
            if (keyName(kv.first) != "name") continue;
            const YAML::Node& value = kv.second;
            if (!value.IsScalar())
                failAt(value, "name: expected a string, got " + codec::describe(value));
            const std::string& name = value.Scalar();
            if (name.empty()) failAt(value, "an object name cannot be empty");
            if (name.find('/') != std::string::npos)
                failAt(value, "object name " + inQuotes(name) +
                                  " contains /, which object paths cannot express");
            return name;
        }
        failAt(node, "an object needs a name");
    }

    Shape readShape(const YAML::Node& node, const Subject& subject) {
        if (!node.IsMap())
            failAt(node, subject() +
                             ": expected {kind: box|cylinder|sphere, size, center, "
                             "color}, got " +
                             codec::describe(node));
        Shape shape;
        std::vector<std::string> seen;
        for (const auto& kv : node) {
            std::string key = keyName(kv.first);
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                failAt(kv.first, subject() + ": duplicate key " + inQuotes(key));
            seen.push_back(key);
            const Subject inner = [&] { return subject() + " " + key; };
            if (key == "kind")
                read(kv.second, shape.kind, inner);
            else if (key == "size")
                read(kv.second, shape.size, inner);
            else if (key == "center")
                read(kv.second, shape.center, inner);
            else if (key == "color")
                read(kv.second, shape.color, inner);
            else
                failAt(kv.first, subject() + ": unknown key " + inQuotes(key) +
                                     " (a shape has kind, size, center and color)");
        }
        return shape;
    }

    UiRect readRect(const YAML::Node& node, const Subject& subject) {
        context_.takeErrorLine();
        float v[4];
        check(codec::readFloats(node, v, 4, "[x, y, width, height]", context_), node, subject);
        if (v[2] < 0.f || v[3] < 0.f)
            failAt(node, subject() + ": width and height cannot be negative");
        return UiRect{v[0], v[1], v[2], v[3]};
    }

    void buildComponent(const YAML::Node& node, GameObject& object) {
        if (!node.IsMap())
            failAt(node, "expected a component (a map with a type), got " + codec::describe(node));
        std::optional<YAML::Node> found;
        for (const auto& kv : node) {
            if (keyName(kv.first) != "type") continue;
            if (found) failAt(kv.first, "duplicate key \"type\"");
            found.emplace(kv.second);
        }
        if (!found) failAt(node, "a component needs a type");
        const YAML::Node& typeNode = *found;
        if (!typeNode.IsScalar())
            failAt(typeNode,
                   "type: expected a component type name, got " + codec::describe(typeNode));
        const ComponentType* type = registry_.find(typeNode.Scalar());
        if (!type) failAt(typeNode, "unknown component type " + inQuotes(typeNode.Scalar()));
        Component* component = object.addComponent(*type);
        if (!component) failAt(typeNode, "component type " + type->name() + " cannot be created");

        struct Entry {
            std::size_t order;
            const FieldDesc* field;
            YAML::Node key;
            YAML::Node value;
        };
        std::vector<Entry> entries;
        for (const auto& kv : node) {
            std::string name = keyName(kv.first);
            if (name == "type") continue;
            const FieldDesc* field = findField(*type, name);
            if (!field) failAt(kv.first, "unknown field " + inQuotes(name) + " on " + type->name());
            for (const Entry& e : entries)
                if (e.field == field)
                    failAt(kv.first, "duplicate field " + inQuotes(name) + " on " + type->name());
            entries.push_back({declaredOrder(*type, field), field, kv.first, kv.second});
        }
        // Applied in the order the type declares its fields, so a setter that depends on
        // another field (a slider value on its limits) sees it whatever the file's order.
        // Indices are sorted, not entries: assigning a YAML::Node rebinds the node it
        // refers to, which would rewrite the document.
        std::vector<std::size_t> sequence(entries.size());
        for (std::size_t i = 0; i < sequence.size(); ++i) sequence[i] = i;
        std::stable_sort(sequence.begin(), sequence.end(), [&](std::size_t a, std::size_t b) {
            return entries[a].order < entries[b].order;
        });
        for (std::size_t i : sequence) {
            const Entry& e = entries[i];
            std::string subject = "field " + inQuotes(e.field->name) + " on " + type->name();
            context_.setSubject(subject);
            context_.takeErrorLine();
            std::string error = e.field->read(*component, e.value, context_);
            if (error.empty()) continue;
            int line = context_.takeErrorLine();
            if (!line) line = lineOf(e.value);
            if (!line) line = lineOf(e.key);
            failAt(line, subject + ": " + error);
        }
        context_.setSubject({});
    }

    static std::size_t declaredOrder(const ComponentType& type, const FieldDesc* field) {
        const auto& own = type.fields();
        for (std::size_t i = 0; i < own.size(); ++i)
            if (&own[i] == field) return i;
        const auto& common = commonFields();
        for (std::size_t i = 0; i < common.size(); ++i)
            if (&common[i] == field) return own.size() + i;
        return own.size() + common.size();
    }

    Scene& scene_;
    World& world_;
    const ComponentRegistry& registry_;
    FieldContext context_;
    std::vector<GameObject*> roots_;
    std::size_t objectCount_ = 0;
};

}  // namespace

std::optional<SceneFileError> buildSceneText(const std::string& text, const std::string& fileName,
                                             Scene& scene, World& world,
                                             const ComponentRegistry& registry) {
    if (!world.loading())
        return SceneFileError{fileName, 0, "scene files are built inside a load batch"};
    YAML::Node doc;
    try {
        doc = YAML::Load(text);
    } catch (const YAML::DeepRecursion& e) {
        // Its own message reads "bad file", which would send a reader looking elsewhere.
        return SceneFileError{fileName, e.mark.is_null() ? 0 : e.mark.line + 1,
                              "values nested too deeply"};
    } catch (const YAML::Exception& e) {
        return SceneFileError{fileName, e.mark.is_null() ? 0 : e.mark.line + 1, e.msg};
    } catch (const std::exception& e) {
        return SceneFileError{fileName, 0, std::string("cannot read the file: ") + e.what()};
    }
    try {
        SceneBuilder(scene, world, registry).build(doc);
    } catch (const Failure& f) {
        return SceneFileError{fileName, f.line, f.message};
    } catch (const YAML::Exception& e) {
        return SceneFileError{fileName, e.mark.is_null() ? 0 : e.mark.line + 1, e.msg};
    } catch (const std::exception& e) {
        return SceneFileError{fileName, 0, std::string("cannot build the scene: ") + e.what()};
    }
    return std::nullopt;
}

std::optional<SceneFileError> buildSceneFile(const std::filesystem::path& file, Scene& scene,
                                             World& world, const ComponentRegistry& registry) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return SceneFileError{file.string(), 0, "cannot open the file"};
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return SceneFileError{file.string(), 0, "cannot read the file"};
    return buildSceneText(text, file.string(), scene, world, registry);
}

}  // namespace tl
