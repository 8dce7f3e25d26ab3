#pragma once
// Decodes PNG and JPEG data into RGBA8 pixels.
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/texture.h"

namespace tl {

// The picture in `bytes`, or nullptr with the reason in `error`. Pictures wider or taller
// than `maxDimension` are refused before any pixel memory is taken.
std::shared_ptr<const Texture> decodeImage(std::string_view bytes, int maxDimension,
                                           std::string& error);

}  // namespace tl
