#pragma once
// The running cameras of one engine, and which of them is the main camera: the highest
// depth; among equals, the one switched on last.
#include <cstdint>
#include <vector>

namespace tl {

class Camera;

class CameraRegistry {
public:
    // A camera switched on goes to the back of the order; one already running moves there.
    void switchedOn(Camera& camera);
    void switchedOff(const Camera& camera);
    // nullptr when no camera is running.
    Camera* main() const;

private:
    struct Running {
        Camera* camera;
        std::uint64_t onAt;  // order of switching on: later is higher
    };
    std::vector<Running> running_;
    std::uint64_t switches_ = 0;
};

}  // namespace tl
