/*
 * Passes changes of an object's state on to its world: a new active flag or parent ends in
 * World::refreshActivation, and a created component is handed to World::attach.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

namespace tl {

GameObject::GameObject(World& world, std::string name, Scene* scene)
    : world_(&world), scene_(scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->refreshActivation(*this);
}

void GameObject::setScene(Scene* scene) {
    transform_.forEachInSubtree([scene](Transform& t) { t.gameObject().scene_ = scene; });
}

// An object that becomes a root keeps the scene it had, since there is no parent to take one from.
void GameObject::onParentChanged() {
    // A re-parented object takes the scene of its new root, so it goes when that scene goes.
    if (Transform* p = transform_.parent()) setScene(p->gameObject().scene());
    world_->refreshActivation(*this);
}

Component* GameObject::addComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    if (!c) return nullptr;
    return world_->attach(*this, std::move(c), type);
}

// Matches the exact type only, whereas the template overload also accepts derived classes.
Component* GameObject::getComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (&c->type() == &type && !c->isDestroyed()) return c.get();
    return nullptr;
}

}  // namespace tl
