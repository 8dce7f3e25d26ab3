#pragma once
// Object paths: "/Root/Child/Name[2]" names an object by the names on the way down from a
// root. "Name[2]" is the third sibling called Name (counting from 0); a bare name is the
// first. Names containing '/' cannot be expressed, nor names that end in "[digits]".
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class GameObject;

// The object at `path` among `roots` (the first segment names one of them), or nullptr with
// the reason in `error`: "no object Menu under /Canvas", "only 2 objects named Item under
// /Canvas/List", or a syntax complaint.
GameObject* findObjectByPath(std::string_view path, const std::vector<GameObject*>& roots,
                             std::string* error = nullptr);

// The path that finds `object` again. Siblings are its parent's children; for a root they are
// `roots` when given, else the live roots of its scene.
std::string pathOf(const GameObject& object);
std::string pathOf(const GameObject& object, const std::vector<GameObject*>& roots);

}  // namespace tl
