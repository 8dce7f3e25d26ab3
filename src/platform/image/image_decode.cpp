#include "platform/image/image_decode.h"

#include <climits>
#include <cstring>

// The decoder is not hardened against hostile files of every format it knows; thumbnails
// are PNG or JPEG, so only those are compiled in. The copy is private (static): the
// program also links the shared stb library (the desktop's UI library brings it), whose
// stbi_* functions and their failure reason this copy must not stand in for.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_THREAD_LOCALS
#include <stb_image.h>

namespace tl {

std::shared_ptr<const Texture> decodeImage(std::string_view bytes, int maxDimension,
                                           std::string& error) {
    if (bytes.empty()) {
        error = "no data";
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "too much data";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > maxDimension || height > maxDimension) {
        error = "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is larger than " + std::to_string(maxDimension) + " on a side";
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = std::string("cannot decode the picture: ") + (reason ? reason : "unknown error");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    texture->rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace tl
