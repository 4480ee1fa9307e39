// The hero's battle-property records built from the player's roles, costumes, weapon skin, equipment,
// talents, auras and defense skills.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/SkillInfluenceData.h"
#include "game/battle/actor/TalentInfluenceData.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/meta/equipment/EquipBuffInfo.h"
#include "game/meta/equipment/EquipGrowFactor.h"
#include "game/meta/equipment/EquipStaticData.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"

namespace {

// Health buffs of distinct powers of two, so the sum says exactly which ones applied.
constexpr int kLevel1 = 1, kLevel2 = 2, kLevel3 = 4, kLevel4 = 8, kLevelOwn = 16, kStar1 = 32, kStarSkill1 = 64,
              kStarSkill2 = 128, kOther = 256;

// Makes one buff record. GrowPercent is a fraction, so 0.1 stands for 10 percent. A boundTo of 0
// ties the buff to no equipment, and inCommon set to false sends an equipment's quality buff to
// that equipment's own list instead of the hero's record. The result points to const, so a test
// that needs more fields set copies it first.
std::shared_ptr<const EquipBuffInfo> Buff(int id, BuffType type, int count, float grow = 0, int boundTo = 0,
                                          bool inCommon = true) {
    auto buff = std::make_shared<EquipBuffInfo>();
    buff->Id = id;
    buff->BuffType = type;
    buff->Count = count;
    buff->GrowPercent = grow;
    buff->BindToEquipId = boundTo;
    buff->IsInCommon = inCommon;
    return buff;
}

// Wraps a single buff id as a level or star entry. With global set, the entry also counts while
// another role is selected, provided its own role is owned.
RoleLevelBuff Grants(int buffId, bool global) {
    RoleLevelBuff entry;
    entry.BuffIds = std::vector<int>{buffId};
    entry.IsGlobal = global;
    return entry;
}

// Sets up two roles and a player who owns and has selected the first. The roles differ in
// ownership, so a test can tell global buffs from a role's own by the role it passes in.
class Influence : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the tables are filled, so that nothing left in the statics mixes
        // with the entries below.
        StaticsRegistry::ResetAll();
        // Each buff's id equals its HP amount, so the same constant names the buff in a role's
        // entry and shows up as its bit in the summed HP.
        for (int count : {kLevel1, kLevel2, kLevel3, kLevel4, kLevelOwn, kStar1, kStarSkill1, kStarSkill2, kOther})
            EquipSystem::EquipBuffDic[count] = Buff(count, BuffType::MaxHP, count);
        // Role 101: global level buffs at keys 1-4, one of its own at key 1, a star buff, two star skills.
        auto role = std::make_shared<ActorInfo>();
        role->Id = 101;
        // Keys 1 to 4 let a test see where the level limit cuts: with stored level 2 the keys up
        // to 3 count and key 4 stays out.
        role->LevelBuffDic = std::map<int, RoleLevelBuff>{
            {1, Grants(kLevel1, true)}, {2, Grants(kLevel2, true)}, {3, Grants(kLevel3, true)}, {4, Grants(kLevel4, true)}};
        // The role's own entry sits at key 0, below the level limit, so whether it counts depends
        // on the role being selected and not on its level. emplace leaves an existing key
        // unchanged, so a key already in the map would lose this buff.
        role->LevelBuffDic->emplace(0, Grants(kLevelOwn, false));
        role->StarBuffDic = std::map<int, RoleLevelBuff>{{1, Grants(kStar1, false)}};
        role->StarSkillDic = std::map<int, RoleLevelBuff>{{1, Grants(kStarSkill1, false)}, {2, Grants(kStarSkill2, false)}};
        auto other = std::make_shared<ActorInfo>();
        other->Id = 102;
        // This entry is not global and its role is not owned, so its 256 shows up in a sum only
        // when role 102 is counted for itself.
        other->LevelBuffDic = std::map<int, RoleLevelBuff>{{1, Grants(kOther, false)}};
        TroopSystem::ActorInfoDic = {{101, role}, {102, other}};

