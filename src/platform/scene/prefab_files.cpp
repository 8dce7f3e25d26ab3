/*
 * Finds and parses prefab files for a load and tracks which ones are being placed. open() checks
 * the text of the path, looks in two maps (by relative path, then by file identity) and goes to
 * the disk last. The builder holds a Placing while it builds from a file, which keeps that file on
 * chain_ behind the loaded file and the outer prefabs. Files are owned by cache_, so their
 * pointers last as long as the PrefabFiles object.
 */
#include "platform/scene/prefab_files.h"

#include <yaml-cpp/depthguard.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/app/file_read.h"
#include "platform/scene/scene_file.h"

namespace tl {

namespace {

// Files placing files this deep are surely a mistake; the bound also keeps the builder's
// recursion off the end of the stack.
constexpr std::size_t kMaxChain = 32;

// Gives two spellings of one file, through .. or a symbolic link, the same key. The weak form also
// accepts a path that does not exist.
std::filesystem::path identityOf(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

}  // namespace

std::optional<DocumentError> parseYamlDocument(const std::string& text, YAML::Node& doc) {
    try {
        doc = YAML::Load(text);
    } catch (const YAML::DeepRecursion& e) {
        // Its own message reads "bad file", which would send a reader looking elsewhere.
        return DocumentError{e.mark.is_null() ? 0 : e.mark.line + 1, "values nested too deeply"};
    } catch (const YAML::Exception& e) {
        return DocumentError{e.mark.is_null() ? 0 : e.mark.line + 1, e.msg};
    } catch (const std::exception& e) {
        return DocumentError{0, std::string("cannot read the file: ") + e.what()};
    }
    return std::nullopt;
}

PrefabFiles::PrefabFiles(std::filesystem::path scenesDir, const std::filesystem::path& topFile)
    : scenesDir_(std::move(scenesDir)) {
    std::filesystem::path key = identityOf(topFile);
    // With scenes directory /s, /s/level.yaml becomes level.yaml, the form placements use. A top
    // file outside gives a path starting with .. and keeps the name it was given.
    std::filesystem::path relative = key.lexically_relative(identityOf(scenesDir_));
    bool inside = !relative.empty() && *relative.begin() != "..";
    chain_.emplace_back(std::move(key), inside ? relative.generic_string() : topFile.string());
}

const PrefabFiles::File* PrefabFiles::open(std::string_view relative, DocumentError& error) {
    auto fail = [&](std::string message) -> const File* {
        error = {0, std::move(message)};
        return nullptr;
    };
    std::filesystem::path path(relative);
    if (relative.empty()) return fail("a prefab path cannot be empty");
    if (path.has_root_path())
        return fail("the path is absolute; a prefab path is relative to the scenes directory");
    std::filesystem::path normal = path.lexically_normal();
    if (normal.empty() || normal == "." || *normal.begin() == "..")
        return fail("the path leaves the scenes directory");

    // Most placements repeat a path already seen: found without touching the disk.
    if (auto it = byPath_.find(normal); it != byPath_.end()) return it->second;
    std::filesystem::path full = scenesDir_ / normal;
    std::filesystem::path key = identityOf(full);
    if (auto it = cache_.find(key); it != cache_.end()) return byPath_[normal] = it->second.get();

    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return fail("no such file " + full.string());
    std::string text, readError;
    if (!readWholeFile(full, kMaxSceneFileBytes, text, readError))
        return fail(full.string() + ": " + readError);
    auto file = std::make_unique<File>();
    file->name = std::string(relative);
    file->key = key;
    if (auto bad = parseYamlDocument(text, file->doc)) {
        error = *bad;
        return nullptr;
    }
    return byPath_[normal] = cache_.emplace(key, std::move(file)).first->second.get();
}

PrefabFiles::Placing::Placing(PrefabFiles& files, const File& file, std::string& error)
    : files_(files) {
    auto& chain = files_.chain_;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i].first != file.key) continue;
        error = "prefab " + file.name + " places itself: ";
        for (std::size_t j = i; j < chain.size(); ++j) error += chain[j].second + " -> ";
        error += file.name;
        return;
    }
    // The loaded file is one entry of the chain, so 32 prefabs fit below it and the 33rd is
    // refused.
    if (chain.size() > kMaxChain) {
        error = "prefabs placed more than " + std::to_string(kMaxChain) + " files deep";
        return;
    }
    chain.emplace_back(file.key, file.name);
    entered_ = true;
}

PrefabFiles::Placing::~Placing() {
    // A refused Placing pushed nothing; popping for it would drop an outer file's entry.
    if (entered_) files_.chain_.pop_back();
}

}  // namespace tl
