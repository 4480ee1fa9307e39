// The weapon's own clips around a burst, played by the clip player on the owner's named child, and
// hit sounds chosen by the physics material of what was hit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/weapon/WeaponSoundManager.h"
#include "game/battle/movement/AgentController.h"
#include "game/core/BatchPool.h"
#include "game/core/SoundFxManager.h"
#include "BulletFixture.h"

namespace bullettest {
namespace {

using engine::AnimationClip;
using engine::AnimationClipPtr;
using Game::Weapon::BulletEntity;

// Fixture for weapons that play clips. Every weapon made here fires bullet row 5 with the same
// template, and each clip is a separate object, so a test can ask the player about one clip by its
// pointer.
class WeaponClipsTest : public BulletTest {
protected:
    // Field initialisers run before SetUp, since the framework constructs the fixture first, so
    // the template exists before a weapon needs it.
    engine::GameObject* marker = engine::GameObject::CreateTemplate("bulletTemplate");
    AnimationClipPtr ready = std::make_shared<AnimationClip>("ready");
    AnimationClipPtr fire = std::make_shared<AnimationClip>("fire");
    AnimationClipPtr stop = std::make_shared<AnimationClip>("stop");
    AnimationClipPtr idle = std::make_shared<AnimationClip>("idle", 1.0f, true);

    void SetUp() override {
        BulletTest::SetUp();
        AddRow(R"({"Id": 5})");
    }

    // A weapon whose clips play on the owner's child "Gun", bound and past its first frame.
    BulletAgent* MakeWeapon(const std::vector<std::pair<std::string, AnimationClipPtr>>& clips, bool main,
                            const char* childName = "Gun") {
        engine::GameObject* object = engine::GameObject::Create("Weapon");
        // The object stays inactive while its fields are filled, so the component wakes with
        // owner, record and clips in place. Init follows the activation.
        object->SetActive(false);
        auto* weapon = object->AddComponent<BulletAgent>();
        weapon->Owner = owner;
        weapon->Info = std::make_shared<EquipInfo>();
        weapon->bulletPrefab = marker;
        weapon->bulletDataId = 5;
        weapon->weaponName = childName;
        weapon->IsRealMainWeapon = main;
        // An empty list leaves weaponAnimClips unset, which is a different case from a table
        // without entries.
        if (!clips.empty()) {
            weapon->weaponAnimClips.emplace();
            for (const auto& [key, clip] : clips) weapon->weaponAnimClips->Set(key, clip);
        }
        object->SetActive(true);
        weapon->Init(owner);
        runtime->Step(0.02f);
        return weapon;
    }
    // Creates the child on the first call and returns the same one afterwards. Call it before
    // MakeWeapon if the weapon is to find its child by name.
    engine::GameObject* Gun() {
        if (!gun_) gun_ = engine::GameObject::Create("Gun", owner->transform());
        return gun_;
    }

private:
    engine::GameObject* gun_ = nullptr;
};

// The checks follow TryFireNow with no step between, so the whole burst, bullets and clips, must
// be done when it returns. The clip left playing is Stop if there is one, else Idle, else nothing.
TEST_F(WeaponClipsTest, ABurstPlaysReadyThenFireForTheMainWeaponThenItsStopClip) {
    Gun();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, AnimationClipPtr>> clips;
        bool main;
        AnimationClipPtr playingAfter;  // none: the player stands stopped
        bool firePlayed;
    };
    const std::vector<Case> cases = {
        {"all clips, main weapon", {{"Ready", ready}, {"Fire", fire}, {"Stop", stop}, {"Idle", idle}}, true, stop, true},
        {"no stop clip: idle", {{"Ready", ready}, {"Fire", fire}, {"Idle", idle}}, true, idle, true},
        {"neither stop nor idle: stopped", {{"Ready", ready}, {"Fire", fire}}, true, nullptr, true},
        {"not the main weapon: no fire clip", {{"Ready", ready}, {"Fire", fire}, {"Stop", stop}}, false, stop, false},
    };
    for (const Case& c : cases) {
        BulletAgent* weapon = MakeWeapon(c.clips, c.main);
        engine::ClipPlayer* player = weapon->weaponClipPlayer.Get();
        // Gun has no player of its own in this test, so the weapon must have added one to it.
        ASSERT_NE(player, nullptr) << c.name;
        ASSERT_TRUE(weapon->TryFireNow(3, 0, engine::Vector3::forward)) << c.name;
        EXPECT_NE(player->GetState(ready), nullptr) << c.name;
        // A state shows that the clip was used. The last case has a Fire clip in its table, yet
        // expects no state, because the weapon is not the main one.
        EXPECT_EQ(player->GetState(fire) != nullptr, c.firePlayed) << c.name;
        if (c.playingAfter) {
            EXPECT_TRUE(player->IsPlaying(c.playingAfter)) << c.name;
        } else {
            EXPECT_FALSE(player->IsPlaying()) << c.name;
        }
        EXPECT_EQ(BatchPool<BulletEntity>::Count(), 3) << c.name;
        BulletEntity::DespawnAll();
        // The player sits on Gun, which outlives the weapon. If it stayed, the next weapon would
        // reuse it, and the fire state of an earlier case would make the last case fail.
        engine::Object::Destroy(player);
        engine::Object::Destroy(weapon->gameObject());
        // Gives the destroyed objects a step to go before the next weapon looks for its player.
        runtime->Step(0.02f);
    }
}

TEST_F(WeaponClipsTest, TheClipPlayerOnTheNamedChildIsReusedAndAMissingChildLeavesNone) {
    auto* existing = Gun()->AddComponent<engine::ClipPlayer>();
    EXPECT_EQ(MakeWeapon({{"Ready", ready}}, true)->weaponClipPlayer.Get(), existing);
    // Without a player, or without clips, a burst still fires its bullets.
    BulletAgent* bare = MakeWeapon({{"Ready", ready}, {"Fire", fire}, {"Stop", stop}}, true, "NoSuchChild");
    EXPECT_FALSE(bare->weaponClipPlayer);
    EXPECT_TRUE(bare->TryFireNow(2, 0, engine::Vector3::forward));
    BulletAgent* clipless = MakeWeapon({}, true);
    EXPECT_TRUE(clipless->TryFireNow(2, 0, engine::Vector3::forward));
    // The weapon with the missing child must not fall back to the player on Gun, and the one
    // without clips has nothing to play there.
    EXPECT_FALSE(existing->IsPlaying());
    // Two bullets from each of the two weapons that fired; the first weapon was made but never
    // fired.
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), 4);
}

