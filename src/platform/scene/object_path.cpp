/*
 * Converts between objects and paths such as /Root/Child[1]. findObjectByPath() cuts the path at
 * its slashes, parses each piece into a name and an index, and picks the match first among the
 * roots and then among the children of the previous match. buildPath() goes the other way,
 * climbing from the object to its root and counting the same-named siblings in front of each step.
 * Both directions count from 0 in list order and have to stay in agreement, or a written path
 * would lead to a different object.
 */
#include "platform/scene/object_path.h"

#include <charconv>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tl {

namespace {

// The name is a view into the searched path, so a segment must not outlive that text. The index
// counts only siblings of the same name.
struct Segment {
    std::string_view name;
    std::size_t index = 0;
};

// "Name" or "Name[k]". Only a bracketed run of digits at the end is an index, so a name like
// "Slot[a]" stays a name. False when the index does not fit.
bool parseSegment(std::string_view text, Segment& out) {
    out = {text, 0};
    if (text.size() < 3 || text.back() != ']') return true;
    std::size_t open = text.rfind('[');
    // A bracket at the very start leaves no name in front of it, so "[3]" as a whole is taken as a
    // name.
    if (open == std::string_view::npos || open == 0) return true;
    // For "Door[12]" the size is 8 and the bracket is at 4, so this takes 2 characters from
    // position 5: "12".
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    if (digits.empty()) return true;
    for (char c : digits)
        if (c < '0' || c > '9') return true;
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The text is known to be all digits here, so a failure means the number overflows size_t.
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    out = {text.substr(0, open), index};
    return true;
}

// Returns the entry that has seg.index entries of the same name before it: in a list A, B, A the
// segment A[1] gives the third entry. nameOf turns an entry into its object, which lets one loop
// serve both the root list and a transform's children.
template <class List, class NameOf>
GameObject* pick(const List& list, NameOf nameOf, const Segment& seg, std::string_view under,
                 std::string* error) {
    std::size_t seen = 0;
    for (const auto& entry : list) {
        if (nameOf(entry).name() != seg.name) continue;
        if (seen == seg.index) return &nameOf(entry);
        ++seen;
    }
    if (error) {
        std::string where = under.empty() ? "/" : std::string(under);
        // The count separates a name that does not occur at all from an index past the last match.
        if (seen == 0)
            *error = "no object " + std::string(seg.name) + " under " + where;
        else
            *error = "only " + std::to_string(seen) + (seen == 1 ? " object" : " objects") +
                     " named " + std::string(seg.name) + " under " + where;
    }
    return nullptr;
}

}  // namespace

GameObject* findObjectByPath(std::string_view path, const std::vector<GameObject*>& roots,
                             std::string* error) {
    auto fail = [&](std::string message) -> GameObject* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (path.empty() || path.front() != '/')
        return fail("path \"" + std::string(path) + "\" does not start with /");
    if (path.size() == 1) return fail("path \"/\" names no object");

    GameObject* at = nullptr;
    std::size_t pos = 1;
    // The bound includes path.size() so that a trailing slash is caught: in "/a/" the second round
    // starts at 3, finds an empty piece and fails. For "/a" the position moves to 3, past the size
    // of 2, and the loop ends.
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view text = path.substr(pos, slash - pos);
        // The part already walked, for messages: "/a" while reading b in "/a/b", and empty at the
        // root, which pick() prints as "/".
        std::string_view under = path.substr(0, pos - 1);
        if (text.empty()) return fail("empty name in path \"" + std::string(path) + "\"");
        Segment seg;
        if (!parseSegment(text, seg))
            return fail("index out of range in path \"" + std::string(path) + "\"");
        if (!at)
            at = pick(
                roots, [](GameObject* o) -> GameObject& { return *o; }, seg, under, error);
        else
            at = pick(
                at->transform().children(),
                [](Transform* t) -> GameObject& { return t->gameObject(); }, seg, under, error);
        if (!at) return nullptr;
        pos = slash + 1;
    }
    return at;
}

namespace {

std::size_t indexAmongRoots(const GameObject& object, const std::vector<GameObject*>* roots) {
    std::size_t index = 0;
    if (roots) {
        for (GameObject* o : *roots) {
            if (o == &object) break;
            if (o->name() == object.name()) ++index;
        }
        return index;
    }
    // The same roots as Scene::roots, in world order; the object itself counts even when it
    // is already marked for destruction.
    for (const auto& o : object.world().objects()) {
        // Must come before the filter below, so that the count stops at the object whatever its
        // state.
        if (o.get() == &object) break;
        if (o->scene() == object.scene() && !o->transform().parent() && !o->isDestroyed() &&
            o->name() == object.name())
            ++index;
    }
    return index;
}

// Points at the object's own name, so a step is only good while that object lives and keeps its
// name.
struct PathStep {
    const std::string* name;
    std::size_t index;
};

std::string buildPath(const GameObject& object, const std::vector<GameObject*>* roots) {
    // Gathered leaf first, written root first.
    std::vector<PathStep> steps;
    for (const GameObject* o = &object; o;) {
        const Transform* parent = o->transform().parent();
        std::size_t index = 0;
        if (parent) {
            // Children marked for destruction are counted here just as pick() counts them, which
            // keeps the indices equal on both sides.
            for (const Transform* sibling : parent->children()) {
                if (&sibling->gameObject() == o) break;
                if (sibling->gameObject().name() == o->name()) ++index;
            }
        } else {
            index = indexAmongRoots(*o, roots);
        }
        steps.push_back({&o->name(), index});
        o = parent ? &parent->gameObject() : nullptr;
    }
    std::string path;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        path += '/';
        path += *step->name;
        // Index 0 is left out because parseSegment() reads a missing bracket as 0; the third
        // "Slot" becomes "Slot[2]".
        if (step->index) {
            path += '[';
            path += std::to_string(step->index);
            path += ']';
        }
    }
    return path;
}

}  // namespace

// Without a list, a root is numbered among the roots of its own scene.
std::string pathOf(const GameObject& object) {
    return buildPath(object, nullptr);
}

std::string pathOf(const GameObject& object, const std::vector<GameObject*>& roots) {
    return buildPath(object, &roots);
}

}  // namespace tl