        UserEquipData block;
        block.OwnedTroopIds = std::vector<int>{101};
        block.TroopLevelDic = std::map<int, int>{{101, 2}};
        block.TroopStarDic = std::map<int, int>{{101, 1}};
        block.SelectedTroopId = 101;
        UserData::userEquipData = block;
    }
    // The tables are static and outlive the fixture object, so whatever a test added to them is
    // dropped here before the next one starts.
    void TearDown() override {
        UserData::userEquipData.reset();
        TroopSystem::ActorInfoDic.clear();
        EquipSystem::EquipBuffDic.clear();
        EquipSystem::EquipInfoDic.clear();
        EquipSystem::EquipGrowFactorDic.clear();
        EquipSystem::EquipedEquipDic.clear();
        StaticsRegistry::ResetAll();
    }
    // Runs the role step on a fresh record and returns the HP it gathered. Since the record starts
    // anew on each call, two calls in one test don't add up, and the result can be read bit by
    // bit.
    int RoleHp(int selected, MapCategory category = MapCategory::Main) {
        EquipInfluenceData data;
        TroopSystem::BuffMap buffs;
        TroopSystem::InitActorInfluenceData(data, selected, selected, 0, buffs, category, nullptr, -1, -1);
        return data.Hp;
    }

    engine::Runtime runtime;
    // Collects what is logged while the test runs. GoogleTest builds a new fixture for each test,
    // so the error counts start from zero every time.
    engine::LogCapture logs;
};

// The expected sums are 16 + 1 + 2 + 4 + 32 + 128 = 183 for role 101 and 1 + 2 + 4 = 7 for role
// 102. At star 0 the limit falls to star key 1, so the star buff of 32 stays and the star skill
// changes from 128 to 64.
TEST_F(Influence, OwnedRolesGiveTheirGlobalBuffsAndTheSelectedOneAllOfItsOwn) {
    // Stored level 2 reaches keys up to 3; star 1 reaches star keys up to 2, the highest star skill there.
    EXPECT_EQ(RoleHp(101), kLevelOwn + kLevel1 + kLevel2 + kLevel3 + kStar1 + kStarSkill2) << "selected";
    EXPECT_EQ(RoleHp(102), kLevel1 + kLevel2 + kLevel3) << "another selected, not owned: only owned roles' globals";
    UserData::userEquipData->TroopStarDic->at(101) = 0;
    EXPECT_EQ(RoleHp(101), kLevelOwn + kLevel1 + kLevel2 + kLevel3 + kStar1 + kStarSkill1) << "star 0: skill key 1";
    // A weapon trial counts the trial role alone, at star 5, whether owned or not.
    EXPECT_EQ(RoleHp(102, MapCategory::WeaponTrial), kOther);
}

TEST_F(Influence, ABoundBuffGoesAloneToItsEquipmentAndAMissingOneIsLoggedAndSkipped) {
    // Both replacements keep their ids, so role 101's global entries at keys 1 and 2 now lead to
    // buffs bound to equipment 1001.
    EquipSystem::EquipBuffDic[kLevel1] = Buff(kLevel1, BuffType::MaxHP, 5, 0, 1001);
    EquipSystem::EquipBuffDic[kLevel2] = Buff(kLevel2, BuffType::Attack, 7, 0, 1001);
    // The id is still named at key 3, which stored level 2 reaches, so the lookup of buff 4 fails
    // during the run.
    EquipSystem::EquipBuffDic.erase(kLevel3);
    EquipInfluenceData data;
    TroopSystem::BuffMap buffs;
    TroopSystem::InitActorInfluenceData(data, 102, 102, 0, buffs, MapCategory::Main, nullptr, -1, -1);
    EXPECT_EQ(data.Hp, 0);
    EXPECT_EQ(data.Attack, 0);
    // Each bound buff gets a record of its own in the list, in key order, and they are not merged
    // into one. The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(buffs[1001].size(), 2u);
    EXPECT_EQ(buffs[1001][0].Hp, 5);
    EXPECT_EQ(buffs[1001][1].Attack, 7);
    // The total and the count for the exact text are both 1, so the missing buff is the sole error
    // and is reported once.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "装备buff不存在: 4"), 1);
}

