/*
 * Draws into multisampled renderbuffers and hands the result back as ordinary pixels. create()
 * builds two framebuffers: one with samples, which bind() selects for drawing, and one without,
 * into which readPixels() resolves the colour before copying it to memory. create() must have
 * succeeded first, and these calls, like the destructor, need the OpenGL context that owns the
 * objects to be current. writePng() takes the row order that readPixels() returns.
 */
#include "platform/desktop/offscreen_target.h"

#include <stb_image_write.h>

#include <cstring>

namespace tl {

OffscreenTarget::~OffscreenTarget() {
    GLuint fbos[] = {drawFbo_, resolveFbo_};
    GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
    // OpenGL ignores zero names in a delete call, so one nonzero handle is enough to pass the
    // whole array.
    if (drawFbo_ || resolveFbo_) gl::DeleteFramebuffers(2, fbos);
    if (colorRb_ || depthRb_ || resolveRb_) gl::DeleteRenderbuffers(3, rbs);
}

bool OffscreenTarget::create(int width, int height, int samples, std::string& error) {
    width_ = width;
    height_ = height;
    gl::GenRenderbuffers(1, &colorRb_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    gl::GenRenderbuffers(1, &depthRb_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                       height);
    gl::GenFramebuffers(1, &drawFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    // The status is kept for later, so the bindings are back at 0 before a failure is reported;
    // the destructor then frees what was made.
    bool drawComplete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    gl::GenRenderbuffers(1, &resolveRb_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::GenFramebuffers(1, &resolveFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    bool resolveComplete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!drawComplete || !resolveComplete) {
        error = "the offscreen framebuffer is incomplete";
        return false;
    }
    return true;
}

void OffscreenTarget::bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

void OffscreenTarget::readPixels(std::vector<std::uint8_t>& rgba) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // glReadPixels cannot read a multisampled framebuffer, so this blit merges the samples first;
    // both rectangles must have the same size for that.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    // OpenGL counts rows from the bottom.
    std::vector<std::uint8_t> swap(row);
    // Rows trade places from the outside in: with a height of 5, rows 0 and 4 swap, then 1 and 3,
    // and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = rgba.data() + row * static_cast<std::size_t>(y);
        std::uint8_t* b = rgba.data() + row * static_cast<std::size_t>(height_ - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The UI pass writes alpha as blended coverage; a picture is opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The PNG writer is not told the vector's length, so a mismatch must stop here; a 2 by 2
    // picture needs 16 bytes.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "the picture has the wrong number of pixels";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace tl
