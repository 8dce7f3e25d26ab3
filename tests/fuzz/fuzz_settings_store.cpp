// The settings store's open path: whatever bytes the file holds, opening gives a usable store
// (the file read, or set aside with one warning and a fresh one made) and never a crash.
//
// With TIMBERLINE_FUZZ_SEED=FILE it writes a healthy store there and exits: the seed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/log.h"
#include "platform/store/settings_store.h"

namespace fs = std::filesystem;

namespace {

fs::path workDir() {
    static const fs::path dir = [] {
        // fsync is cheap in memory: the store syncs every commit.
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("tl-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        // A copy that outlives the static this initialises, for the clean-up at exit.
        static const fs::path* removeAtExit = new fs::path(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*removeAtExit, ec);
        });
        return d;
    }();
    return dir;
}

void fill(tl::SettingsStore& store) {
    store.setInt("level", 3);
    store.setInt("levelUnlock", 7);
    store.flush();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seed = std::getenv("TIMBERLINE_FUZZ_SEED")) {
        tl::Log log;
        log.setEcho(false);
        fill(*tl::SettingsStore::open(seed, log));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = workDir();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = dir / tl::kSettingsFileName;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tl::Log log;
    log.setEcho(false);
    {
        auto store = tl::SettingsStore::open(file, log);
        store->getInt("level", 0);
        store->hasKey("levelUnlock");
        store->setInt("fuzz", 1);
        if (!store->flush()) __builtin_trap();
        if (store->getInt("fuzz", 0) != 1) __builtin_trap();
    }
    // At most one warning, and what is at the store's name now opens without one.
    if (log.lines().size() > 1) __builtin_trap();
    tl::Log again;
    again.setEcho(false);
    auto reopened = tl::SettingsStore::open(file, again);
    if (!again.lines().empty() || reopened->getInt("fuzz", 0) != 1) __builtin_trap();
    return 0;
}
