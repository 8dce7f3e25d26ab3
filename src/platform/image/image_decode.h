#pragma once
// Decodes pictures that come from outside (thumbnails over HTTP) into RGBA8 pixels.
//
// Only PNG (libspng) and JPEG (libjpeg-turbo) are read, told apart by their signatures;
// anything else is refused. The size a picture claims in its header is checked against the
// limits before any pixel memory is taken, so a small file cannot ask for a huge buffer.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/texture.h"

namespace tl {

struct ImageLimits {
    int maxDimension = 4096;                 // on either side
    std::size_t maxPixels = 4096ull * 4096;  // width x height
};

// The picture in `bytes`, or nullptr with the reason in `error`.
std::unique_ptr<Texture> decodeImage(std::string_view bytes, const ImageLimits& limits,
                                     std::string& error);

}  // namespace tl
