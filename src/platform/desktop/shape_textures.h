#pragma once
// The pictures scene shapes wear: every NAME.png of a folder, read and uploaded once when
// the renderer starts, repeating, with mipmaps. Looking one up while drawing allocates nothing.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/desktop/gl_api.h"

namespace tl {

class Log;

class ShapeTextures {
public:
    ShapeTextures() = default;
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // Needs a current OpenGL context. A folder that is missing holds no textures; a file that
    // cannot be read is left out with a warning, and shapes naming it draw in their colour.
    void load(const std::filesystem::path& dir, Log& log);
    // The texture called `name`, or 0.
    GLuint find(const std::string& name) const;
    std::size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace tl
