// The off-screen tip face, search radius, carried and produced stock, sounds, the computed maximum
// health of friends and the buffs' share of the speed.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "game/battle/actor/ActorBuffManager.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/BuffData.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/core/SoundFxManager.h"
#include "game/data/StaticDatas.h"
#include "game/defense/ResourceMachine.h"
#include "game/defense/WobblingStack.h"
#include "game/player/UserData.h"

namespace agenttest {
namespace {

using Game::Sound::SoundFxManager;
using AgentFacesTest = AgentTest;

// Checks the out-of-view marker: which kind and id it reports, where it points, and for which
// troop types it is shown. The troop type comes from the record given to Init, so one zombie is
// initialised again for each case instead of spawning four.
TEST_F(AgentFacesTest, TheTipFaceFollowsTheKindOfActor) {
    Agent* hero = SpawnHero();
    Agent* zombie = Spawn(1001);
    EXPECT_EQ(hero->TipType(), ViewTipType::Friend);
    EXPECT_EQ(zombie->TipType(), ViewTipType::Enemy);
    EXPECT_EQ(zombie->ViewTipId(), zombie->UniqueId);

    engine::GameObject* head = Child(zombie->gameObject(), "ef_02");
    // The anchor hangs directly under the actor, which stands unrotated at the origin, so its
    // local height of 2.5 is expected to add straight onto the feet position.
    head->transform()->SetLocalPosition({0, 2.5f, 0});
    zombie->EADict[EffectAnchor::Head] = head->transform();
    EXPECT_EQ(zombie->TipPos(), zombie->FeetPosition() + engine::Vector3(0, 2.5f, 0));
    // Without a head anchor the marker points at head height.
    zombie->EADict.erase(EffectAnchor::Head);
    EXPECT_EQ(zombie->TipPos(), zombie->HeadPosition());

    struct Case {
        TroopType type;
        bool normal;
    };
    // Of these four types only Normal answers true to both view questions. None answers false like
    // the two buildings, yet loses its marker on death as Normal does.
    for (const Case& c : {Case{TroopType::Normal, true}, Case{TroopType::None, false}, Case{TroopType::Tower, false},
                          Case{TroopType::BaseCamp, false}}) {
        // Changes a copy, because the record in the table is const and shared by whatever else
        // looks up troop 1001.
        auto troop = std::make_shared<TroopInfo>(*Troop(1001));
        troop->TroopType = c.type;
        zombie->Init(troop, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
        EXPECT_EQ(zombie->IsRemoveInView(), c.normal) << static_cast<int>(c.type);
        EXPECT_EQ(zombie->IsShowInOutView(), c.normal) << static_cast<int>(c.type);
        EXPECT_TRUE(zombie->IsViewing());
        // A building keeps its marker after death.
        zombie->SetAgentState(AgentState::Died);
        EXPECT_EQ(zombie->IsViewing(), c.type == TroopType::Tower || c.type == TroopType::BaseCamp);
        // Brings the actor back from Died, so the next pass does not begin with a dead actor.
        zombie->SetAgentState(AgentState::Idle);
    }
}

// Icon looks the sprite up again at each call: null while nothing is loaded, then the
// DefenseSkillIcons sprite, then the SkillIcons one, which wins as soon as both are loaded.
TEST_F(AgentFacesTest, TheTipIconIsTheTroopsSkillIcon) {
    Agent* zombie = Spawn(1001);
    EXPECT_EQ(zombie->Icon(), nullptr);
    engine::Sprite::Add(engine::Sprite::Make("UIAssets/UISprites/DefenseSkillIcons/1001"));
    ASSERT_NE(zombie->Icon(), nullptr);
    EXPECT_EQ(zombie->Icon()->path, "UIAssets/UISprites/DefenseSkillIcons/1001");
    engine::Sprite::Add(engine::Sprite::Make("UIAssets/UISprites/SkillIcons/1001"));
    EXPECT_EQ(zombie->Icon()->path, "UIAssets/UISprites/SkillIcons/1001");
    // Loaded sprites are held statically and would outlive this test; a later check for a null
    // icon would then find them.
    engine::Sprite::ClearLoaded();
}

// The answer is the radius of the weapon at fireWeaponIdx if that is above zero, otherwise
// AttackMaxRadius. The values 12, 3 and 7 differ so that a result shows which source was used.
TEST_F(AgentFacesTest, SearchRadiusTakesTheNextWeaponsRadiusWhenItHasOne) {
    Agent* hero = SpawnHero();
    Agent* zombie = Spawn(1001);
    hero->AttackMaxRadius = 12;
    zombie->AttackMaxRadius = 3;
    EXPECT_FLOAT_EQ(zombie->SearchRadius(), 3);  // no weapon at fireWeaponIdx

    auto* weapon = Child(zombie->gameObject(), "Claw")->AddComponent<BulletAgent>();
    weapon->Info = std::make_shared<EquipInfo>();
    // The same weapon fills indexes 0 and 1, so index 2 further down is the first one past the
    // end.
    zombie->weapons = {weapon, weapon};
    // Zero on a weapon means it has no radius of its own, so the actor's 3 is used and not 0.
    weapon->Info->SearchRadius = 0;
    EXPECT_FLOAT_EQ(zombie->SearchRadius(), 3);
    weapon->Info->SearchRadius = 7;
    EXPECT_FLOAT_EQ(zombie->SearchRadius(), 7);
    // An index equal to the list's size must fall back to the actor's radius rather than read past
    // the end.
    zombie->fireWeaponIdx = 2;
    EXPECT_FLOAT_EQ(zombie->SearchRadius(), 3);

    // The hero keeps its own 12 although this weapon carries a radius of 7.
    hero->weapons = {weapon};
    EXPECT_FLOAT_EQ(hero->SearchRadius(), 12);
}

TEST_F(AgentFacesTest, CarriedAndProducedStock) {
    Agent* worker = Spawn(1001, EnemyGrade::None, AgentUtils::GroupPlayerId);
    auto* stack = worker->gameObject()->AddComponent<WobblingStack>();
    worker->Controller()->stack = stack;
    stack->Count = 3;
    // Capacity 0 is never full, however much is carried.
    worker->Controller()->Capacity = 0;
    EXPECT_FALSE(worker->IsStackFull());
    // Full begins at equality: 3 of 4 is not full, 4 of 4 is.
    worker->Controller()->Capacity = 4;
    EXPECT_FALSE(worker->IsStackFull());
    stack->Count = 4;
    EXPECT_TRUE(worker->IsStackFull());

    // A missing machine, a machine without a pile and an empty pile are three separate steps here;
    // the first and the last must both answer that there is no resource.
    EXPECT_FALSE(worker->IsHaveResource());
    auto* machine = worker->gameObject()->AddComponent<ResourceMachine>();
    worker->ResourceMachine = machine;
    EXPECT_EQ(worker->GetFactoryStockCount(), 0);  // no pile yet
    auto* pile = worker->gameObject()->AddComponent<ObjectPile>();
    machine->objectPile = pile;
    EXPECT_FALSE(worker->IsHaveResource());
    pile->Count = 2;
    EXPECT_TRUE(worker->IsHaveResource());
    EXPECT_EQ(worker->GetFactoryStockCount(), 2);
}

// Adds a sound manager to the battle fixture and reads back which clips its channels are playing.
class AgentSoundTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        // Both switches are static, so without these lines the result would depend on what ran
        // earlier in the process.
        UserData::EnableVoice = true;
        SoundFxManager::IsFxOn = true;
        sounds = engine::GameObject::Create("SoundFx")->AddComponent<SoundFxManager>();
    }
    void TearDown() override {
        // Comes before the base TearDown, which still steps a frame after this request to destroy
        // the object.
        engine::Object::Destroy(sounds->gameObject());
        AgentTest::TearDown();
    }