// Only the main weapon reaches the holder's animator, and its type picks the trigger: a grenade
// sets ThrowG, a rifle sets Shoot, and None sets neither.
TEST_F(WeaponClipsTest, TheMainWeaponsShotsTriggerItsHoldersShotAnimation) {
    engine::GameObject* body = engine::GameObject::Create("Body");
    auto* animator = body->AddComponent<engine::Animator>();
    owner->SetAgentController(body->AddComponent<AgentController>());
    struct Case {
        const char* name;
        bool main;
        WeaponType type;
        bool shoot;
        bool throwG;
    };
    const std::vector<Case> cases = {
        {"main rifle", true, WeaponType::Rifle, true, false},
        {"main grenade", true, WeaponType::Grenade, false, true},
        {"other weapon", false, WeaponType::Rifle, false, false},
        {"main weapon of no type", true, WeaponType::None, false, false},
    };
    for (const Case& c : cases) {
        // A trigger stays set until something consumes it, so without these resets Shoot from the
        // rifle case would still be on in the grenade case.
        animator->ResetTrigger("Shoot");
        animator->ResetTrigger("ThrowG");
        BulletAgent* weapon = MakeWeapon({}, c.main);
        // Set after Init, so the weapon has to read its type when it fires, not when it is bound.
        weapon->weaponType = c.type;
        ASSERT_TRUE(weapon->TryFireNow(2, 0, engine::Vector3::forward)) << c.name;
        EXPECT_EQ(animator->GetBool("Shoot"), c.shoot) << c.name;
        EXPECT_EQ(animator->GetBool("ThrowG"), c.throwG) << c.name;
        engine::Object::Destroy(weapon->gameObject());
    }
    owner->SetAgentController(nullptr);
}

