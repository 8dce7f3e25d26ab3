#pragma once
// Reading a whole file that a user or a script names: only a regular file is read, up to a
// size cap, and every failure is a message, never an exception.
#include <cstddef>
#include <filesystem>
#include <string>

namespace tl {

// The contents of `file` in `text`, or false with `error` set to "cannot read (REASON)":
// a missing file, a directory or other non-regular file, a read error, or a file larger
// than `maxBytes`.
bool readWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                   std::string& error);

}  // namespace tl
