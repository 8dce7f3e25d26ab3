#pragma once
// Reads a picture file that ships with the game (sprites, textures) into RGBA8 pixels. These
// files are the game's own, so they go to the system's image library as they are; pictures
// from the network go through decodeImage (platform/image) instead.
#include <filesystem>
#include <string>

#include "platform/image/texture.h"

namespace tl {

// False with the reason in `error` when the file cannot be read as a picture.
bool readPictureFile(const std::filesystem::path& file, Texture& out, std::string& error);

}  // namespace tl