// Adds a sound player whose channels the tests read to learn which clips were started.
class HitSoundTest : public WeaponClipsTest {
protected:
    // The last part of the path becomes the clip's name, so this one is reported as "wood".
    std::shared_ptr<const engine::AudioClip> wood = engine::AudioClip::Make("Audio/wood", 0.2f);
    std::shared_ptr<const engine::AudioClip> metal = engine::AudioClip::Make("Audio/metal", 0.2f);
    std::shared_ptr<const engine::AudioClip> thud = engine::AudioClip::Make("Audio/thud", 0.2f);
    Game::Sound::SoundFxManager* player = nullptr;

    void SetUp() override {
        WeaponClipsTest::SetUp();
        // The switch is static, so it is set here rather than relied on from an earlier test.
        Game::Sound::SoundFxManager::IsFxOn = true;
        player = engine::GameObject::Create("SoundFx")->AddComponent<Game::Sound::SoundFxManager>();
    }
    void TearDown() override {
        engine::Object::Destroy(player->gameObject());
        WeaponClipsTest::TearDown();
    }
    // The clips playing now; every channel is stopped after reading.
    std::vector<std::string> Played() {
        // Names are collected per channel, so a clip sounding on two channels is listed twice.
        // Stopping each channel keeps its sound out of the next case, as no time passes between
        // the cases.
        std::vector<std::string> names;
        for (const auto& channel : player->channels) {
            if (!channel->isPlaying()) continue;
            names.push_back(channel->clip->name);
            channel->Stop();
        }
        return names;
    }
};

TEST_F(HitSoundTest, AHitPlaysItsMaterialsSoundOrADefaultOne) {
    auto* sounds = engine::GameObject::Create("sounds")->AddComponent<WeaponSoundManager>();
    sounds->materialSounds = {{"Wood", {wood}}, {"Metal", {metal}}, {"Metal", {thud}}};
    // A single default clip keeps the expected name fixed, however the default is chosen.
    sounds->defaulSounds = {thud};
    struct Case {
        const char* material;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"Wood", "wood"},
        {"Metal", "metal"},  // the first entry of a material wins
        {"", "thud"},        // no material
        {"Glass", "thud"},   // a material nobody listed
    };
    for (const Case& c : cases) {
        auto* collider = engine::GameObject::Create("wall")->AddComponent<engine::SphereCollider>();
        collider->sharedMaterial = c.material;
        sounds->OnHitEvent(collider);
        // Comparing the whole list also proves that no second sound was started.
        EXPECT_EQ(Played(), std::vector<std::string>{c.sound}) << c.material;
    }
    // A hit without a collider has no material to read and must still give the default sound.
    sounds->OnHitEvent(nullptr);
    EXPECT_EQ(Played(), std::vector<std::string>{"thud"});
}

// What follows a step: the fire sound and hiding the dummy bullet, each alone; a weapon with
// neither fires alike.
TEST_F(HitSoundTest, AStepPlaysTheFireSoundAndHidesTheDummy) {
    engine::GameObject::Create("sounds")->AddComponent<WeaponSoundManager>();
    struct Case {
        bool sound, dummy;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        engine::GameObject* dummy = engine::GameObject::Create("Dummy");
        BulletAgent* weapon = MakeWeapon({}, false);
        if (c.sound) weapon->fireSound = wood;
        if (c.dummy) weapon->bulletDummy = dummy->transform();
        ASSERT_TRUE(weapon->TryFireNow(2, 0, engine::Vector3::forward));
        // The fire sound is played once for each of the two bullets, not once per burst.
        const std::vector<std::string> sounds =
            c.sound ? std::vector<std::string>{"wood", "wood"} : std::vector<std::string>{};
        EXPECT_EQ(Played(), sounds) << c.sound << c.dummy;
        // The dummy is created in each case but handed to the weapon in just one, so elsewhere it
        // must stay active.
        EXPECT_EQ(dummy->activeSelf(), !c.dummy) << c.sound << c.dummy;
        BulletEntity::DespawnAll();
    }
}

}  // namespace
}  // namespace bullettest
