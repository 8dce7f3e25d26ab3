#pragma once
// The prefab files one scene load places (docs/scene-format.md, "Prefabs"): where a
// `prefab:` path points inside the scenes directory, each file read and parsed once per
// load however often it is placed, and the chain of files being placed, so that a file
// placing itself (directly or through others) is refused instead of recursing forever.
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// What is wrong with a YAML text: 1-based line (0 when unknown) and message.
struct DocumentError {
    int line = 0;
    std::string message;
};

// Parses `text` into `doc`; yaml-cpp's exceptions become a DocumentError.
std::optional<DocumentError> parseYamlDocument(const std::string& text, YAML::Node& doc);

class PrefabFiles {
public:
    struct File {
        std::string name;           // as written after `prefab:`, for messages
        std::filesystem::path key;  // the canonical path: the file's identity in cycles
        YAML::Node doc;
    };

    // `topFile` is the file being loaded; it takes part in cycles when it is itself placed.
    PrefabFiles(std::filesystem::path scenesDir, const std::filesystem::path& topFile);

    // The parsed file at `relative` ("prefabs/crane.yaml"), or nullptr with the reason in
    // `error` (its line is a line of the prefab file, 0 when the reason is not in it).
    const File* open(std::string_view relative, DocumentError& error);

    // While it lives, `file` is being placed. A file that is already being placed makes it
    // fail with the chain that leads back to it in `error`.
    class Placing {
    public:
        Placing(PrefabFiles& files, const File& file, std::string& error);
        ~Placing();
        Placing(const Placing&) = delete;
        Placing& operator=(const Placing&) = delete;
        bool ok() const { return entered_; }

    private:
        PrefabFiles& files_;
        bool entered_ = false;
    };

private:
    std::filesystem::path scenesDir_;
    std::map<std::filesystem::path, std::unique_ptr<File>> cache_;  // by identity
    std::map<std::filesystem::path, const File*> byPath_;           // by the normal relative path
    // Outermost first; the top file's name is empty when it is not in the scenes directory.
    std::vector<std::pair<std::filesystem::path, std::string>> chain_;
};

}  // namespace tl
