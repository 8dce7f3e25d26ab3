#pragma once
// The player's progress: eight integers mirrored from the settings store. Loaded on first
// use; every property set writes all of them back and flushes, so a value set here is on
// disk when the setter returns.
#include <array>
#include <cstdint>
#include <memory>

namespace tl {
struct StaticReset;
}

namespace game {

class Preferences {
public:
    // The shared instance, created with the defaults and loaded on first access.
    static Preferences& Instance();

    void Load();
    void Save();
    // Deletes every key of the store, not only these eight, then reloads the defaults.
    void Reset();

    std::int32_t Level() const { return _level; }
    void Level(std::int32_t value);
    std::int32_t LevelUnlock() const { return _levelUnlock; }
    void LevelUnlock(std::int32_t value);
    std::int32_t Score() const { return _score; }
    void Score(std::int32_t value);
    std::int32_t RateUs() const { return _rateUs; }
    void RateUs(std::int32_t value);
    std::int32_t SwordSelected() const { return _SwordSelected; }
    void SwordSelected(std::int32_t value);
    std::int32_t Sword1Unlock() const { return _Sword1Unlock; }
    void Sword1Unlock(std::int32_t value);
    std::int32_t Sword2Unlock() const { return _Sword2Unlock; }
    void Sword2Unlock(std::int32_t value);
    std::int32_t Control() const { return _control; }
    void Control(std::int32_t value);

private:
    Preferences() = default;

    // A store key and the member that mirrors it; Load and Save go through this table.
    struct StoredValue {
        const char* key;
        std::int32_t Preferences::*member;
    };
    static const std::array<StoredValue, 8> _storedValues;

    static std::unique_ptr<Preferences> _instance;
    // Drops the shared instance at every program start (each engine), so that the next
    // access loads from that engine's store.
    static const tl::StaticReset _instanceReset;

    // Defaults of a fresh store.
    std::int32_t _level = 1;
    std::int32_t _levelUnlock = 1;
    std::int32_t _score = 0;
    std::int32_t _rateUs = 1;
    std::int32_t _SwordSelected = 1;
    std::int32_t _Sword1Unlock = 0;
    std::int32_t _Sword2Unlock = 0;
    std::int32_t _control = 1;
};

}  // namespace game
