#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/object/Time.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioLog;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;

class AudioTest : public enginetest::RuntimeTest {
protected:
    AudioTest() {
        AudioLog::Clear();
        AudioClip::ClearLoaded();
        AudioClip::SetStandInLength(std::nullopt);
        AudioClip::Add(AudioClip::Make("Audio/coin", 1.0f));
    }
    // The runtime is torn down first, so that anything its objects log on the way out is cleared
    // with the rest.
    ~AudioTest() override {
        runtime.reset();
        AudioLog::Clear();
        AudioClip::ClearLoaded();
    }

    // Relies on the constructor having added the coin clip. The source comes back with its clip
    // set but not started, so a test can choose loop, pitch or group before its own Play.
    AudioSource* MakeSource(Vector3 at = {}) {
        GameObject* object = GameObject::Create("Speaker");
        object->transform()->SetPosition(at);
        AudioSource* source = object->AddComponent<AudioSource>();
        source->clip = AudioClip::Load("Audio/coin");
        return source;
    }
};

TEST_F(AudioTest, ClipsLoadByPathWithOrWithoutExtension) {
    auto coin = AudioClip::Load("Audio/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(AudioClip::Load("Audio/coin.wav"), coin);
    EXPECT_EQ(AudioClip::Load("Audio/missing"), nullptr);
    EXPECT_EQ(AudioClip::Load(""), nullptr);

    // From here an unknown path yields a clip of 0.5 s instead of null, named after the path
    // without its extension.
    AudioClip::SetStandInLength(0.5f);
    auto standIn = AudioClip::Load("Money.wav");
    ASSERT_NE(standIn, nullptr);
    EXPECT_FLOAT_EQ(standIn->length, 0.5f);
    EXPECT_EQ(standIn->name, "Money");
    EXPECT_EQ(AudioClip::Load("Money.wav"), standIn);  // one clip per path, so clips compare by identity
}

TEST_F(AudioTest, PlaysAreRecordedWithClipVolumeAndPosition) {
    AudioMixer mixer("Main");
    auto sfx = mixer.AddGroup("SFX");
    AudioSource* source = MakeSource({3.0f, 0.0f, 4.0f});
    source->volume = 0.5f;
    source->outputAudioMixerGroup = sfx;
    source->Play();
    // The scale of a one-shot multiplies the volume of the source: 0.5 * 0.5 = 0.25 in the second
    // event, against 0.5 for the plain Play.
    source->PlayOneShot(AudioClip::Load("Audio/coin"), 0.5f);

    const auto& events = AudioLog::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, AudioEvent::Kind::Play);
    EXPECT_EQ(events[0].clip, "Audio/coin");
    EXPECT_EQ(events[0].object, "Speaker");
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(events[0].position.x, 3.0f);
    EXPECT_FLOAT_EQ(events[0].position.z, 4.0f);
    EXPECT_EQ(events[0].group, "SFX");
    EXPECT_EQ(events[1].kind, AudioEvent::Kind::PlayOneShot);
    EXPECT_FLOAT_EQ(events[1].volume, 0.25f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, ANonLoopingClipEndsAndALoopingOneWraps) {
    // A frame moves the clip by 0.25 s times the pitch. Without looping, pitch 2 ends at frame 2,
    // so the inner loop stops before frame 3 and that row's timeAfter3 is not compared. With
    // looping, pitch 2 reaches 3 * 0.5 = 1.5 s, which wraps to 0.5.
    struct Case {
        bool loop;
        float pitch;
        int framesToEnd;  // 0: still playing after 12 frames
        float timeAfter3;
    };
    // Frames of 0.25 s of real time; the clip lasts 1 s.
    for (Case c : {Case{false, 1.0f, 4, 0.75f}, Case{false, 2.0f, 2, 0.0f}, Case{true, 1.0f, 0, 0.75f},
                   Case{true, 2.0f, 0, 0.5f}}) {
        // The count of End events below covers the whole log, so those of the previous case must
        // go first.
        AudioLog::Clear();
        AudioSource* source = MakeSource();
        source->loop = c.loop;
        source->pitch = c.pitch;
        source->Play();
        int ended = 0;
        for (int frame = 1; frame <= 12 && !ended; ++frame) {
            Frames(1, 0.25f);
            if (frame == 3) {
                EXPECT_FLOAT_EQ(source->time(), c.timeAfter3) << "loop " << c.loop << " pitch " << c.pitch;
            }
            if (!source->isPlaying()) ended = frame;
        }
        EXPECT_EQ(ended, c.framesToEnd) << "loop " << c.loop << " pitch " << c.pitch;
        // A wrap is not an end: in twelve frames the looping clip passes its end several times and
        // logs no End event.
        EXPECT_EQ(AudioLog::Count(AudioEvent::Kind::End), c.framesToEnd ? 1 : 0);
        engine::Object::Destroy(source->gameObject());
        // Destroy is followed by a frame so that the old source is gone before the next case makes
        // its own.
        Frames(1);
    }
}

TEST_F(AudioTest, PlaybackRunsInRealTimeAndHoldsWhilePaused) {
    AudioSource* source = MakeSource();
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    Frames(1, 0.25f);  // a paused game still plays its sounds
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Half a second passes while paused, yet the position stays at 0.25, and UnPause goes on from
    // there.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    // Stop covers the one-shot and the main clip together: one Stop event, and the position
    // returns to zero.
    source->PlayOneShot(source->clip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Kind::Stop), 1);
}

