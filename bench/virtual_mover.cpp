#include "virtual_mover.h"

namespace bench {

namespace {
class Mover final : public VirtualMover {
public:
    void update() override { x_ += 0.01f; }

private:
    // As large as the engine's component doing the same work (its base holds the engine's
    // bookkeeping), so the two loops cover the same memory.
    char bookkeeping_[44] = {};
    float x_ = 0.f;
};
}  // namespace

std::unique_ptr<VirtualMover> makeVirtualMover() {
    return std::make_unique<Mover>();
}

}  // namespace bench
