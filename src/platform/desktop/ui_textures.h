#pragma once
// GPU textures for the UI: raw images' pixels and sprite pictures (NAME.png in a folder).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/desktop/gl_api.h"
#include "platform/ui/widgets.h"

namespace tl {

class Log;

class UiTextures {
public:
    explicit UiTextures(Log& log) : log_(log) {}
    ~UiTextures();
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    void setSpritesDir(std::filesystem::path dir) { spritesDir_ = std::move(dir); }
    // The texture of a raw image's pixels, uploaded once for each Texture object; 0 for none.
    GLuint rawImage(const std::shared_ptr<const Texture>& texture);
    // The texture of sprite NAME, or 0 when the folder has no such picture.
    GLuint sprite(const std::string& name);
    // Frees the textures of raw images whose pixels are gone.
    void collectUnused();

private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        GLuint id = 0;
    };
    static GLuint upload(int width, int height, const std::uint8_t* rgba);

    Log& log_;
    std::filesystem::path spritesDir_;
    std::unordered_map<const Texture*, Uploaded> raw_;
    std::unordered_map<std::string, GLuint> sprites_;  // 0: looked for, not found
};

}  // namespace tl
