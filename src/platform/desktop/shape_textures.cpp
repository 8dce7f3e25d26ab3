/*
 * Uploads a folder of PNG pictures as mipmapped, repeating OpenGL textures and looks them up by
 * file name without extension. Id 0 stands for no texture throughout. Loading, lookup by name and
 * deletion share one map that owns the ids, so loading and destruction both need the GL context
 * current.
 */
#include "platform/desktop/shape_textures.h"

#include <algorithm>
#include <vector>

#include "platform/app/log.h"
#include "platform/desktop/picture_file.h"

namespace tl {

namespace {

GLuint upload(const Texture& picture, float anisotropy) {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    // Rows are read as tightly packed bytes; the setting stays at 1 after the upload.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // sRGB: sampling and mipmaps work on light, as the lighting does.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, picture.width, picture.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, picture.rgba.data());
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Ground seen at a low angle stays sharp with anisotropic filtering, where the driver has it.
    if (anisotropy > 1.f) gl::TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, anisotropy);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    return id;
}

float availableAnisotropy() {
    // Empties errors left by earlier calls, so that the check below speaks only for this query.
    while (gl::GetError() != GL_NO_ERROR) {
    }
    GLfloat most = 0.f;
    gl::GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &most);
    // The query fails where the extension is absent; 0 then makes upload skip the setting. A
    // driver offering 16 is held to 8.
    if (gl::GetError() != GL_NO_ERROR) return 0.f;
    return std::min(most, 8.f);
}

}  // namespace

ShapeTextures::~ShapeTextures() {
    for (auto& [name, id] : textures_) gl::DeleteTextures(1, &id);
}

void ShapeTextures::load(const std::filesystem::path& dir, Log& log) {
    std::error_code ec;
    // Having no texture folder is allowed and passes without a warning.
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".png" && entry.is_regular_file(ec))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const float anisotropy = availableAnisotropy();
    for (const auto& file : files) {
        Texture picture;
        std::string error;
        if (!readPictureFile(file, picture, error)) {
            log.warn("textures: " + error + "; shapes naming it draw in their colour");
            continue;
        }
        std::string name = file.stem().string();
        auto [it, fresh] = textures_.try_emplace(name, 0);
        // A name loaded before gives up its old texture here, or that id would be lost when
        // overwritten.
        if (!fresh) gl::DeleteTextures(1, &it->second);
        it->second = upload(picture, anisotropy);
    }
}

// Unknown and empty names both give 0, so callers need only one check.
GLuint ShapeTextures::find(const std::string& name) const {
    if (name.empty()) return 0;
    auto it = textures_.find(name);
    return it == textures_.end() ? 0 : it->second;
}

}  // namespace tl
