/*
 * Mixes short buffers from clips with known samples and compares the interleaved stereo output
 * with values worked out by hand. A voice is found by the address of its owner, so the int locals
 * serve only as identities and their values don't matter. The mixer keeps its play positions
 * between mix() calls, so the number of frames taken earlier in a test decides what the next
 * buffer holds.
 */
#include "platform/desktop/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clip whose left and right samples count up, so positions can be read back.
tl::AudioClip rampClip(std::size_t frames) {
    // The first frame is 0.01 and not 0, so it can be told from silence; the right side is the
    // negated left, so swapped channels show too.
    tl::AudioClip clip;
    for (std::size_t i = 0; i < frames; ++i) {
        clip.samples.push_back(0.01f * static_cast<float>(i + 1));
        clip.samples.push_back(-0.01f * static_cast<float>(i + 1));
    }
    return clip;
}

// The buffer is filled with 99 beforehand: a sample that mix() left unwritten, or only added to,
// would stand out. Each frame takes two floats, left then right.
std::vector<float> mix(tl::AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2, 99.f);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, PlaysAClipOnceAtItsVolumeThenFallsSilent) {
    tl::AudioClip clip = rampClip(3);
    tl::AudioMixer mixer;
    int owner = 0;
    mixer.play(&owner, clip, 0.5f, false);
    std::vector<float> out = mix(mixer, 5);
    // Half of 0.01, 0.02 and 0.03, then two silent frames because the clip has only three. The
    // voice is already free when this same mix() returns.
    std::vector<float> expected{0.005f,  -0.005f, 0.01f, -0.01f, 0.015f,
                                -0.015f, 0.f,     0.f,   0.f,    0.f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST(AudioMixer, ALoopWrapsAcrossBuffersUntilStopped) {
    tl::AudioClip clip = rampClip(2);
    tl::AudioMixer mixer;
    int owner = 0;
    mixer.play(&owner, clip, 1.f, true);
    std::vector<float> first = mix(mixer, 3);   // frames 1, 2, 1
    std::vector<float> second = mix(mixer, 2);  // frames 2, 1
    // Index 4 is the left sample of the third frame, where the two-frame clip has wrapped to its
    // start. The second buffer then goes on with frame 2 instead of starting over.
    EXPECT_FLOAT_EQ(first[4], 0.01f);
    EXPECT_FLOAT_EQ(second[0], 0.02f);
    EXPECT_FLOAT_EQ(second[2], 0.01f);
    mixer.stop(&owner);
    EXPECT_EQ(mixer.playingVoices(), 0);
    for (float s : mix(mixer, 4)) EXPECT_EQ(s, 0.f);
}

TEST(AudioMixer, PitchStepsThroughTheClipBetweenFramesAndChangesWhilePlaying) {
    tl::AudioClip clip = rampClip(8);
    tl::AudioMixer mixer;
    int owner = 0;
    mixer.play(&owner, clip, 1.f, false, 1.5f);
    // Positions 0, 1.5, 3: the second lies halfway between frames 2 and 3.
    std::vector<float> out = mix(mixer, 3);
    EXPECT_FLOAT_EQ(out[0], 0.01f);
    // Position 1.5 blends 0.02 and 0.03 equally into 0.025; the right channel blends in the same
    // way.
    EXPECT_FLOAT_EQ(out[2], 0.025f);
    EXPECT_FLOAT_EQ(out[3], -0.025f);
    EXPECT_FLOAT_EQ(out[4], 0.04f);
    // Twice the speed and half the volume from here: positions 4.5, 6.5, then the end.
    mixer.set(&owner, 0.5f, 2.f);
    out = mix(mixer, 3);
    // The step after position 3 was still made at the old pitch, which gives 4.5: 0.05 and 0.06
    // blend to 0.055. Steps of 2 follow, to 6.5 and then 8.5, which is past the eight frames, so
    // the voice ends.
    EXPECT_FLOAT_EQ(out[0], 0.5f * 0.055f);
    EXPECT_FLOAT_EQ(out[2], 0.5f * 0.075f);
    EXPECT_FLOAT_EQ(out[4], 0.f);
    EXPECT_EQ(mixer.playingVoices(), 0);
    // Setting an owner that plays nothing starts nothing.
    mixer.set(&owner, 1.f, 1.f);
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST(AudioMixer, ASlowLoopBlendsItsLastFrameIntoItsFirst) {
    tl::AudioClip clip = rampClip(2);
    tl::AudioMixer mixer;
    int owner = 0;
    mixer.play(&owner, clip, 1.f, true, 0.5f);
    // Positions 0, 0.5, 1, 1.5 (between the last frame and the first), 2 = 0.
    std::vector<float> out = mix(mixer, 5);
    EXPECT_FLOAT_EQ(out[2], 0.015f);
    // At 1.5 the last frame, 0.02, meets the first, 0.01. Blending with silence instead would give
    // 0.01 and an audible click at each turn of the loop.
    EXPECT_FLOAT_EQ(out[6], 0.015f);
    EXPECT_FLOAT_EQ(out[8], 0.01f);
}

TEST(AudioMixer, PlayingAgainForTheSameOwnerRestartsItsOneVoice) {
    tl::AudioClip clip = rampClip(4);
    tl::AudioMixer mixer;
    int owner = 0, other = 0;
    mixer.play(&owner, clip, 1.f, false);
    // Moves the first voice two frames in. Had the second play() not restarted it, the sum below
    // would be 0.03 + 0.01 instead of 0.01 + 0.01.
    mix(mixer, 2);
    mixer.play(&owner, clip, 1.f, false);
    mixer.play(&other, clip, 1.f, false);
    EXPECT_EQ(mixer.playingVoices(), 2);
    // Both from the start: the first frames add up.
    EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.02f);
    mixer.stop(&owner);
    EXPECT_EQ(mixer.playingVoices(), 1);
}

TEST(AudioMixer, WhenEveryVoiceIsBusyTheNearestToItsEndGivesWay) {
    tl::AudioClip longClip = rampClip(100), shortClip = rampClip(10);
    tl::AudioMixer mixer;
    // One owner more than there are voices. The vector gets its full size at once, so the element
    // addresses used as identities stay put.
    std::vector<int> owners(tl::AudioMixer::kVoices + 1);
    for (int i = 0; i < tl::AudioMixer::kVoices; ++i)
        mixer.play(&owners[static_cast<std::size_t>(i)], i == 5 ? shortClip : longClip, 1.f, false);
    // Nothing has been mixed yet, so every voice stands at its start and the ten-frame clip has
    // the least left to play.
    mixer.play(&owners.back(), longClip, 1.f, false);
    EXPECT_EQ(mixer.playingVoices(), tl::AudioMixer::kVoices);
    // The short clip's voice was taken: stopping its owner changes nothing.
    mixer.stop(&owners[5]);
    EXPECT_EQ(mixer.playingVoices(), tl::AudioMixer::kVoices);
    // The count drops now, which shows that the newcomer really holds the voice that was taken.
    mixer.stop(&owners.back());
    EXPECT_EQ(mixer.playingVoices(), tl::AudioMixer::kVoices - 1);
}

TEST(AudioMixer, LoudVoicesTogetherClipInsteadOfOverflowing) {
    tl::AudioClip loud;
    // A single frame; two voices of it add up to 1.8 and -1.8, which must be held at the ends of
    // the -1..1 range.
    loud.samples = {0.9f, -0.9f};
    tl::AudioMixer mixer;
    int a = 0, b = 0;
    mixer.play(&a, loud, 1.f, false);
    mixer.play(&b, loud, 1.f, false);
    std::vector<float> out = mix(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 1.f);
    EXPECT_FLOAT_EQ(out[1], -1.f);
}

}  // namespace

namespace {

TEST(AudioMixer, MusicAndEffectsVolumesScaleMusicAndOtherClipsApart) {
    tl::AudioClip clip = rampClip(1);
    tl::AudioMixer mixer;
    int music = 0, effect = 0, engineLoop = 0;
    mixer.setGroupVolumes(0.5f, 0.f);
    // The last argument puts the voice in the music group. The loop flag does not decide the
    // group, as the engine loop below shows.
    mixer.play(&music, clip, 1.f, true, 1.f, true);
    mixer.play(&effect, clip, 1.f, false);
    mixer.play(&engineLoop, clip, 1.f, true);  // a loop, but an effect
    // Only music is heard, 0.01 at half volume; both effects are scaled by 0.
    EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.005f);
    // The loop would otherwise go on sounding and add another 0.01 to the effect measured next.
    mixer.stop(&engineLoop);
    mixer.setGroupVolumes(0.f, 2.f);  // clamped to 1
    mixer.play(&effect, clip, 1.f, false);
    // Music is now silent and the effect plays at 0.01 times 1; without the clamp it would be
    // 0.02.
    EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.01f);
}

}  // namespace