    // Names come in channel order, and the expected lists in the test rely on that order.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& channel : sounds->channels) {
            if (channel->isPlaying()) names.push_back(channel->clip->name);
        }
        return names;
    }

    SoundFxManager* sounds = nullptr;
};

TEST_F(AgentSoundTest, SpawnPlaysItsKeyedSoundAndDeathItsDeathSound) {
    // Index 1 is Actors/Zombie, the second prefab in the list in AgentTest::SetUp. Reordering that
    // list would put the sounds on another actor.
    engine::GameObject* zombieTemplate = templates[1].Get();
    Agent* onTemplate = zombieTemplate->GetComponent<Agent>();
    // The sounds must be on the template before Spawn: the spawn sound plays during the spawn
    // itself, too early to be set on the finished actor.
    onTemplate->SoundFxs["Spawn"] = engine::AudioClip::Make("Sounds/ZombieSpawn", 1.0f);
    onTemplate->DieSound = engine::AudioClip::Make("Sounds/ZombieDie", 1.0f);
    zombieTemplate->AddComponent<engine::AudioSource>();

    Agent* zombie = Spawn(1001);
    EXPECT_TRUE(zombie->source);
    // A clip's name is the last part of its path, so Sounds/ZombieSpawn reads back as ZombieSpawn.
    EXPECT_EQ(Playing(), std::vector<std::string>{"ZombieSpawn"});
    zombie->PlayFx("Missing");  // nothing for a key without a sound
    EXPECT_EQ(Playing().size(), 1u);

    zombie->ForceDead();
    StepFrames(1);
    // The death sound takes another channel, so the spawn sound is still playing beside it.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"ZombieSpawn", "ZombieDie"}));
}

