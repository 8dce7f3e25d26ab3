/*
 * Uploads pictures to OpenGL on first use and hands out their ids, with 0 meaning that the caller
 * should draw a plain colour. Raw images are cached by the address of their Texture and dropped
 * once that object is gone, while sprites are cached by name until destruction. Lookups,
 * collection and destruction can all make OpenGL calls, so each needs the context current.
 */
#include "platform/desktop/ui_textures.h"

#include <algorithm>

#include "platform/app/log.h"
#include "platform/desktop/picture_file.h"

namespace tl {

namespace {

// Sprite names come from scene files and become file names: plain names only.
bool plainName(const std::string& name) {
    // Slashes are not among the allowed characters and a leading dot is refused, so "../x" fails
    // and a name stays a single path component.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == ' ' || c == '.';
    });
}

}  // namespace

UiTextures::~UiTextures() {
    for (auto& [key, entry] : raw_) gl::DeleteTextures(1, &entry.id);
    for (auto& [name, id] : sprites_)
        if (id) gl::DeleteTextures(1, &id);
}

GLuint UiTextures::upload(int width, int height, const std::uint8_t* rgba) {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are read as tightly packed, without padding between them.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

GLuint UiTextures::rawImage(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return 0;
    // Widened before multiplying, so large sizes do not overflow int. A 2 by 3 picture needs 24
    // bytes.
    const std::size_t expected =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (texture->rgba.size() != expected) return 0;  // a damaged picture draws as its colour
    auto it = raw_.find(texture.get());
    // A new Texture may reuse the address of one that is gone: the weak pointer tells.
    if (it != raw_.end() && it->second.source.lock() == texture) return it->second.id;
    if (it != raw_.end()) {
        gl::DeleteTextures(1, &it->second.id);
        raw_.erase(it);
    }
    GLuint id = upload(texture->width, texture->height, texture->rgba.data());
    // The entry holds only a weak pointer, so the cache does not keep a picture alive.
    raw_[texture.get()] = Uploaded{texture, id};
    return id;
}

GLuint UiTextures::sprite(const std::string& name) {
    if (name.empty()) return 0;
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    GLuint id = 0;
    if (!plainName(name)) {
        log_.warn("ui: sprite name \"" + name + "\" is not a plain file name; drawn as colour");
    } else if (!spritesDir_.empty()) {
        std::filesystem::path file = spritesDir_ / (name + ".png");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            Texture picture;
            std::string error;
            if (readPictureFile(file, picture, error))
                id = upload(picture.width, picture.height, picture.rgba.data());
            else
                log_.warn("ui: sprite: " + error);
        }
    }
    // Failures are stored as 0 too, so a bad or missing sprite is looked for and warned about
    // once, not every frame.
    sprites_[name] = id;
    return id;
}

void UiTextures::collectUnused() {
    for (auto it = raw_.begin(); it != raw_.end();) {
        if (it->second.source.expired()) {
            gl::DeleteTextures(1, &it->second.id);
            // erase returns the next entry, so only the other branch advances.
            it = raw_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tl