TEST_F(AudioTest, OneShotsEndOnTheirOwnBesideTheMainClip) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    AudioClip::Add(AudioClip::Make("Audio/pop", 0.5f));
    source->PlayOneShot(AudioClip::Load("Audio/pop"));
    // Two frames of 0.25 s are exactly the length of the pop clip, while the coin is only halfway
    // through its first pass.
    Frames(2, 0.25f);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Kind::End, "Audio/pop"), 1);
    EXPECT_TRUE(source->isPlaying());  // the looping clip goes on
}

TEST_F(AudioTest, ADisabledSourceIsSilent) {
    AudioSource* source = MakeSource();
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on a disabled source starts nothing and logs one warning. The request is not kept for
    // later either; it is playOnAwake that starts the clip below.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "disabled audio source"), 1);

    source->playOnAwake = true;
    source->SetEnabled(true);  // enabling plays the clip
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, MixerParametersSetOnlyWhenExposedAndDriveTheirGroup) {
    AudioMixer mixer("Settings");
    auto sfx = mixer.AddGroup("SFX");
    // UI sits below SFX, and SFX answers to the master, so the gain of UI is the product of all
    // three.
    auto ui = mixer.AddGroup("UI", sfx);
    mixer.ExposeVolume("SFX Volume", sfx);
    mixer.ExposeVolume("Master Volume", mixer.master());
    mixer.ExposeParameter("Lowpass", 22000.0f);

    float value = 1.0f;
    EXPECT_FALSE(mixer.SetFloat("BGM Volume", -80.0f));
    EXPECT_FALSE(mixer.GetFloat("BGM Volume", value));
    EXPECT_TRUE(mixer.GetFloat("Lowpass", value));
    EXPECT_FLOAT_EQ(value, 22000.0f);
    EXPECT_EQ(mixer.FindGroup("UI"), ui);

    struct Case {
        float sfxDb;
        float masterDb;
        float uiGain;
    };
    // Decibels become gain as 10^(dB / 20), so -6.0206 is about 0.5. Set on both SFX and the
    // master it gives UI 0.5 * 0.5 = 0.25, although UI has no exposed parameter of its own.
    for (Case c : {Case{0.0f, 0.0f, 1.0f}, Case{-80.0f, 0.0f, 0.0f}, Case{-6.0206f, -6.0206f, 0.25f},
                   Case{20.0f * std::log10(0.5f), 0.0f, 0.5f}}) {
        ASSERT_TRUE(mixer.SetFloat("SFX Volume", c.sfxDb));
        ASSERT_TRUE(mixer.SetFloat("Master Volume", c.masterDb));
        ASSERT_TRUE(mixer.GetFloat("SFX Volume", value));
        EXPECT_FLOAT_EQ(value, c.sfxDb);
        EXPECT_NEAR(ui->Gain(), c.uiGain, 1e-4f) << c.sfxDb << " dB under " << c.masterDb << " dB";
    }

    // A silenced group is recorded as unheard.
    mixer.SetFloat("SFX Volume", AudioMixer::kSilenceDecibels);
    AudioSource* source = MakeSource();
    source->outputAudioMixerGroup = ui;
    source->Play();
    // The event keeps both figures: the volume set on the source, and the volume left after the
    // gain of the group.
    EXPECT_FLOAT_EQ(AudioLog::Events().back().volume, 1.0f);
    EXPECT_FLOAT_EQ(AudioLog::Events().back().heardVolume, 0.0f);
}

TEST_F(AudioTest, SpatialSourcesFallWithDistanceToTheListener) {
    GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    struct Case {
        float distance;
        float blend;
        float heard;
    };
    // Heard volume at full blend is 1 / distance, held at 1 close by and no longer falling past
    // maxDistance: at 100 it is 1 / 20 = 0.05. Blend mixes this with the flat volume, so 0.5 at
    // distance 10 gives 0.5 * 1 + 0.5 * 0.1 = 0.55.
    for (Case c : {Case{0.5f, 1.0f, 1.0f}, Case{10.0f, 1.0f, 0.1f}, Case{10.0f, 0.0f, 1.0f}, Case{10.0f, 0.5f, 0.55f},
                   Case{100.0f, 1.0f, 0.05f}}) {
        AudioSource* source = MakeSource({c.distance, 0.0f, 0.0f});
        source->spatialBlend = c.blend;
        source->maxDistance = 20.0f;
        EXPECT_NEAR(source->heardVolume(), c.heard, 1e-5f) << c.distance << " at blend " << c.blend;
        source->mute = true;
        EXPECT_FLOAT_EQ(source->heardVolume(), 0.0f);
    }
}

}  // namespace