// The hero's maximum is worked out at each call from the world's bonuses, so changing them below
// shows at once without a new Init.
TEST_F(AgentFacesTest, AFriendWithoutAStoredMaximumGetsItComputed) {
    Agent* hero = SpawnHero();
    // The sample hero's troop health, nothing else yet: it can be hurt.
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 100);
    EXPECT_FLOAT_EQ(hero->Health, 100);

    // The three percentages are added, not multiplied: 1 + 0.3 + 0.1 + 0.1 gives the first 1.5 in
    // the formula below, and maxHpPower 0.5 gives the second. EquipPropertyFactor raises just the
    // equipment's health, 1.2 × 50 = 60.
    world->TalentProperty.DefaultHp = 20;
    world->TalentProperty.EquipPropertyFactor = 0.2f;
    world->TalentProperty.DefaultHpPercent = 0.3f;
    world->ActorInfoProperty.Hp = 30;
    world->ActorInfoProperty.HpFactor = 0.1f;
    world->ActorInfoProperty.AdditionalHp = 7;
    world->EquipProperty.Hp = 50;
    world->EquipProperty.HpFactor = 0.1f;
    hero->StatsInfo->maxHpPower = 0.5f;
    hero->StatsInfo->level = 3;  // the hero's level does not multiply
    // ((1.2 × 50) + (100 + 20 + 30)) × 1.5 × 1.5 + 7
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 479.5f);
    hero->healthFactor = 2;
    // The factor doubles 472.5 to 945 but leaves AdditionalHp alone, so the result is 952.
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 2 * 472.5f + 7);

    // A troop stores the hero's maximum; without one, its own is computed and its level multiplies.
    Agent* troop = Spawn(1002, EnemyGrade::None, AgentUtils::GroupPlayerId);
    EXPECT_FLOAT_EQ(troop->MaxHealth(), 2 * 472.5f + 7);
    // Zero stands for no stored maximum and switches a friendly troop over to the computation.
    troop->SetMaxHealth(0);
    troop->StatsInfo->maxHpPower = 0;
    troop->StatsInfo->level = 2;
    // The troop's own health of 12 replaces the hero's 100: 122 × 1.5 = 183, times level 2 is 366,
    // plus 7 is 373.
    EXPECT_FLOAT_EQ(troop->MaxHealth(), (60 + 12 + 20 + 30) * 1.5f * 2 + 7);
    Agent* zombie = Spawn(1001);
    zombie->SetMaxHealth(0);
    // For an enemy nothing is computed, so a stored zero stays zero.
    EXPECT_FLOAT_EQ(zombie->MaxHealth(), 0);

    // Outside a battle the stored value stands.
    hero->SetMaxHealth(0);
    // Destroyed at once because no frame is stepped before the next check, which needs the world
    // to be gone already.
    engine::Object::DestroyImmediate(worldObject.Get());
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 0);
}

TEST_F(AgentFacesTest, AMoveSpeedBuffRaisesTheSpeed) {
    auto buff = std::make_shared<BuffData>();
    buff->Id = 9001;
    buff->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::AtOnce};
    buff->AffectType = BuffType::MoveSpeedFactor;
    buff->AffectPercent = 0.5f;
    buff->Duration = 5;
    (*GameDataManager::BuffDataDic)[buff->Id] = buff;

    Agent* zombie = Spawn(1001);
    zombie->StatsInfo->moveSpeedPower = 0.25f;
    // Taken with the power of 0.25 already set, so this value holds a factor of 1.25 that the
    // expectation below divides out.
    const float before = zombie->Speed();
    ASSERT_GT(before, 0);
    const std::vector<int> ids = {buff->Id};
    zombie->BuffManager()->TriggerBuff(BuffTriggerEvent::AtOnce, &ids, zombie, 0, zombie->BodyPosition(), true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(zombie->BuffManager()->GetMoveSpeedFactor(), 0.5f);
    // Power and buff add up in one bracket: 1.75 / 1.25 makes the speed 1.4 times the earlier one,
    // where multiplying separately would give 1.5.
    EXPECT_FLOAT_EQ(zombie->Speed(), before * (1 + 0.25f + 0.5f) / (1 + 0.25f));

    // Speed keeps its own copy of the factor: it must follow the buff out, into a new life, and
    // not follow a last life's runtime that is still reached.
    zombie->BuffManager()->RemoveRunningBuff(buff->Id);
    StepFrames(1);
    EXPECT_FLOAT_EQ(zombie->Speed(), before);
    zombie->BuffManager()->TriggerBuff(BuffTriggerEvent::AtOnce, &ids, zombie, 0, zombie->BodyPosition(), true);
    StepFrames(1);
    // Makes sure the buff is running again; otherwise the check after Init would pass with nothing
    // to clear.
    ASSERT_GT(zombie->Speed(), before);
    // Shares ownership of the manager, so it can still be used after Init starts the actor's next
    // life.
    const std::shared_ptr<ActorBuffManager> lastLife = zombie->ActorBuffManager;
    zombie->Init(Troop(1001), AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
    zombie->StatsInfo->moveSpeedPower = 0.25f;
    // Checked before a frame is stepped: Init itself has to drop the copied factor, not the next
    // update.
    EXPECT_FLOAT_EQ(zombie->Speed(), before);
    StepFrames(1);
    lastLife->TriggerBuff(BuffTriggerEvent::AtOnce, &ids, zombie, 0, zombie->BodyPosition(), true);
    // Updated by hand, as this manager belongs to the ended life.
    lastLife->OnUpdate();
    // Proves that the old manager really holds the factor, so the unchanged speed below is not due
    // to a trigger that did nothing.
    ASSERT_FLOAT_EQ(lastLife->GetMoveSpeedFactor(), 0.5f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(zombie->Speed(), before);
}

}  // namespace
}  // namespace agenttest
