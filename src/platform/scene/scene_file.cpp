/*
 * Turns the YAML text of a scene into live objects in a World, or into one error with a line.
 * buildSceneFile reads the text; buildSceneText parses it and makes the Load shared by a
 * SceneBuilder for the loaded file and one for each prefab placement. A builder creates objects
 * from the top down with their values and components, then resolves what its context_ still holds.
 * A prefab's builder finishes before the placing one applies overrides, attaches the roots and
 * sets the root's own keys. Errors travel as Failure exceptions, wrapped at each prefab on the way
 * out.
 */
#include "platform/scene/scene_file.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/app/file_read.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/field_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/scene/prefab_files.h"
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

// Being noreturn lets a check stand as a plain statement: the code after it may rely on the
// condition, and objectName can end on it without a return.
[[noreturn]] void failAt(int line, std::string message) {
    throw Failure{line, std::move(message)};
}
[[noreturn]] void failAt(const YAML::Node& node, std::string message) {
    failAt(lineOf(node), std::move(message));
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// "in prefab prefabs/crane.yaml:14: ", the start of a message about a line of a prefab.
std::string inPrefab(const PrefabFiles::File& file, int line) {
    return "in prefab " + file.name + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
}

// "BoxCollider[1]" is the second BoxCollider, as in object paths; a bare name the first.
void splitIndex(const std::string& text, std::string& name, std::size_t& index) {
    // The whole text is the default result: a suffix that is not a plain index, as in "Foo[]",
    // "Foo[x]" or "[1]", stays part of the name and the index stays 0.
    name = text;
    index = 0;
    std::size_t open = text.rfind('[');
    if (open == std::string::npos || open == 0 || text.back() != ']' || open + 2 >= text.size())
        return;
    std::size_t value = 0;
    for (std::size_t i = open + 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        // The limit is tested before the next digit is added, so value cannot pass 10000009 and
        // the multiplication cannot overflow. For "BoxCollider[12]" it goes 0, 1, 12.
        if (c < '0' || c > '9' || value > 1000000) return;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    name = text.substr(0, open);
    index = value;
}

// What one load shares among the builders of its file and of the prefabs it places.
struct Load {
    Scene& scene;
    World& world;
    const ComponentRegistry& registry;
    PrefabFiles prefabs;
    std::filesystem::path texturesDir;       // NAME.png is texture NAME
    std::map<std::string, bool> textures{};  // names looked for: whether the file is there
    // Counts objects and placements across the files of the load, since the builders share this
    // struct. Placing a prefab with one root and two plain children adds 4: the placement and
    // three objects.
    std::size_t objectCount = 0;
};

// Texture names become file names: plain names only.
bool plainTextureName(const std::string& name) {
    // No dot, slash or backslash gets through, so a name cannot point out of the textures folder:
    // brick_01 passes, wall.png and ../wall do not.
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// Builds the objects of one file: the loaded one, or one placement of a prefab. A prefab's
// objects are built as roots of their own, so that paths in the prefab file name them from
// its own roots; the placing builder attaches them once they are complete.
class SceneBuilder {
public:
    // `prefab` is the file being placed, nullptr for the loaded file itself.
    SceneBuilder(Load& load, const PrefabFiles::File* prefab)
        : load_(load), prefab_(prefab), context_(load.registry) {}

    // `depth` is the level of the roots: 1 for the loaded file, the level of the placement for a
    // prefab. The nesting limit therefore counts through placed files instead of starting again in
    // each.
    void build(const YAML::Node& doc, int depth) {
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
        // A missing list is an error, but `objects:` with no value is accepted as an empty one.
        if (!objects) failAt(doc, "no \"objects\" list");
        if (!codec::isNull(*objects)) {
            if (!objects->IsSequence())
                failAt(*objects,
                       "objects: expected a list of objects, got " + codec::describe(*objects));
            for (const YAML::Node& item : *objects) buildObject(item, nullptr, depth);
        }
        // Left until the objects exist, so a field may name an object written further down the
        // file. Paths start at roots_, which for a prefab means its own roots, before overrides or
        // attachment change them.
        if (auto error = context_.resolve(resolverOver(roots_)))
            failAt(error->line, error->message);
    }

private:
    // Where a prefab's object was written, for messages about overrides of it.
    struct Origin {
        // Points at File::name, which keeps its address because the cache holds files through
        // unique_ptr for the whole load.
        const std::string* file;
        int line;
    };

    static std::string keyName(const YAML::Node& key) {
        if (!key.IsScalar()) failAt(key, "expected a plain key, got " + codec::describe(key));
        return key.Scalar();
    }

    // Lenient where keyName throws: a key that is not a scalar is skipped here, and the function
    // chosen by the answer reports it.
    static bool hasKey(const YAML::Node& map, const char* name) {
        for (const auto& kv : map)
            if (kv.first.IsScalar() && kv.first.Scalar() == name) return true;
        return false;
    }

    // What an object-level value belongs to ("layer of /Canvas/Menu"), made only for an
    // error: object paths cost a walk over siblings.
    using Subject = std::function<std::string()>;

    // Runs a codec and turns its error into a Failure at the innermost node it named.
    template <class M>
    void read(const YAML::Node& value, M& out, const Subject& subject) {
        // Clears a line left by an earlier read, which check would otherwise report for this
        // value.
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
        // A placement counts as an object too: placements of empty prefabs nested a few
        // files deep would otherwise multiply without bound.
        if (++load_.objectCount > kMaxObjects)
            failAt(node, "more than " + std::to_string(kMaxObjects) + " objects in one file");
        if (node.IsMap() && hasKey(node, "prefab")) return placePrefab(node, parent, depth);
        if (!node.IsMap())
            failAt(node, "expected an object (a map with a name), got " + codec::describe(node));

        // objectName runs before createObject, so an entry with no name or a bad one fails without
        // creating an object. The object is then linked before its other keys are read, because
        // messages about them need pathOf to find it under its parent or in roots_.
        GameObject& object = load_.world.createObject(objectName(node), &load_.scene);
        if (parent)
            object.transform().setParent(&parent->transform(), false);
        else
            roots_.push_back(&object);
        if (prefab_) origins_[&object] = {&prefab_->name, lineOf(node)};
        // Passing roots_ counts siblings within this file. A prefab's roots have no parent until
        // they are attached, so counting over the scene's roots would mix them with those of other
        // files.
        auto path = [&] { return pathOf(object, roots_); };

        // yaml-cpp keeps repeated keys when a map is iterated, so repetition has to be caught by
        // hand.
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
            } else if (readObjectValue(name, value, object, subject)) {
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
        // A child may be a placement too; its roots then go under this object. With the limit at
        // 100, an object at level 100 is built but a child of it is refused.
        for (const YAML::Node& child : *children) buildObject(child, &object, depth + 1);
    }

    // The keys an object, a prefab's root through its placement, and an override share.
    // False when `name` is not one of them.
    bool readObjectValue(const std::string& name, const YAML::Node& value, GameObject& object,
                         const Subject& subject) {
        // In each branch the value is read and checked before the object is changed, so a bad
        // value leaves the old one in place.
        if (name == "tag") {
            std::string tag;
            read(value, tag, subject);
            if (tag.empty()) failAt(value, subject() + ": a tag cannot be empty");
            object.setTag(tag);
        } else if (name == "layer") {
            std::int32_t layer = 0;
            read(value, layer, subject);
            if (layer < 0 || layer > 31)
                failAt(value, subject() + ": " + std::to_string(layer) + " is out of range 0..31");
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
            // Replaces the whole shape. An override that gives just a color starts from a fresh
            // Shape, so the size and kind set in the prefab file are not kept.
            object.shape = readShape(value, subject);
        } else if (name == "rect") {
            object.rect = readRect(value, subject);
        } else {
            return false;
        }
        return true;
    }

    std::string objectName(const YAML::Node& node) {
        // Stops at the first name key; a second one is reported as a duplicate by the loop in
        // buildObject.
        for (const auto& kv : node)
            if (keyName(kv.first) == "name") return readName(kv.second);
        failAt(node, "an object needs a name");
    }

    static std::string readName(const YAML::Node& value) {
        // Shared by new objects and by a placement's name key, so a renamed prefab root obeys the
        // same rules. A number such as 42 is a scalar too and gives the name "42"; `name:` with no
        // value is not one and fails.
        if (!value.IsScalar())
            failAt(value, "name: expected a string, got " + codec::describe(value));
        const std::string& name = value.Scalar();
        if (name.empty()) failAt(value, "an object name cannot be empty");
        if (name.find('/') != std::string::npos)
            failAt(value, "object name " + inQuotes(name) +
                              " contains /, which object paths cannot express");
        return name;
    }

    // `prefab: prefabs/NAME.yaml` with the root's own keys and overrides. The prefab's roots
    // take this entry's place among its siblings.
    void placePrefab(const YAML::Node& node, GameObject* parent, int depth) {
        // Collecting the keys first makes their order in the file irrelevant to the steps below:
        // open, build, override, attach, then root keys. Root keys are kept as node pairs because
        // messages need the lines of both.
        std::optional<YAML::Node> path;
        std::optional<YAML::Node> overrides;
        std::vector<std::pair<YAML::Node, YAML::Node>> rootKeys;
        std::vector<std::string> seen;
        for (const auto& kv : node) {
            std::string name = keyName(kv.first);
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                failAt(kv.first, "duplicate key " + inQuotes(name) + " on a prefab placement");
            seen.push_back(name);
            if (name == "prefab")
                path.emplace(kv.second);
            else if (name == "overrides")
                overrides.emplace(kv.second);
            else if (name == "components" || name == "children")
                failAt(kv.first, "a prefab placement cannot add " + name +
                                     "; change the prefab's own ones through overrides");
            else if (name == "name" || isObjectValueKey(name))
                rootKeys.emplace_back(kv.first, kv.second);
            else
                failAt(kv.first, "unknown key " + inQuotes(name) +
                                     " on a prefab placement (it takes prefab, overrides and "
                                     "the keys of an object for the prefab's root)");
        }
        if (!path->IsScalar())
            failAt(*path, "prefab: expected a path like prefabs/crane.yaml, got " +
                              codec::describe(*path));
        const std::string& where = path->Scalar();
        DocumentError error;
        const PrefabFiles::File* file = load_.prefabs.open(where, error);
        if (!file) {
            // An error with a line lies inside the prefab, so that line goes into the text, while
            // the failure itself is placed at the `prefab` value in this file.
            if (error.line > 0)
                failAt(*path, "in prefab " + where + ":" + std::to_string(error.line) + ": " +
                                  error.message);
            failAt(*path, "prefab " + where + ": " + error.message);
        }
        std::string cycle;
        // Has to outlive instance.build, as nested placements check the chain it extends. If
        // crane.yaml places hook.yaml and that places crane.yaml again, the inner check fails with
        // "crane.yaml -> hook.yaml -> crane.yaml".
        PrefabFiles::Placing placing(load_.prefabs, *file, cycle);
        if (!placing.ok()) failAt(*path, cycle);

        // Shares load_, and with it the object count and the caches, but has a context_, roots_
        // and origins_ of its own.
        SceneBuilder instance(load_, file);
        try {
            instance.build(file->doc, depth);
        } catch (const Failure& f) {
            failAt(*path, inPrefab(*file, f.line) + f.message);
        } catch (const YAML::Exception& e) {
            failAt(*path, inPrefab(*file, e.mark.is_null() ? 0 : e.mark.line + 1) + e.msg);
        }
        // Overrides name objects as the prefab file does, so they come before the root is
        // renamed or attached.
        if (overrides && !codec::isNull(*overrides)) {
            if (!overrides->IsSequence())
                failAt(*overrides, "overrides of prefab " + where +
                                       ": expected a list of overrides, got " +
                                       codec::describe(*overrides));
            for (const YAML::Node& item : *overrides) applyOverride(item, instance);
        }
        const std::vector<GameObject*>& roots = instance.roots_;
        // A prefab with no roots or several is accepted as long as the placement has no root keys.
        // With them there would be no single target, and roots.front() below needs a root to
        // exist.
        if (!rootKeys.empty() && roots.size() != 1)
            failAt(rootKeys.front().first,
                   "prefab " + where + " has " + std::to_string(roots.size()) +
                       " root objects; a placement's " + keyName(rootKeys.front().first) +
                       " is for a prefab with one (set several roots through overrides)");
        // Without a parent the roots join roots_ at the point the placement has in the file, so an
        // index such as Crane[1] counts placed and plain objects together.
        for (GameObject* root : roots) {
            if (parent)
                root->transform().setParent(&parent->transform(), false);
            else
                roots_.push_back(root);
        }
        // Applied after the overrides, so the placement's own key wins on the root: an override
        // with layer 3 and `layer: 5` on the placement give 5. A new name takes effect at once,
        // and messages about later keys use it.
        for (const auto& [key, value] : rootKeys) {
            std::string name = key.Scalar();
            GameObject& root = *roots.front();
            if (name == "name") {
                root.setName(readName(value));
                continue;
            }
            const Subject subject = [&] { return name + " of " + pathOf(root, roots_); };
            readObjectValue(name, value, root, subject);
        }
        // Moves the entries up a level, so that a placement of this file can override objects that
        // came from a prefab inside it. The loaded file's builder has no use for them and lets
        // them go.
        if (prefab_) origins_.merge(instance.origins_);
    }

    // Must list the same names as readObjectValue. One missing here is refused on a placement; one
    // missing there passes this check and is then dropped without a message, because placePrefab
    // ignores the result.
    static bool isObjectValueKey(const std::string& name) {
        static const char* const keys[] = {"tag",      "layer", "active", "position",
                                           "rotation", "scale", "shape",  "rect"};
        return std::find(std::begin(keys), std::end(keys), name) != std::end(keys);
    }

    // One item of a placement's overrides: the object (a path of the prefab file; left out:
    // its only root), values of its own, and fields of its components.
    void applyOverride(const YAML::Node& item, const SceneBuilder& instance) {
        const std::string& prefab = instance.prefab_->name;
        if (!item.IsMap())
            failAt(item, "override in prefab " + prefab +
                             ": expected a map with the object and what to change, got " +
                             codec::describe(item));
        // The object key is looked for in a pass of its own, since it may be written after the
        // values it applies to. A repeated one gets through this pass and is refused by the second
        // loop.
        GameObject* target = nullptr;
        for (const auto& kv : item) {
            if (keyName(kv.first) != "object") continue;
            if (!kv.second.IsScalar())
                failAt(kv.second, "override in prefab " + prefab +
                                      ": object: expected a path like /Crane/Hook, got " +
                                      codec::describe(kv.second));
            std::string error;
            target = findObjectByPath(kv.second.Scalar(), instance.roots_, &error);
            if (!target) failAt(kv.second, "override in prefab " + prefab + ": " + error);
        }
        if (!target) {
            if (instance.roots_.size() != 1)
                failAt(item, "override in prefab " + prefab + ": it has " +
                                 std::to_string(instance.roots_.size()) +
                                 " root objects, so an override names its object");
            target = instance.roots_.front();
        }
        // buildObject records an origin for the objects it makes in a prefab, and merge brings in
        // the nested ones. For a nested object the file named is the inner prefab where it was
        // written, not the one being placed here.
        const Origin& origin = instance.origins_.at(target);
        const std::string about = "override of " + pathOf(*target, instance.roots_) + " (" +
                                  *origin.file + ":" + std::to_string(origin.line) + ")";

        std::vector<std::string> seen;
        for (const auto& kv : item) {
            const YAML::Node& key = kv.first;
            const YAML::Node& value = kv.second;
            std::string name = keyName(key);
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                failAt(key, about + ": duplicate key " + inQuotes(name));
            seen.push_back(name);
            const Subject subject = [&] { return about + ": " + name; };
            // `name` and `children` are not accepted, so an override can neither rename nor add
            // objects, and the paths in the items after it still match the prefab file.
            if (name == "object" || readObjectValue(name, value, *target, subject)) continue;
            if (name == "components") {
                if (codec::isNull(value)) continue;
                if (!value.IsSequence())
                    failAt(value, subject() + ": expected a list of components, got " +
                                      codec::describe(value));
                // Read by this builder, not by `instance`: what these fields leave in context_ is
                // resolved later, among the roots of the placing file.
                for (const YAML::Node& c : value) overrideComponent(c, *target, about);
                continue;
            }
            failAt(key, about + ": unknown key " + inQuotes(name) +
                            " (an override takes object, components and the keys of an "
                            "object but name and children)");
        }
    }

    void overrideComponent(const YAML::Node& node, GameObject& object, const std::string& about) {
        if (!node.IsMap())
            failAt(node, about + ": expected a component (a map with a type), got " +
                             codec::describe(node));
        const YAML::Node typeNode = typeOf(node, about + ": ");
        std::string typeName;
        std::size_t index = 0;
        splitIndex(typeNode.Scalar(), typeName, index);
        const ComponentType* type = load_.registry.find(typeName);
        if (!type) failAt(typeNode, about + ": unknown component type " + inQuotes(typeName));
        Component* component = nullptr;
        std::size_t count = 0;
        for (const auto& c : object.components()) {
            if (&c->type() != type) continue;
            // The loop goes on after a match, so count ends as the total for the message. With two
            // BoxColliders, "BoxCollider[1]" matches when count is 1, and "BoxCollider[2]" fails
            // with "(it has 2)".
            if (count++ == index) component = c.get();
        }
        if (!component)
            failAt(typeNode, about + ": no " + typeNode.Scalar() + " on it" +
                                 (count ? " (it has " + std::to_string(count) + ")" : ""));
        applyFields(node, *component, about + ": ");
    }

    // The scalar `type` of a component entry.
    static YAML::Node typeOf(const YAML::Node& node, const std::string& prefix) {
        // Goes through the whole entry even after a hit, which catches a second type, or a key
        // that is not a scalar, before a component is created or changed.
        std::optional<YAML::Node> found;
        for (const auto& kv : node) {
            if (keyName(kv.first) != "type") continue;
            if (found) failAt(kv.first, prefix + "duplicate key \"type\"");
            found.emplace(kv.second);
        }
        if (!found) failAt(node, prefix + "a component needs a type");
        if (!found->IsScalar())
            failAt(*found,
                   prefix + "type: expected a component type name, got " + codec::describe(*found));
        return *found;
    }

    Shape readShape(const YAML::Node& node, const Subject& subject) {
        if (!node.IsMap())
            failAt(node, subject() +
                             ": expected {kind: box|cylinder|sphere, size, center, "
                             "color, texture, tiling}, got " +
                             codec::describe(node));
        Shape shape;
        std::vector<std::string> seen;
        for (const auto& kv : node) {
            std::string key = keyName(kv.first);
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                failAt(kv.first, subject() + ": duplicate key " + inQuotes(key));
            seen.push_back(key);
            // Nests the subject, so an error in a shape's size starts with "shape of /Canvas/Menu
            // size".
            const Subject inner = [&] { return subject() + " " + key; };
            if (key == "kind")
                read(kv.second, shape.kind, inner);
            else if (key == "size")
                read(kv.second, shape.size, inner);
            else if (key == "center")
                read(kv.second, shape.center, inner);
            else if (key == "color")
                read(kv.second, shape.color, inner);
            else if (key == "texture")
                shape.texture = readTexture(kv.second, inner);
            else if (key == "tiling")
                read(kv.second, shape.tiling, inner);
            else if (key == "uvOffset")
                read(kv.second, shape.uvOffset, inner);
            else
                failAt(kv.first, subject() + ": unknown key " + inQuotes(key) +
                                     " (a shape has kind, size, center, color, texture, "
                                     "tiling and uvOffset)");
        }
        return shape;
    }

    // A texture name of the scenes' textures/ folder; `~` or no value for none.
    std::string readTexture(const YAML::Node& node, const Subject& subject) {
        std::string name;
        read(node, name, subject);
        if (name.empty()) return name;
        // An entry starts as false and turns true if the file is found, so a name is looked up on
        // disk at most once per load. A name that is not plain stays false without touching the
        // disk and gets the same message as a missing file.
        auto [it, fresh] = load_.textures.try_emplace(name, false);
        if (fresh && plainTextureName(name)) {
            std::error_code ec;
            it->second = std::filesystem::is_regular_file(load_.texturesDir / (name + ".png"), ec);
        }
        if (!it->second)
            failAt(node, "unknown texture " + inQuotes(name) + " (no " + name + ".png in " +
                             load_.texturesDir.string() + ")");
        return name;
    }

    UiRect readRect(const YAML::Node& node, const Subject& subject) {
        // Done by hand because readFloats is called directly and not through read. check throws on
        // an error, so v is not used unless the read succeeded.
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
        const YAML::Node typeNode = typeOf(node, "");
        // The type is looked up as written. No index is split off as in an override, since an
        // entry here adds a component instead of choosing one.
        const ComponentType* type = load_.registry.find(typeNode.Scalar());
        if (!type) failAt(typeNode, "unknown component type " + inQuotes(typeNode.Scalar()));
        // Created before its fields are read, because they are set on the live component; a bad
        // field therefore fails with the component already on the object.
        Component* component = object.addComponent(*type);
        if (!component) failAt(typeNode, "component type " + type->name() + " cannot be created");
        applyFields(node, *component, "");
    }

    // Every key of a component entry but `type`, as fields of `component`; `prefix` starts
    // each message.
    void applyFields(const YAML::Node& node, Component& component, const std::string& prefix) {
        const ComponentType& type = component.type();
        struct Entry {
            std::size_t order;
            const FieldDesc* field;
            YAML::Node key;
            YAML::Node value;
        };
        // Collected first and applied afterwards, so an unknown or repeated field fails before a
        // value is set on the component.
        std::vector<Entry> entries;
        for (const auto& kv : node) {
            std::string name = keyName(kv.first);
            if (name == "type") continue;
            const FieldDesc* field = findField(type, name);
            if (!field)
                failAt(kv.first, prefix + "unknown field " + inQuotes(name) + " on " + type.name());
            // Compares descriptors, not text, so two keys that findField maps to one field would
            // count as a repetition.
            for (const Entry& e : entries)
                if (e.field == field)
                    failAt(kv.first,
                           prefix + "duplicate field " + inQuotes(name) + " on " + type.name());
            entries.push_back({declaredOrder(type, field), field, kv.first, kv.second});
        }
        // Applied in the order the type declares its fields, so a setter that depends on
        // another field (a slider value on its limits) sees it whatever the file's order.
        // Indices are sorted, not entries: assigning a YAML::Node rebinds the node it
        // refers to, which would rewrite the document.
        std::vector<std::size_t> sequence(entries.size());
        // Keys written value, max, min on a type declaring min, max, value have orders 2, 1, 0.
        // The sequence starts as 0, 1, 2 and is sorted to 2, 1, 0, which applies min first.
        for (std::size_t i = 0; i < sequence.size(); ++i) sequence[i] = i;
        std::stable_sort(sequence.begin(), sequence.end(), [&](std::size_t a, std::size_t b) {
            return entries[a].order < entries[b].order;
        });
        for (std::size_t i : sequence) {
            const Entry& e = entries[i];
            std::string subject =
                prefix + "field " + inQuotes(e.field->name) + " on " + type.name();
            context_.setSubject(subject);
            context_.takeErrorLine();
            std::string error = e.field->read(component, e.value, context_);
            if (error.empty()) continue;
            int line = context_.takeErrorLine();
            // The line named by the read comes first, then the value's, then the key's when the
            // value has none.
            if (!line) line = lineOf(e.value);
            if (!line) line = lineOf(e.key);
            failAt(line, subject + ": " + error);
        }
        context_.setSubject({});
    }

    static std::size_t declaredOrder(const ComponentType& type, const FieldDesc* field) {
        // Own fields come first, then the common ones: on a type with 3 fields the second common
        // field gets 3 + 1 = 4. A field in neither list sorts last, and the stable sort keeps such
        // fields in file order.
        const auto& own = type.fields();
        for (std::size_t i = 0; i < own.size(); ++i)
            if (&own[i] == field) return i;
        const auto& common = commonFields();
        for (std::size_t i = 0; i < common.size(); ++i)
            if (&common[i] == field) return own.size() + i;
        return own.size() + common.size();
    }

    Load& load_;
    const PrefabFiles::File* prefab_;
    FieldContext context_;
    std::vector<GameObject*> roots_;
    // Only for a prefab's builder: where each of its objects was written, nested prefabs'
    // included.
    std::unordered_map<const GameObject*, Origin> origins_;
};

}  // namespace

std::optional<SceneFileError> buildSceneText(const std::string& text, const std::string& fileName,
                                             Scene& scene, World& world,
                                             const ComponentRegistry& registry,
                                             const std::filesystem::path& scenesDir) {
    if (!world.loading())
        return SceneFileError{fileName, 0, "scene files are built inside a load batch"};
    YAML::Node doc;
    // The text is parsed before a builder exists, so a syntax error creates no objects. A failure
    // after this point leaves those already built in the world; nothing here removes them.
    if (auto bad = parseYamlDocument(text, doc))
        return SceneFileError{fileName, bad->line, bad->message};
    std::filesystem::path file(fileName);
    try {
        // With no scenes directory given, scenes/level.yaml looks for prefabs under scenes and for
        // textures in scenes/textures.
        const std::filesystem::path root = scenesDir.empty() ? file.parent_path() : scenesDir;
        Load load{scene, world, registry, PrefabFiles(root, file), root / "textures"};
        SceneBuilder(load, nullptr).build(doc, 1);
    } catch (const Failure& f) {
        return SceneFileError{fileName, f.line, f.message};
    } catch (const YAML::Exception& e) {
        return SceneFileError{fileName, e.mark.is_null() ? 0 : e.mark.line + 1, e.msg};
    } catch (const std::exception& e) {
        // Comes last because YAML::Exception is a std::exception too and would lose its line
        // number here.
        return SceneFileError{fileName, 0, std::string("cannot build the scene: ") + e.what()};
    }
    return std::nullopt;
}

std::optional<SceneFileError> buildSceneFile(const std::filesystem::path& file, Scene& scene,
                                             World& world, const ComponentRegistry& registry,
                                             const std::filesystem::path& scenesDir) {
    std::string text, error;
    // A read failure belongs to no line, so it is reported with 0, before a document or an object
    // exists.
    if (!readWholeFile(file, kMaxSceneFileBytes, text, error))
        return SceneFileError{file.string(), 0, error};
    return buildSceneText(text, file.string(), scene, world, registry, scenesDir);
}

}  // namespace tl
