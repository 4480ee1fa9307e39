/*
 * Plays sounds and music through the controller on a stepped runtime and reads the results from
 * the audio log and the scene. AudioDictionary holds a count per path: it rests at 1 once a path
 * has been used and rises by one for each play under way or still to come. Sound starts appear in
 * the log only after a frame has been stepped, so the tests advance before counting plays. Music
 * instead runs on one current source, BGMAudioSource, which each start replaces.
 */
#include "game/core/AudioController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Scene.h"
#include "game/player/UserData.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioLog;

constexpr const char* kButton = "Audio/button_normal";
constexpr const char* kMenu = "Audio/MunesceneBGM";
constexpr float kFrame = 0.1f;

class AudioControllerTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    AudioController* controller = nullptr;

    void SetUp() override {
        // The log and the loaded clips are static and outlive a test, so both are emptied before
        // the two clips are added.
        AudioLog::Clear();
        AudioClip::ClearLoaded();
        // The lengths matter: half a second is five frames here, so the sound tests can wait for
        // the end, while the 30-second music never ends within a test.
        AudioClip::Add(AudioClip::Make(kButton, 0.5f));
        AudioClip::Add(AudioClip::Make(kMenu, 30.0f));
        UserData::EnableVoice = true;
        controller = engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
    }
    void TearDown() override {
        // The runtime goes first, taking the controller and its sources with it, before the clips
        // they play are dropped.
        runtime.reset();
        AudioClip::ClearLoaded();
        UserData::EnableVoice = true;
    }

    // Answers 0 for a path without an entry, which sets it apart from the resting count of 1.
    int Entry(const char* path) const {
        auto it = controller->AudioDictionary.find(path);
        return it == controller->AudioDictionary.end() ? 0 : it->second;
    }
    int Plays(const char* path) const { return AudioLog::Count(AudioEvent::Kind::Play, path); }
    // Adding one half before the cast rounds to the nearest frame, so 0.6 s gives 6 steps even if
    // the division lands just under 6.
    void Advance(float seconds) { runtime->StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
};

TEST_F(AudioControllerTest, AtMostThirtyPlaysOfOnePathOverlapAndTheCountFreesWhenTheyEnd) {
    // The first call leaves 1 + 1 = 2 and the thirtieth 31; the one after that is turned away and
    // leaves the count alone.
    for (int i = 0; i < 31; ++i) controller->SoundPlay(kButton);
    EXPECT_EQ(Entry(kButton), 31);  // the resting 1 and 30 under way
    Advance(kFrame);
    EXPECT_EQ(Plays(kButton), 30);
    EXPECT_NE(engine::GameObject::Find("AudioController/SoundClip"), nullptr);

    controller->SoundPlay(kButton);  // still 30 under way
    Advance(kFrame);
    EXPECT_EQ(Plays(kButton), 30);

    Advance(0.6f);
    EXPECT_EQ(Entry(kButton), 1);
    EXPECT_EQ(engine::GameObject::Find("AudioController/SoundClip"), nullptr);
    controller->SoundPlay(kButton);
    Advance(kFrame);
    // The log keeps adding up, so this is the earlier 30 plus the one new play.
    EXPECT_EQ(Plays(kButton), 31);
}

TEST_F(AudioControllerTest, RepeatsStartOneClipLengthApart) {
    controller->SoundPlay(kButton, 1.0f, 3);
    // The three plays are counted at once, before the first has started: 1 + 3. With a clip of 0.5
    // s they start near 0, 0.5 and 1.0 s and are over by the last check at 1.8 s.
    EXPECT_EQ(Entry(kButton), 4);
    Advance(0.2f);
    EXPECT_EQ(Plays(kButton), 1);
    Advance(0.5f);  // 0.7 s
    EXPECT_EQ(Plays(kButton), 2);
    Advance(0.5f);  // 1.2 s
    EXPECT_EQ(Plays(kButton), 3);
    Advance(0.6f);
    EXPECT_EQ(Entry(kButton), 1);
}

TEST_F(AudioControllerTest, NothingWithSoundEffectsOffAndOnlyAnEntryForAPathWithoutClip) {
    UserData::EnableVoice = false;
    controller->SoundPlay(kButton);
    EXPECT_TRUE(controller->AudioDictionary.empty());

    UserData::EnableVoice = true;
    controller->SoundPlay("Audio/nothing_here", 1.0f, 2);
    Advance(0.5f);
    // The two plays asked for were given back, leaving the resting 1, although no clip was ever
    // found.
    EXPECT_EQ(Entry("Audio/nothing_here"), 1);
    EXPECT_TRUE(AudioLog::Events().empty());
}

TEST_F(AudioControllerTest, MusicLoopsOnOneSourceAndAMissingPathStopsItWithoutNewMusic) {
    controller->BGMPlay(kMenu, 0.0f);
    ASSERT_TRUE(controller->BGMAudioSource);
    engine::AudioSource* music = controller->BGMAudioSource.Get();
    EXPECT_EQ(music->gameObject()->name, "LoopSound");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());

    controller->BGMSetVolume(1.0f);
    controller->BGMPause();
    EXPECT_FALSE(music->isPlaying());
    controller->BGMReplay();
    EXPECT_TRUE(music->isPlaying());
    // The volume set before the pause is still there after the replay; the music had started at 0.
    EXPECT_FLOAT_EQ(music->volume, 1.0f);

    controller->PlayOnceBGMAudioClip(AudioClip::Load(kMenu), 1.0f);
    EXPECT_EQ(controller->BGMAudioSource->gameObject()->name, "BGMSound");
    // Despite the method's name, the source it starts is set to loop.
    EXPECT_TRUE(controller->BGMAudioSource->loop);

    controller->BGMPlay("Audio/no_such_music", 1.0f);
    // The reference empties at once, but the object itself is looked for only after a frame, when
    // its destruction has taken effect.
    EXPECT_FALSE(controller->BGMAudioSource);
    Advance(kFrame);
    EXPECT_EQ(engine::GameObject::Find("AudioController/BGMSound"), nullptr);
    EXPECT_NE(engine::GameObject::Find("AudioController/LoopSound"), nullptr);  // not stopped by a later start
}

TEST_F(AudioControllerTest, ASecondControllerRemovesItselfAndTheFirstOutlivesSceneLoads) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<AudioController>();
    // A Ref, because the object is expected to vanish during the next frame and the raw pointer
    // could not show that.
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    Advance(kFrame);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AudioController::Instance.Get(), controller);
    EXPECT_EQ(controller->gameObject()->scene()->name(), "DontDestroyOnLoad");
}

}  // namespace
