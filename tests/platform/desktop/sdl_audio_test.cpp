// Sound through SDL2 with its silent "dummy" device, so no sound card is needed.
#include "platform/desktop/sdl_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/app/log.h"
#include "platform/audio/audio.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class SdlAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // This has to come before open(), since SDL reads the variable when its audio starts. The
        // last argument replaces a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = tl::SdlAudioBackend::open(kSounds, engine.audio(), engine.log(), error);
        // open() reports failure with a null pointer and a reason, which becomes the skip message.
        if (!backend) GTEST_SKIP() << error;
    }
    const fs::path kSounds = fs::path(TIMBERLINE_SCENES_DIR).parent_path() / "sounds";
    std::unique_ptr<tl::SdlAudioBackend> backend;
};

TEST_F(SdlAudioTest, LoadsEveryClipOfTheSoundsFolderAndKnowsHowLongEachLasts) {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(kSounds))
        if (entry.path().extension() == ".wav") ++files;
    // Without this floor, an empty folder and a backend that loaded nothing would agree at 0 and
    // pass.
    EXPECT_GE(files, 2u);
    EXPECT_EQ(backend->clipCount(), files);
    // The backend has not been handed to the engine in this test, so open() itself must have given
    // the clip lengths to the audio system.
    EXPECT_NEAR(engine.audio().clipLength("click"), 0.06, 0.002);
    EXPECT_NEAR(engine.audio().clipLength("music"), 4.0, 0.002);
}

TEST_F(SdlAudioTest, SourcesPlayTheirClipsForTheirLengthAndThePauseHoldsTheDevice) {
    // The move below passes ownership to the audio system and empties the member, so a plain
    // pointer is kept for asking about the device.
    tl::SdlAudioBackend* sound = backend.get();
    engine.audio().setBackend(std::move(backend));
    EXPECT_FALSE(sound->devicePaused());

    tl::GameObject& o = object("Menu");
    auto* source = o.addComponent<tl::AudioSource>();
    source->clip = "click";
    source->play();
    EXPECT_TRUE(source->isPlaying());
    frames(6);  // 0.1 s: the 0.06 s click is over
    EXPECT_FALSE(source->isPlaying());

    // The pause is set on the audio system and read from the device, which shows that it is passed
    // all the way down.
    engine.audio().setPaused(true);
    EXPECT_TRUE(sound->devicePaused());
    engine.audio().setPaused(false);
    EXPECT_FALSE(sound->devicePaused());

    // A clip the folder lacks plays silently and is reported once.
    source->clip = "no-such-clip";
    source->play();
    source->play();
    std::size_t reports = 0;
    // The log is searched for the clip's name, so the two plays must leave just one line that
    // mentions it.
    for (const std::string& line : engine.log().lines())
        if (line.find("no-such-clip") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
}

}  // namespace
