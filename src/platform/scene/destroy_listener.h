#pragma once
// What keeps work on behalf of components and transforms (the tweens) and must end it as
// the world destroys them. The world knows it only through this, so it stays below it.
namespace tl {

class Component;
class Transform;

class DestroyListener {
public:
    virtual void componentDestroyed(const Component& component) = 0;
    virtual void transformDestroyed(const Transform& transform) = 0;

protected:
    ~DestroyListener() = default;
};

}  // namespace tl
