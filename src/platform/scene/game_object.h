#pragma once
// A named node of the scene tree: tag, layer, own active flag, transform, components.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/reference_screen.h"
#include "platform/math/space.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace tl {

class World;
class Scene;

// A shape the renderer draws for the object, in its local space.
struct Shape {
    enum class Kind { Box, Cylinder, Sphere };
    Kind kind = Kind::Box;
    Vec3 size{1.f};  // box: edge lengths; cylinder: diameter, height, diameter; sphere: diameter
    Vec3 center{0.f};
    Vec4 color{0.8f, 0.8f, 0.8f, 1.f};  // tints the texture when there is one
    // A picture NAME.png of the scenes' textures/ folder, repeated `tiling` times across each
    // face; empty: the plain colour.
    std::string texture;
    Vec2 tiling{1.f};
    // Added to the texture coordinates after tiling, in whole-picture units; code writes it
    // while the game runs (scrolling belts and water). The picture repeats, so it need not wrap.
    Vec2 uvOffset{0.f};
};

class GameObject {
public:
    GameObject(World& world, std::string name, Scene* scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer & 31; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyRequested_; }

    template <class T>
    T* addComponent();
    Component* addComponent(const ComponentType& type);
    template <class T>
    T* getComponent() const;
    Component* getComponent(const ComponentType& type) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::optional<Shape> shape;
    std::optional<UiRect> rect;

    // Engine use.
    void onParentChanged();
    // Moves the object and its descendants into `scene`.
    void setScene(Scene* scene);

private:
    friend class World;
    World* world_;
    Scene* scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool born_ = true;     // false while its scene is still being built
    bool doomed_ = false;  // being freed by the world
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(addComponent(ComponentType::of<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

}  // namespace tl
