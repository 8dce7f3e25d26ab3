/*
 * Checks how the game's saved settings load, write through to the store file, reset and survive a
 * restart. A table of keys, defaults and accessors lets the tests loop over the settings, and the
 * fixture gives every test a fresh temporary directory and a running engine. Replacing the engine
 * stands for a new run of the app. What was saved is judged through a second store opened on the
 * same file, so a value that was set but not flushed would be noticed. After a restart the tests
 * fetch the shared Preferences instance again, because it belongs to one run.
 */
#include "core/Preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/store/settings_store.h"

namespace fs = std::filesystem;

namespace game {
namespace {

// One setting as a table row. The name labels failures, the key is what the store file must
// contain, and the accessors are called through an instance, as in (prefs.*p.get)().
struct Property {
    const char* name;
    const char* key;
    std::int32_t defaultValue;
    // Getter and setter share one name, so the pointer type picks the overload: the const one
    // without arguments here, the one taking a value in the next field.
    std::int32_t (Preferences::*get)() const;
    void (Preferences::*set)(std::int32_t);
};

// The row order gives the restart test its values, 100 plus the index: "level" gets 100 and
// "control" gets 107. A new row joins the loops of all the table-driven tests.
const Property kProperties[] = {
    {"Level", "level", 1, &Preferences::Level, &Preferences::Level},
    {"LevelUnlock", "levelUnlock", 1, &Preferences::LevelUnlock, &Preferences::LevelUnlock},
    {"Score", "score", 0, &Preferences::Score, &Preferences::Score},
    {"RateUs", "rateUs", 1, &Preferences::RateUs, &Preferences::RateUs},
    {"SwordSelected", "swordSelected", 1, &Preferences::SwordSelected, &Preferences::SwordSelected},
    {"Sword1Unlock", "sword1Unlock", 0, &Preferences::Sword1Unlock, &Preferences::Sword1Unlock},
    {"Sword2Unlock", "sword2Unlock", 0, &Preferences::Sword2Unlock, &Preferences::Sword2Unlock},
    {"Control", "control", 1, &Preferences::Control, &Preferences::Control},
};

// Each test runs the game against a store file of its own and can restart it.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() replaces the six X characters in place, so it needs a writable string; the
        // real directory name is in the pattern only after the call.
        std::string pattern = (fs::temp_directory_path() / "preferences-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        log_.setEcho(false);
        startProgram();
    }
    void TearDown() override {
        // The engine goes before its directory does, so it is not left running on deleted files.
        engine_.reset();
        std::error_code ec;
        // The overload with an error code does not throw when the removal fails.
        fs::remove_all(dir_, ec);
    }

    // A new run of the app: a new engine on the same data directory, or on an in-memory store.
    void startProgram(bool inMemory = false) {
        // The old run ends before the new one begins, so two engines never share the data
        // directory.
        engine_.reset();
        tl::EngineOptions options;
        options.dataDir = dir_;
        options.inMemoryStore = inMemory;
        options.echoLog = false;
        engine_.emplace(options);
    }

    // A store of its own on the game's file: it sees only what has been flushed.
    std::unique_ptr<tl::SettingsStore> onDisk() {
        // The path comes from the running engine, so engine_ must hold a value when this is
        // called.
        return tl::SettingsStore::open(engine_->store().file(), log_);
    }

