#pragma once
// The frame benchmark's baseline objects. They are made in another file so the compiler,
// seeing only this interface, has to emit a real virtual call for each one.
#include <memory>

namespace bench {

class VirtualMover {
public:
    virtual ~VirtualMover() = default;
    virtual void update() = 0;
};

// A mover doing the same work as the engine benchmark's component.
std::unique_ptr<VirtualMover> makeVirtualMover();

}  // namespace bench
