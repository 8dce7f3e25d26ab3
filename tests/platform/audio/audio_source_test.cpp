// Audio sources' live changes and the record of plays scenarios read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "support/engine_fixture.h"

namespace {

// Values are copied out of the source, so a record keeps what one update carried even when the
// source changes later.
struct Change {
    std::string clip;
    float volume;
    float pitch;
};

// Stands in for a sound device. Only update() leaves a trace; plays, stops and pauses are
// swallowed, so an empty list means that no live change was passed on. The list belongs to the
// test, which can still read it after giving the backend away.
class RecordingBackend : public tl::AudioBackend {
public:
    explicit RecordingBackend(std::vector<Change>& changes) : changes_(changes) {}
    void play(const tl::AudioSource&) override {}
    void stop(const tl::AudioSource&) override {}
    void update(const tl::AudioSource& s) override {
        changes_.push_back({s.clip, s.volume, s.pitch});
    }
    void setPaused(bool) override {}

private:
    std::vector<Change>& changes_;
};

class AudioSourceTest : public testing_support::EngineTest {
protected:
    // Every call makes a new object, so asking twice for one name gives two independent sources
    // that share a clip.
    tl::AudioSource& source(const std::string& clip) {
        tl::AudioSource* s = object(clip).addComponent<tl::AudioSource>();
        s->clip = clip;
        return *s;
    }
};

TEST_F(AudioSourceTest, PlayedSinceMarkCountsOnlyLaterPlaysAlsoPastTheKeptRecord) {
    tl::AudioSystem& audio = engine.audio();
    tl::AudioSource& a = source("a");
    tl::AudioSource& b = source("b");
    a.play();
    audio.mark();
    EXPECT_FALSE(audio.playedSinceMark("a"));
    // More plays since the mark than the record keeps: "a" is out of the window, not back in.
    for (std::size_t i = 0; i < tl::AudioSystem::kPlayedKept + 10; ++i) b.play();
    EXPECT_TRUE(audio.playedSinceMark("b"));
    EXPECT_FALSE(audio.playedSinceMark("a"));
    audio.mark();
    EXPECT_FALSE(audio.playedSinceMark("b"));
    a.play();
    EXPECT_TRUE(audio.playedSinceMark("a"));
    // One play of "a", kPlayedKept + 10 of "b" and one more of "a": the total goes on past the
    // kept record, and mark() does not reset it.
    EXPECT_EQ(audio.playCount(), tl::AudioSystem::kPlayedKept + 12);
}

TEST_F(AudioSourceTest, VolumeAndPitchChangesReachThePlayingVoiceOnly) {
    std::vector<Change> changes;
    engine.audio().setBackend(std::make_unique<RecordingBackend>(changes));
    tl::AudioSource& engineLoop = source("engine");
    engineLoop.loop = true;
    engineLoop.setPitch(1.3f);  // not playing: kept for the next play
    EXPECT_TRUE(changes.empty());
    engineLoop.play();
    // The source already started at 1.3, so setting the same value again must not bother the
    // backend.
    engineLoop.setPitch(1.3f);  // unchanged
    EXPECT_TRUE(changes.empty());
    engineLoop.setPitch(1.5f);
    engineLoop.setVolume(0.25f);
    // Each setter sends one update, and the update carries both values: the volume change below
    // still reports pitch 1.5.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(changes[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(changes[1].pitch, 1.5f);
    engineLoop.stop();
    engineLoop.setVolume(1.f);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(AudioSourceTest, AOneShotLastsItsLengthAtThePitchItStartedWith) {
    engine.audio().setClipLength("chop", 1.0);
    tl::AudioSource& fast = source("chop");
    tl::AudioSource& plain = source("chop");
    fast.pitch = 2.f;
    fast.play();
    plain.play();
    // At pitch 2 the one-second clip ends after 0.5 s, while the plain one runs its full second;
    // 63 frames in all make 1.05 s.
    frames(33);  // 0.55 s
    EXPECT_FALSE(fast.isPlaying());
    EXPECT_TRUE(plain.isPlaying());
    frames(30);
    EXPECT_FALSE(plain.isPlaying());
}

}  // namespace