    fs::path dir_;
    tl::Log log_;
    std::optional<tl::Engine> engine_;
};

TEST_F(PreferencesTest, EmptyStoreGivesTheDefaultsAndLoadingWritesNothing) {
    Preferences& prefs = Preferences::Instance();
    for (const Property& p : kProperties) {
        EXPECT_EQ((prefs.*p.get)(), p.defaultValue) << p.name;
    }
    // Opened after the getters ran, so a default written back while loading would show up here as
    // a key.
    auto disk = onDisk();
    for (const Property& p : kProperties) EXPECT_FALSE(disk->hasKey(p.key)) << p.key;
}

TEST_F(PreferencesTest, StoredValuesAreLoadedAndAbsentKeysDefault) {
    {
        // The file changes after the engine has started but before this test first asks for the
        // instance, and the new values must still be picked up.
        auto disk = onDisk();
        disk->setInt("level", 5);
        disk->setInt("swordSelected", 3);
        disk->setInt("SwordSelected", 99);  // keys are case-sensitive; this one is not ours
        ASSERT_TRUE(disk->flush());
    }
    Preferences& prefs = Preferences::Instance();
    EXPECT_EQ(prefs.Level(), 5);
    EXPECT_EQ(prefs.SwordSelected(), 3);
    EXPECT_EQ(prefs.LevelUnlock(), 1);
    EXPECT_EQ(prefs.Control(), 1);
}

TEST_F(PreferencesTest, EachPropertyIsSavedUnderItsOwnKeyAndSurvivesARestart) {
    for (std::size_t i = 0; i < std::size(kProperties); ++i) {
        const Property& p = kProperties[i];
        SCOPED_TRACE(p.name);
        // The values differ from each other and from the defaults 0 and 1, so two settings mixed
        // up under one key cannot pass.
        const std::int32_t value = 100 + static_cast<std::int32_t>(i);
        (Preferences::Instance().*p.set)(value);
        EXPECT_EQ((Preferences::Instance().*p.get)(), value);  // read back at once

        // The setter saved every key: those set so far hold their values, the rest defaults.
        auto disk = onDisk();
        for (std::size_t j = 0; j < std::size(kProperties); ++j) {
            const Property& q = kProperties[j];
            // With i at 2, the first three keys hold 100, 101 and 102, while "rateUs" still holds
            // its default 1.
            const std::int32_t expected =
                j <= i ? 100 + static_cast<std::int32_t>(j) : q.defaultValue;
            EXPECT_TRUE(disk->hasKey(q.key)) << q.key;
            // The fallback -1 is not an expected value, so a missing key cannot pass for a stored
            // 0.
            EXPECT_EQ(disk->getInt(q.key, -1), expected) << q.key;
        }
    }
    startProgram();
    for (std::size_t i = 0; i < std::size(kProperties); ++i) {
        EXPECT_EQ((Preferences::Instance().*kProperties[i].get)(), 100 + static_cast<int>(i))
            << kProperties[i].name;
    }
}

TEST_F(PreferencesTest, SettingLevelRewritesTheOtherKeysWithTheirCurrentValues) {
    Preferences::Instance().Score(40);
    {
        // Someone else changes the file behind the loaded instance.
        auto disk = onDisk();
        disk->setInt("score", 7);
        disk->setInt("rateUs", 8);
        ASSERT_TRUE(disk->flush());
    }
    // Only the level is set, but the save writes the instance's whole state: the 7 and 8 put in
    // the file give way to 40 and 1.
    Preferences::Instance().Level(3);

    auto disk = onDisk();
    EXPECT_EQ(disk->getInt("level", 0), 3);
    EXPECT_EQ(disk->getInt("score", 0), 40);
    EXPECT_EQ(disk->getInt("rateUs", 0), 1);
    disk.reset();

    startProgram();
    EXPECT_EQ(Preferences::Instance().Level(), 3);
    EXPECT_EQ(Preferences::Instance().Score(), 40);
}

TEST_F(PreferencesTest, SettingTheValueItAlreadyHasStillWritesAndFlushes) {
    for (const Property& p : kProperties) {
        SCOPED_TRACE(p.name);
        {
            auto disk = onDisk();
            // With the file emptied and flushed, the keys found below can only come from the
            // setter call, even though it changes no value.
            disk->deleteAll();
            ASSERT_TRUE(disk->flush());
        }
        Preferences& prefs = Preferences::Instance();
        (prefs.*p.set)((prefs.*p.get)());

        auto disk = onDisk();
        for (const Property& q : kProperties) EXPECT_TRUE(disk->hasKey(q.key)) << q.key;
        EXPECT_EQ(disk->getInt(p.key, -1), (prefs.*p.get)());
    }
}

TEST_F(PreferencesTest, ResetDeletesEveryKeyOfTheStoreAndRestoresTheDefaults) {
    // This key is not in the table: it goes straight into the engine's store, to show how far
    // Reset() reaches.
    engine_->store().setInt("PolicyAgreed", 1);  // as the consent screen keeps it
    ASSERT_TRUE(engine_->store().flush());
    Preferences& prefs = Preferences::Instance();
    prefs.Level(4);
    prefs.LevelUnlock(6);
    prefs.Sword2Unlock(1);
    // Three saves have left the foreign key alone, so its absence later is the work of Reset().
    ASSERT_TRUE(onDisk()->hasKey("PolicyAgreed"));

    prefs.Reset();
    // Reset() works in place, so references taken earlier stay usable and read the defaults.
    EXPECT_EQ(&Preferences::Instance(), &prefs);
    for (const Property& p : kProperties) {
        EXPECT_EQ((prefs.*p.get)(), p.defaultValue) << p.name;
    }
    auto disk = onDisk();
    EXPECT_FALSE(disk->hasKey("PolicyAgreed"));
    for (const Property& p : kProperties) EXPECT_FALSE(disk->hasKey(p.key)) << p.key;
    disk.reset();

    startProgram();
    EXPECT_EQ(Preferences::Instance().Level(), 1);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
    EXPECT_FALSE(engine_->store().hasKey("PolicyAgreed"));
}

TEST_F(PreferencesTest, InstanceIsSharedWithinARunAndLoadedAfreshAtEachProgramStart) {
    Preferences& first = Preferences::Instance();
    EXPECT_EQ(&Preferences::Instance(), &first);
    first.Level(4);
    EXPECT_EQ(Preferences::Instance().Level(), 4);

    // Between runs the file changes; the next run must read it, not keep the old instance.
    engine_.reset();
    {
        // The file is opened by its path because no engine is running, and onDisk() would need
        // one.
        auto disk = tl::SettingsStore::open(dir_ / tl::kSettingsFileName, log_);
        EXPECT_EQ(disk->getInt("level", 0), 4);
        disk->setInt("level", 9);
        ASSERT_TRUE(disk->flush());
    }
    startProgram();
    EXPECT_EQ(Preferences::Instance().Level(), 9);

    // An in-memory store starts empty, whatever the previous run held.
    startProgram(true);
    EXPECT_EQ(Preferences::Instance().Level(), 1);
}

}  // namespace
}  // namespace game
