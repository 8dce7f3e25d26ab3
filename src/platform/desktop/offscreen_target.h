#pragma once
// A framebuffer of fixed size to draw into without a visible window, and its pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/gl_api.h"

namespace tl {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Multisampled colour and depth, resolved into plain colour for reading.
    bool create(int width, int height, int samples, std::string& error);
    int width() const { return width_; }
    int height() const { return height_; }
    void bind() const;
    // RGBA8, rows from top to bottom.
    void readPixels(std::vector<std::uint8_t>& rgba) const;

private:
    int width_ = 0, height_ = 0;
    GLuint drawFbo_ = 0, resolveFbo_ = 0;
    GLuint colorRb_ = 0, depthRb_ = 0, resolveRb_ = 0;
};

// Writes RGBA8 pixels (rows top to bottom) as a PNG file.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace tl
