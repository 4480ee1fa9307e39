/*
 * Tests the effect player, which spreads sounds over a fixed set of 16 channels. Clips and named
 * sounds take different routes: a named sound is looked up in a cache and loaded when absent, and
 * the two obey different switches. Results are read from the channels' playing state and from the
 * audio log. Switches, loaded clips and the battle instance are static, so the fixture sets them
 * before each test and restores them afterwards.
 */
#include "game/core/SoundFxManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/core/BattleManager.h"
#include "game/player/UserData.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioLog;
using engine::Vector3;
using Game::Sound::SoundFxManager;

class SoundFxManagerTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    SoundFxManager* manager = nullptr;
    std::shared_ptr<const AudioClip> shot = AudioClip::Make("Sounds/shot", 1.0f);

    void SetUp() override {
        AudioLog::Clear();
        AudioClip::ClearLoaded();
        AudioClip::Add(AudioClip::Make("Money", 0.4f));
        UserData::EnableVoice = true;
        SoundFxManager::IsFxOn = true;
        Game::Core::BattleManager::instance.reset();
        manager = engine::GameObject::Create("SoundFx")->AddComponent<SoundFxManager>();
    }
    void TearDown() override {
        // The scene ends with the runtime, so manager must not be used past this point.
        runtime.reset();
        AudioClip::ClearLoaded();
        UserData::EnableVoice = true;
        SoundFxManager::IsFxOn = true;
        SoundFxManager::soundCentre = {};
        Game::Core::BattleManager::instance.reset();
    }

    // Counts the channels playing right now; a finished sound drops out once frames have been
    // stepped.
    int Busy() const {
        int busy = 0;
        for (const auto& channel : manager->channels) busy += channel->isPlaying() ? 1 : 0;
        return busy;
    }
};

TEST_F(SoundFxManagerTest, TheSeventeenthEffectIsDroppedWhileSixteenPlay) {
    ASSERT_EQ(manager->channels.size(), 16u);
    EXPECT_FALSE(manager->channels[0]->playOnAwake);
    EXPECT_TRUE(manager->channels[0]->bypassReverbZones);
    // The 17th call still returns a sound object, so a non-null result does not prove that
    // anything is audible. The log, with 16 plays, shows the drop.
    for (int i = 0; i < 17; ++i) EXPECT_NE(manager->PlaySound(shot), nullptr);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Kind::Play, "Sounds/shot"), 16);
    EXPECT_EQ(Busy(), 16);

    // 12 frames of 0.1 s make 1.2 s, longer than the 1 s clip.
    runtime->StepFrames(12, 0.1f);  // every channel free again
    EXPECT_EQ(Busy(), 0);
    manager->PlaySound(shot);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Kind::Play, "Sounds/shot"), 17);
}

// EnableVoice stops clips passed in directly but not named sounds, while the battle's
// IsEnableSounds stops named ones too. No frames are stepped, so the first Money keeps its channel
// and Busy() stays at 1 throughout.
TEST_F(SoundFxManagerTest, SwitchesThatSilenceEffects) {
    UserData::EnableVoice = false;
    EXPECT_EQ(manager->PlaySound(shot), nullptr);
    EXPECT_NE(manager->PlaySound("Money"), nullptr);  // named sounds follow the battle's switch only
    EXPECT_EQ(Busy(), 1);

    Game::Core::BattleManager::instance = std::make_unique<Game::Core::BattleManager>();
    Game::Core::BattleManager::instance->IsEnableSounds = false;
    EXPECT_EQ(manager->PlaySound("Money"), nullptr);
    EXPECT_EQ(manager->PlaySound(""), nullptr);

    UserData::EnableVoice = true;
    SoundFxManager::IsFxOn = false;
    manager->PlaySound(shot);
    EXPECT_EQ(Busy(), 1);
}

// A name without an extension gets .wav, one that has an extension keeps it. Both Money calls
// return the same cached object yet occupy two channels.
TEST_F(SoundFxManagerTest, ANamedSoundIsLoadedOnceAsWavAndStopsOnItsChannel) {
    auto first = manager->PlaySound("Money");
    auto second = manager->PlaySound("Money");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->clipName, "Money.wav");
    EXPECT_EQ(first->Clip(), AudioClip::Load("Money"));
    EXPECT_EQ(manager->CacheSoundFxs.size(), 1u);
    EXPECT_EQ(Busy(), 2);

    // Each call frees one channel playing this sound: two succeed, and the third finds none left.
    EXPECT_TRUE(manager->StopSound(*first));
    EXPECT_TRUE(manager->StopSound(*first));
    EXPECT_FALSE(manager->StopSound(*first));

    // A sound whose clip can't be loaded still comes back as an object, but takes up no channel.
    auto missing = manager->PlaySound("Nothing.ogg");
    EXPECT_EQ(missing->clipName, "Nothing.ogg");
    EXPECT_EQ(missing->Clip(), nullptr);
    EXPECT_EQ(Busy(), 0);

    manager->ClearCache();
    EXPECT_NE(manager->PlaySound("Money"), first);
}

TEST_F(SoundFxManagerTest, DistanceFactorOnTheGround) {
    SoundFxManager::soundCentre = {2.0f, -3.0f};
    struct Case {
        Vector3 origin;
        float factor;
    };
    const Case cases[] = {
        {{2.0f, 40.0f, -3.0f}, 1.0f},            // height does not count
        {{2.0f, 0.0f, 3.0f}, 1.0f},              // 6 units
        {{12.0f, 0.0f, -3.0f}, 0.75f},           // 10 units
        {{2.0f, 0.0f, 12.0f}, 0.375f},           // 15 units
        {{22.0f, 0.0f, -3.0f}, 0.0f},            // 20 units
        {{-40.0f, 0.0f, -3.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SoundFxManager::GetSoundDistanceMultiplier(c.origin), c.factor, 1e-6f)
            << c.origin.x << "," << c.origin.z;
    }
}

// The array has one sound per clip, in clip order. A random pick from an empty list must return
// quietly instead of indexing into it.
TEST_F(SoundFxManagerTest, SoundArraysAndRandomPicks) {
    const std::vector<std::shared_ptr<const AudioClip>> clips{shot, AudioClip::Load("Money")};
    auto sounds = SoundFxManager::SetupSoundArray(nullptr, clips, true, true);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1]->Clip(), clips[1]);
    EXPECT_TRUE(SoundFxManager::SetupSoundArray(nullptr, {}, false, false).empty());

    SoundFxManager::PlayRandomSound({});
    EXPECT_EQ(Busy(), 0);
    SoundFxManager::PlayRandomSound(sounds);
    EXPECT_EQ(Busy(), 1);
}

}  // namespace
