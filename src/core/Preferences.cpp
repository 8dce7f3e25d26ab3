#include "core/Preferences.h"

#include "platform/app/statics.h"
#include "platform/engine.h"
#include "platform/store/settings_store.h"

namespace game {

namespace {

tl::SettingsStore& store() {
    return tl::engine().store();
}

}  // namespace

std::unique_ptr<Preferences> Preferences::_instance;
const tl::StaticReset Preferences::_instanceReset{[] { _instance.reset(); }};

Preferences& Preferences::Instance() {
    if (!_instance) {
        _instance.reset(new Preferences());
        _instance->Load();
    }
    return *_instance;
}

void Preferences::Load() {
    // The member initializers are the defaults, both on creation and for absent keys.
    const Preferences defaults;
    const tl::SettingsStore& s = store();
    _level = s.getInt("level", defaults._level);
    _levelUnlock = s.getInt("levelUnlock", defaults._levelUnlock);
    _score = s.getInt("score", defaults._score);
    _rateUs = s.getInt("rateUs", defaults._rateUs);
    _control = s.getInt("control", defaults._control);
    _SwordSelected = s.getInt("swordSelected", defaults._SwordSelected);
    _Sword1Unlock = s.getInt("sword1Unlock", defaults._Sword1Unlock);
    _Sword2Unlock = s.getInt("sword2Unlock", defaults._Sword2Unlock);
}

void Preferences::Save() {
    tl::SettingsStore& s = store();
    s.setInt("level", _level);
    s.setInt("levelUnlock", _levelUnlock);
    s.setInt("score", _score);
    s.setInt("rateUs", _rateUs);
    s.setInt("control", _control);
    s.setInt("swordSelected", _SwordSelected);
    s.setInt("sword1Unlock", _Sword1Unlock);
    s.setInt("sword2Unlock", _Sword2Unlock);
    // A failed flush has already been logged by the store; the game carries on regardless.
    s.flush();
}

void Preferences::Reset() {
    tl::SettingsStore& s = store();
    s.deleteAll();
    s.flush();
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