// Of the thresholds not above the quality, the highest one alone gives its buffs: quality 5 with
// keys 0, 3 and 6 takes key 3 and gets Attack 30, not 33 with key 0 added. The base value is cut
// toward zero, so 12.9 gives 12 and -3.7 gives -3, where rounding down would give -4.
TEST_F(Influence, EquipmentGrowsByQualityAndTakesTheQualityBuffsOfTheHighestThresholdReached) {
    struct Case {
        const char* what;
        int quality;
        std::map<int, int> thresholdToBuff;  // threshold -> buff id
        float base;
        int hp, recordAttack, boundAttack;
    };
    EquipSystem::EquipBuffDic[500] = Buff(500, BuffType::Attack, 3);
    EquipSystem::EquipBuffDic[600] = Buff(600, BuffType::Attack, 30);
    // The last argument keeps this buff out of the common record, so its 300 must turn up in the
    // list of equipment 40 while the record's Attack stays 0.
    EquipSystem::EquipBuffDic[700] = Buff(700, BuffType::Attack, 300, 0, 0, false);
    const Case cases[] = {
        {"keys 0, 3, 6 at quality 5 take 3", 5, {{0, 500}, {3, 600}, {6, 500}}, 12.9f, 12, 30, 0},
        {"keys 2, 4 at quality 1 take none", 1, {{2, 500}, {4, 600}}, -3.7f, -3, 0, 0},
        {"a piece's own buff goes to its list", 2, {{1, 700}}, 0, 0, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto equip = std::make_shared<EquipStaticData>();
        equip->Id = 40;
        equip->Type = EquipPartType::Weapon;
        equip->QualityBuffId.emplace();
        for (const auto& [threshold, buff] : c.thresholdToBuff) {
            EquipBuffDataInfo entry;
            entry.BuffIds = std::vector<int>{buff};
            (*equip->QualityBuffId)[threshold] = entry;
        }
        EquipSystem::EquipInfoDic[40] = equip;
        auto grow = std::make_shared<EquipGrowFactor>();
        grow->Type = EquipPartType::Weapon;
        grow->Property = EquipGrowFactorType::Hp;
        QualityGrowInfo info;
        info.BaseValue = c.base;
        grow->QualityGrowInfos = std::vector<QualityGrowInfo>{info};  // one entry: every quality clamps to it
        EquipSystem::EquipGrowFactorDic[EquipPartType::Weapon] = grow;
        EquipSystem::EquipedEquipDic.clear();
        // The worn piece refers to equipment 40 at the case's quality and level 1. At level 1 no
        // growth is added, so the base value alone decides the HP.
        EquipSystem::EquipedEquipDic[0] = EquipDynamicData{9, 40, c.quality, 1, true, 0};

        EquipInfluenceData data;
        TroopSystem::BuffMap buffs;
        TroopSystem::InitEquipInfluenceData(data, buffs, GameState::Ready, MapCategory::Main, nullptr);
        EXPECT_EQ(data.Hp, c.hp);
        EXPECT_EQ(data.Attack, c.recordAttack);
        // The key is looked for first because indexing would add an empty list, and front() on an
        // empty list is undefined.
        EXPECT_EQ(buffs.contains(40) ? buffs[40].front().Attack : 0, c.boundAttack);
    }
}

// The trial and the player's own weapon share id 77, so the result tells them apart by quality and
// level alone: 20 for the trial at quality 1 and level 1, 410 for the own one at quality 0 and
// level 5.
TEST_F(Influence, APlayedWeaponTrialHasItsWeaponAloneAndNoTalents) {
    auto trial = std::make_shared<EquipStaticData>();
    trial->Id = 77;
    trial->Type = EquipPartType::Weapon;
    EquipSystem::EquipInfoDic[77] = trial;
    auto grow = std::make_shared<EquipGrowFactor>();
    grow->Property = EquipGrowFactorType::Attack;
    QualityGrowInfo low, high;
    low.BaseValue = 10;
    low.GrowValue = 100;
    high.BaseValue = 20;
    high.GrowValue = 100;
    grow->QualityGrowInfos = std::vector<QualityGrowInfo>{low, high};
    EquipSystem::EquipGrowFactorDic[EquipPartType::Weapon] = grow;
    EquipSystem::EquipedEquipDic[0] = EquipDynamicData{9, 77, 0, 5, true, 0};  // the player's own, level 5
    EquipSystem::CurrentTrialWeaponId = 77;
    EquipSystem::CurrentTrialQuality = 1;

    EquipInfluenceData data;
    TroopSystem::BuffMap buffs;
    TroopSystem::InitEquipInfluenceData(data, buffs, GameState::Playing, MapCategory::WeaponTrial, nullptr);
    EXPECT_EQ(data.Attack, 20) << "the trial weapon at its quality and level 1";
    // The same record is passed again and comes out as 410, not 430, so the call clears earlier
    // values before it adds. Growth counts the levels above the first, which makes 4 steps of 100
    // at level 5.
    TroopSystem::InitEquipInfluenceData(data, buffs, GameState::Ready, MapCategory::WeaponTrial, nullptr);
    EXPECT_EQ(data.Attack, 10 + 4 * 100) << "not yet played: the player's own";

    auto talent = std::make_shared<TalentInfo>();
    talent->Attack = 9;
    TalentSystem::Talents = std::vector<TalentSystem::Row>{talent};
    UserData::userEquipData.reset();
    TalentInfluenceData talents;
    // A starting value of 1 tells a cleared record from an untouched one, and the talent's 9 would
    // show if it were added.
    talents.DefaultAttack = 1;
    TroopSystem::InitTalentInfluenceData(talents, MapCategory::WeaponTrial, GameState::Playing);
    EXPECT_EQ(talents.DefaultAttack, 0) << "cleared, nothing added";
    // TearDown does not name the talents among the tables it clears, so the test drops its own row
    // here.
    TalentSystem::Talents.reset();
}

TEST_F(Influence, BuffKindsAddUpAsTheRecordsReadThem) {
    EquipInfluenceData data;
    TroopSystem::AddEquipBuffToInflunceData(data, *Buff(1, BuffType::Revivals, 1, 0.3f));
    TroopSystem::AddEquipBuffToInflunceData(data, *Buff(2, BuffType::Revivals, 2, 0.5f));
    TroopSystem::AddEquipBuffToInflunceData(data, *Buff(3, BuffType::Revivals, 0, 0.1f));
    EXPECT_EQ(data.Revivals, 3);
    EXPECT_FLOAT_EQ(data.RevivalHpPower, 0.5f);

    EquipInfluenceData artifact;
    // The null argument stands where the hero would be. Move speed needs a hero and leaves the
    // record alone, whereas Attack goes into the record without one.
    TroopSystem::AddArtifactBuffToInflunceData(artifact, nullptr, *Buff(4, BuffType::MoveSpeed, 5, 0.2f));
    EXPECT_FLOAT_EQ(artifact.MoveSpeed, 0) << "a hero-side kind without a hero does nothing";
    TroopSystem::AddArtifactBuffToInflunceData(artifact, nullptr, *Buff(5, BuffType::Attack, 6, 0.1f));
    EXPECT_EQ(artifact.Attack, 6);
}

TEST_F(Influence, ADefenseBuildingDiscountRepricesOnceAndUnknownIdsAreSkipped) {
    EquipSystem::EquipBuffDic[80] = Buff(80, BuffType::BuildingDiscount, 0, 0.1f);
    EquipSystem::EquipBuffDic[81] = Buff(81, BuffType::BuildingDiscount, 0, 0.2f);
    EquipSystem::EquipBuffDic[82] = Buff(82, BuffType::CoinChance, 0, 0.3f);
    SkillInfluenceData skills;
    // The value -1 marks the price factor as untouched, so any repricing can be seen as a change
    // away from it.
    SpawnEventSystem::BuildingMakeDiscount = -1;
    // The two discounts add up to 0.1 + 0.2 = 0.3, the coin chance goes to its own field, and id
    // 999, which has no buff, does not stop the others.
    TroopSystem::AddSkillBuffToInflunceData(skills, std::vector<int>{80, 81, 82, 999});
    EXPECT_FLOAT_EQ(skills.BuildingDiscount, 0.3f);
    EXPECT_FLOAT_EQ(skills.DropCoinChance, 0.3f);
    EXPECT_FLOAT_EQ(SpawnEventSystem::BuildingMakeDiscount, 0) << "repriced, from no battle controller";
    SpawnEventSystem::BuildingMakeDiscount = -1;
    // The record still holds the discount of 0.3 from the first call, so repricing depends on the
    // buffs given in this call and not on what the record has gathered.
    TroopSystem::AddSkillBuffToInflunceData(skills, std::vector<int>{82});
    EXPECT_FLOAT_EQ(SpawnEventSystem::BuildingMakeDiscount, -1) << "no discount: no repricing";
}

TEST_F(Influence, TheAvatarShowsOnlyTriggersMarkedForIt) {
    // The shared buff is const, so a copy is made to take the trigger list and then replaces the
    // entry under the same id.
    auto triggers = std::make_shared<EquipBuffInfo>(*Buff(kLevel1, BuffType::EventTrigger, 0));
    // Id 5 comes twice around the unmarked 6. The expected {5, 5} shows that the filter keeps both
    // order and duplicates.
    triggers->TriggerIds = std::vector<int>{5, 6, 5};
    EquipSystem::EquipBuffDic[kLevel1] = triggers;
    auto shown = std::make_shared<DataBulletEventTrigger>();
    shown->IsAvatarShow = true;
    GameDataManager::BulletEventTriggerDict.emplace();
    (*GameDataManager::BulletEventTriggerDict)[5] = shown;
    (*GameDataManager::BulletEventTriggerDict)[6] = std::make_shared<DataBulletEventTrigger>();
    // No battle: records of its own, for the role in use as for another.
    EXPECT_EQ(TroopSystem::GetPlayerShowTriggerIds(101), (std::vector<int>{5, 5}));
    EXPECT_EQ(TroopSystem::GetPlayerShowTriggerIds(102), (std::vector<int>{5, 5})) << "owned 101's global buff";
    GameDataManager::BulletEventTriggerDict.reset();
}

}  // namespace
