/*
 * Mirrors eight integers between memory and the engine's settings store. One table pairs each
 * store key with its member, and both Load and Save walk it, so a new value needs a member, its
 * accessors and a table row. Getters read memory only, while a setter changes one member and then
 * saves the whole set.
 */
#include "core/Preferences.h"

#include "platform/app/statics.h"
#include "platform/engine.h"
#include "platform/store/settings_store.h"

namespace game {

namespace {

// Fetched at each call rather than kept, so a later engine's store is picked up.
tl::SettingsStore& store() {
    return tl::engine().store();
}

}  // namespace

// The keys are the saved format: after renaming one, Load no longer finds the old value and falls
// back to the default. A new row also needs a larger array size, here and in the header.
const std::array<Preferences::StoredValue, 8> Preferences::_storedValues = {{
    {"level", &Preferences::_level},
    {"levelUnlock", &Preferences::_levelUnlock},
    {"score", &Preferences::_score},
    {"rateUs", &Preferences::_rateUs},
    {"control", &Preferences::_control},
    {"swordSelected", &Preferences::_SwordSelected},
    {"sword1Unlock", &Preferences::_Sword1Unlock},
    {"sword2Unlock", &Preferences::_Sword2Unlock},
}};

std::unique_ptr<Preferences> Preferences::_instance;
const tl::StaticReset Preferences::_instanceReset{[] { _instance.reset(); }};

Preferences& Preferences::Instance() {
    if (!_instance) {
        // Uses new directly because the constructor is private and std::make_unique could not
        // reach it.
        _instance.reset(new Preferences());
        _instance->Load();
    }
    return *_instance;
}

void Preferences::Load() {
    // The member initializers are the defaults, both on creation and for absent keys.
    const Preferences defaults;
    const tl::SettingsStore& s = store();
    for (const StoredValue& v : _storedValues)
        this->*v.member = s.getInt(v.key, defaults.*v.member);
}

void Preferences::Save() {
    tl::SettingsStore& s = store();
    for (const StoredValue& v : _storedValues) s.setInt(v.key, this->*v.member);
    // A failed flush has already been logged by the store; the game carries on regardless.
    s.flush();
}

void Preferences::Reset() {
    tl::SettingsStore& s = store();
    s.deleteAll();
    s.flush();
    // With the store emptied, this puts the initializers back, such as level 1 and score 0.
    // Without it, memory would keep the old progress and the next setter would write it back.
    Load();
}

// Each setter saves at once, even when the value is unchanged.
void Preferences::Level(std::int32_t value) {
    _level = value;
    Save();
}

void Preferences::LevelUnlock(std::int32_t value) {
    _levelUnlock = value;
    Save();
}

void Preferences::Score(std::int32_t value) {
    _score = value;
    Save();
}

void Preferences::RateUs(std::int32_t value) {
    _rateUs = value;
    Save();
}

void Preferences::SwordSelected(std::int32_t value) {
    _SwordSelected = value;
    Save();
}

void Preferences::Sword1Unlock(std::int32_t value) {
    _Sword1Unlock = value;
    Save();
}

void Preferences::Sword2Unlock(std::int32_t value) {
    _Sword2Unlock = value;
    Save();
}

void Preferences::Control(std::int32_t value) {
    _control = value;
    Save();
}

}  // namespace game
