// What the battle drops and where, the limits on what lies about, and the hero's pick routines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "PropsFixture.h"
#include "engine/math/Random.h"
#include "engine/pool/SpawnPool.h"
#include "game/battle/flow/BattleReserve.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnEventSystem.h"

namespace flowtest {
namespace {

using engine::Vector3;

// Follows a drop from the draw that chooses its record, through the kill that queues or spawns it,
// to the pick that pays the hero. The choosing functions take their random number as an argument,
// so tables can check them exactly. The battle tests file rows, start a battle with a hero and
// then call the drop and pick functions directly. Queued drops wait in the player update manager
// until a frame runs, so tests that read the queue do so before any frame. Props already in the
// world are found through BatchPool.
TEST(DropTables, ChestsGemsAndRaritiesFollowTheirDraws) {
    // With luck 0 even a draw of 0.999 stays at 1000. With luck 5 the draws split at one half:
    // 0.49 still gives 1001, and 0.5 gives 1002.
    struct Chest {
        float luck, r;
        int id;
    } chests[] = {{0, 0, 1000}, {0, 0.999f, 1000}, {5, 0, 1001}, {5, 0.49f, 1001}, {5, 0.5f, 1002}, {5, 0.99f, 1002}};
    for (const Chest& c : chests) EXPECT_EQ(GameWorld::ChestPropId(c.luck, c.r), c.id) << c.luck << " " << c.r;

    // At 20 waves the borders lie at 0.68 and 0.98, each tried from both sides. At 0 waves even
    // 0.99 gives the lowest gem, and against a world boss a draw as low as 0.1 gives 801.
    struct Gem {
        int waves;
        float r;
        bool worldBoss;
        int id;
    } gems[] = {{20, 0.67f, false, 800}, {20, 0.68f, false, 801}, {20, 0.97f, false, 801},
                {20, 0.98f, false, 802}, {0, 0.99f, false, 800},  {20, 0.1f, true, 801}};
    for (const Gem& g : gems) EXPECT_EQ(GameWorld::ExpPropId(g.waves, g.r, g.worldBoss), g.id) << g.waves << " " << g.r;

    // Each record takes exactly its rarity's share of the draws; one of rarity 0 never drops.
    struct Rarities {
        std::vector<int> rarities;
        // How many of the possible draws each record should take.
        std::vector<int> shares;
    } lists[] = {{{0, 5, 5}, {0, 5, 5}}, {{3, -2, 1}, {3, 0, 1}}, {{9600, 385, 15}, {9600, 385, 15}}, {{0, 0}, {0, 0}}};
    for (const Rarities& l : lists) {
        std::vector<std::shared_ptr<PropInfo>> rows;
        int total = 0;
        for (int rarity : l.rarities) {
            rows.push_back(std::make_shared<PropInfo>());
            rows.back()->Rarity = rarity;
            // A negative rarity adds nothing, so {3, -2, 1} has four draws, not two.
            total += std::max(0, rarity);
        }
        std::vector<int> byRecord(l.rarities.size()), bySpecial(l.rarities.size());
        // The second function is tried only on lists without negative rarities.
        const bool plain = std::all_of(l.rarities.begin(), l.rarities.end(), [](int r) { return r >= 0; });
        // Goes through every whole draw below the total, which makes the shares exact: of 10000
        // draws for {9600, 385, 15} the last record takes 15.
        for (int a = 0; a < total; ++a) {
            // An index of -1 turns into a huge number here and at() throws, so a draw that chooses
            // nothing fails the test.
            ++byRecord.at(static_cast<std::size_t>(GameWorld::ChooseByRarity(rows, a)));
            if (plain) ++bySpecial.at(static_cast<std::size_t>(GameWorld::SpecialPropIndex(l.rarities, a)));
        }
        // With nothing to draw the loop above never ran, so the answer for an empty total is asked
        // for separately.
        if (total == 0) {
            EXPECT_EQ(GameWorld::ChooseByRarity(rows, 0), -1);
        }
        EXPECT_EQ(byRecord, l.shares);
        if (plain) {
            EXPECT_EQ(bySpecial, l.shares);
        }
    }
    // The valid draws for {1, 1} are 0 and 1; a draw of 2 lies past the end and chooses nothing.
    EXPECT_EQ(GameWorld::SpecialPropIndex({1, 1}, 2), -1);
}

TEST_F(PropsTest, AKillsGemPopsUpSettlesAndIsPickedOnceThroughTheTaskQueue) {
    // A factor of 1 lets the kill leave its gem; the tests that want no gems use -1.
    StaticDatas::EnemyDropExpFactor = 1;
    Row(800, PropAction::EXP, {5});
    StartWithHero();
    const Vector3 dead = hero->FeetPosition() + Vector3(4, 0, 0);
    world->DropEnemyRewards(dead, EnemyGrade::Normal);
    EXPECT_EQ(LiveProps(), 0) << "drops wait for the hero's next frame";
    Frames(1);
    ASSERT_EQ(LiveProps(), 1);
    SurvivalPropBase* gem = BatchPool<SurvivalPropBase>::IndexOf(0);
    ASSERT_TRUE(gem && gem->Info);
    EXPECT_EQ(gem->Info->Id, 800);
    // Still moved by physics and on its way up; once settled it turns kinematic.
    EXPECT_FALSE(gem->Rig->isKinematic);
    EXPECT_GT(gem->Rig->velocity.y, 0);
    const Vector3 valid = world->MapGenerator->ToVaildPosition(dead, 0.5f);
    // Measured on the ground plane, since the gem is in the air, and from the valid position,
    // because the place of death may have been moved to it.
    EXPECT_LE(Vector3::Distance(Vector3(gem->transform()->position().x, 0, gem->transform()->position().z),
                                Vector3(valid.x, 0, valid.z)),
              2.6f);
    Frames(120);
    EXPECT_TRUE(gem->Rig->isKinematic);
    EXPECT_FLOAT_EQ(gem->transform()->position().y, 0.1f);

    // The magnet pass pulls it in; the flight is at most 2 s and the effect lands once.
    const int exp = hero->Exp + hero->StatsInfo->level * 100000;
    hero->StatsInfo->magnet = 5;
    Frames(1);
    EXPECT_TRUE(gem->IsPicking);
    EXPECT_FALSE(gem->IsViewing());
    // The longest possible flight, with 0.3 s on either side of it and a few frames to spare.
    Frames(static_cast<int>((0.3f + SurvivalPropHandler::MaxFlightTime + 0.3f) / kFrame) + 3);
    EXPECT_EQ(LiveProps(), 0);
    EXPECT_EQ(world->TotalPickCount, 1);
    EXPECT_EQ(world->PickCountDic[800], 1);
    EXPECT_EQ(SpawnEventSystem::CheckedTotals().Get(SurvivalCompleteType::Pick, 800), 1);
    EXPECT_GT(hero->Exp + hero->StatsInfo->level * 100000, exp);
    const std::map<int, float>* gems = SurvivalPropBase::GetPropsFromCache(PropAction::EXP);
    // Both are fine once the gem is gone: no map for the action, or a map with nothing in it.
    EXPECT_TRUE(!gems || gems->empty());
    // Waits on to show that the same gem is not counted a second time.
    Frames(60);
    EXPECT_EQ(world->TotalPickCount, 1);
}

// A gem made ahead and prepared while asleep pops up, is filed, settles and is picked as a gem made
// at its drop.
TEST_F(PropsTest, APreparedGemLivesAsOneMadeAtItsDrop) {
    StaticDatas::EnemyDropExpFactor = 1;
    Row(800, PropAction::EXP, {5});
    StartWithHero();
    engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    ASSERT_TRUE(pool);
    const std::string gemName = std::string(Texts::PropPath) + "Gem";
    // Plays one gem from drop to pick and writes down what it sees as text, so that two lives can
    // be compared in one go.
    const auto life = [&] {
        std::ostringstream seen;
        const auto note = [&](const SurvivalPropBase& gem) {
            // Where it flies depends on the draws of the frames before, which differ between the lives.
            seen << gem.transform()->position().y << ' ' << gem.Rig->isKinematic << ' ' << gem.Info->Id << ' '
                 << gem.Info->Params->front() << ' ' << gem.BodyRadius << ';';
        };
        // Almost no magnet while the gem settles. The life before left it at 5, which would pull
        // the gem in too early.
        hero->StatsInfo->magnet = 0.01f;
        world->DropEnemyRewards(hero->FeetPosition() + Vector3(4, 0, 0), EnemyGrade::Normal);
        Frames(1);
        SurvivalPropBase* gem = BatchPool<SurvivalPropBase>::IndexOf(0);
        // note reads Info and Rig, so a missing gem ends the life here.
        if (!gem || !gem->Info || !gem->Rig) return std::string("no gem");
        note(*gem);
        const std::map<int, float>* filed = SurvivalPropBase::GetPropsFromCache(PropAction::EXP);
        seen << "filed " << (filed ? filed->count(gem->BatchId()) : 0) << ';';
        Frames(120);
        note(*gem);
        const int exp = hero->Exp + hero->StatsInfo->level * 100000;
        hero->StatsInfo->magnet = 5;
        Frames(static_cast<int>((0.3f + SurvivalPropHandler::MaxFlightTime + 0.3f) / kFrame) + 4);
        seen << "gained " << hero->Exp + hero->StatsInfo->level * 100000 - exp << " live " << LiveProps();
        return seen.str();
    };
    // The first life is the measure: its gem is made at the moment it drops.
    const std::string bare = life();
    // Clears out the sleeping gem of the first life. Otherwise the second life could simply reuse
    // it, and the reserve would prove nothing.
    pool->RecycleDespawned();
    Frames(1);
    EXPECT_EQ(pool->DespawnedCount(gemName), 0);
    battlereserve::EnemyDrops(1);
    EXPECT_EQ(pool->DespawnedCount(gemName), 1);
    EXPECT_EQ(life(), bare);
    // Spawned and sleeping together are still one, so the second life made no gem of its own.
    EXPECT_EQ(pool->SpawnedCount(gemName) + pool->DespawnedCount(gemName), 1) << "the gem made ahead was the one taken";
}

// Each template is made ahead for every list that may leave it on the ground at once: a template
// that two lists or two rows share is made for both.
TEST_F(PropsTest, GroundDropsAreMadeAheadForEveryListThatLeavesTheirTemplate) {
    Template<SurvivalPropHandler>("Chest");
    Template<SurvivalPropHandler>("Heal");
    Template<SurvivalPropHandler>("Pull");
    Template<SurvivalPropHandler>("Coin");
    // The rows come after the battle's own set-up, which made what its waves ask of them.
    StartWithHero();
    // Two chest rows name the same template, so it has to be made ahead for each of them.
    Row(1000, PropAction::Chest, {}, "Chest");
    Row(1001, PropAction::Chest, {}, "Chest");
    Row(808, PropAction::HP, {}, "Heal");
    Row(809, PropAction::Magnet, {}, "Pull");
    Row(1010, PropAction::Coin, {}, "Coin");
    const auto list = [](std::initializer_list<int> ids) {
        std::vector<std::shared_ptr<PropInfo>> rows;
        // Hands out the dictionary's own records; at() throws if a row was not filed first.
        for (const int id : ids) rows.push_back(GameDataManager::PropInfoDict->at(id));
        return rows;
    };
    // 808 and 809 each stand in the general list and in a list of their own, while the coin 1010
    // stands in the general list only.
    GameDataManager::DropPropInfos = list({808, 809, 1010});
    GameDataManager::DropMagnetPropInfos = list({809});
    GameDataManager::DropHealthPropInfos = list({808});
    engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    ASSERT_TRUE(pool);
    // Three different numbers, so that mixing up two of them changes the sums below.
    const int elites = 2, bosses = 1, points = 6;
    battlereserve::GroundDrops(elites, bosses, points);
    // In numbers: Chest 2 x 2 = 4, for its two rows. The general list may leave 2 + 6 = 8 of a
    // template, which is all for Coin. Heal adds one for the boss and makes 9, and Pull adds one
    // for each elite and makes 10.
    const struct {
        const char* name;
        int made;
    } cases[] = {{"Chest", 2 * elites},
                 {"Heal", elites + points + bosses},
                 {"Pull", elites + points + elites},
                 {"Coin", elites + points}};
    for (const auto& c : cases) {
        const std::string name = std::string(Texts::PropPath) + c.name;
        EXPECT_EQ(pool->SpawnedCount(name) + pool->DespawnedCount(name), c.made) << c.name;
    }
    // As many lying at once take none but those.
    const std::string pull = std::string(Texts::PropPath) + "Pull";
    std::vector<SurvivalPropBase*> lying;
    // Lays exactly the ten that were made ahead, so one more or one fewer in the pool would show
    // in the two counts that follow.
    for (int i = 0; i < elites + points + elites; ++i) {
        lying.push_back(Lay(Vector3(3, 0, 0.1f * static_cast<float>(i)), *GameDataManager::PropInfoDict->at(809)));
    }
    EXPECT_EQ(pool->SpawnedCount(pull) + pool->DespawnedCount(pull), elites + points + elites);
    EXPECT_EQ(pool->DespawnedCount(pull), 0);
    for (SurvivalPropBase* prop : lying) {
        ASSERT_TRUE(prop && prop->Info);
        EXPECT_EQ(prop->Info->Id, 809);
        EXPECT_EQ(prop->Info->Action, PropAction::Magnet);
    }
}

TEST_F(PropsTest, ElitesBossesAndTalentsDropByMapAndGrade) {
    // Row returns the filed record, so the chest can be pointed at the gem's template here.
    Row(1000, PropAction::Chest, {}).Prefab = "Gem";
    Row(900, PropAction::Equip, {});
    Row(901, PropAction::Material, {});
    Row(893, PropAction::Equip, {});
    Row(950, PropAction::Equip, {});
    auto list = [this](int id) {
        std::vector<std::shared_ptr<PropInfo>> rows{std::make_shared<PropInfo>(Row(id, PropAction::Coin, {1}))};
        // The only record in its list, with a rarity of 1, so whatever the draw is, it must be the
        // one chosen.
        rows[0]->Rarity = 1;
        return rows;
    };
    GameDataManager::DropPropInfos = list(810);
    GameDataManager::DropMagnetPropInfos = list(820);
    GameDataManager::DropHealthPropInfos = list(830);
    GameDataManager::DropBossPartyEquipmentPiece = list(840);
    // A chance of 1 makes 950 certain whenever the boss-party equipment is drawn.
    GameDataManager::PropBossPartyEqupimentProDic = std::unordered_map<int, float>{{950, 1}};
    StaticDatas::EnemyDropExpFactor = -1;  // no gems in this table
    StartWithHero();
    // Without luck the chest is 1000 for every draw, which keeps the expected lists fixed.
    hero->StatsInfo->luck = 0;
    // What the table shows: an elite leaves a chest, a general drop and a magnet, and a boss adds
    // a health drop. Defense mode leaves nothing. A boss-party boss also throws out five pieces
    // and one piece of equipment, which is 950 by the table at a count of 0 and the guaranteed 893
    // at 99. Normal enemies give the talent drops on main and challenge maps but not in a weapon
    // trial.
    struct Case {
        EnemyGrade grade;
        MapCategory category;
        bool defense;
        float talentRate;
        int bossPartyCount;
        std::vector<int> queued;  // through the hero's drop queue
        std::vector<int> spawned;  // spawned at once, in order
    } cases[] = {
        {EnemyGrade::Elite, MapCategory::Main, false, 0, 0, {1000, 810, 820}, {}},
        {EnemyGrade::Boss, MapCategory::Main, false, 0, 0, {1000, 810, 820, 830}, {}},
        {EnemyGrade::Boss, MapCategory::Main, true, 0, 0, {}, {}},
        {EnemyGrade::Boss, MapCategory::BossParty, false, 0, 0, {1000, 810, 820, 830}, {840, 840, 840, 840, 840, 950}},
        {EnemyGrade::Boss, MapCategory::BossParty, false, 0, 99, {1000, 810, 820, 830}, {840, 840, 840, 840, 840, 893}},
        {EnemyGrade::Normal, MapCategory::Main, false, 1, 0, {}, {900, 901}},
        {EnemyGrade::Normal, MapCategory::Challenge, false, 1, 0, {}, {900, 901}},
        {EnemyGrade::Normal, MapCategory::WeaponTrial, false, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category) * 10 + static_cast<int>(c.grade));
        // The cases share one battle, so everything an earlier kill left behind is cleared or set
        // again before the next.
        BatchPool<SurvivalPropBase>::Clear();
        world->playerUpdateManager->gameDropInfos.clear();
        world->BigMapInfo->Category = c.category;
        world->BigMapInfo->IsDefenseMode = c.defense;
        world->TalentProperty.DropEquipRate = world->TalentProperty.DropEquipMaterialRate = c.talentRate;
        // Set by a boss-party drop for the rest of the battle, so it is taken back to let each
        // case act as the first.
        world->isBossPartyDropped = false;
        UserData::BossPartyCount = c.bossPartyCount;
        world->DropEnemyRewards(hero->FeetPosition() + Vector3(5, 0, 0), c.grade);
        std::vector<int> queued, spawned;
        std::vector<engine::Ref<SurvivalPropBase>> props;
        for (const GameDropInfo& drop : world->playerUpdateManager->gameDropInfos) queued.push_back(drop.Info->Id);
        // Read before any frame runs, so only what the kill spawned directly is here and the
        // queued drops are not.
        for (SurvivalPropBase* prop : BatchPool<SurvivalPropBase>::All()) {
            spawned.push_back(prop->Info->Id);
            props.emplace_back(prop);
        }
        EXPECT_EQ(queued, c.queued);
        EXPECT_EQ(spawned, c.spawned);
        if (!c.queued.empty()) {
            EXPECT_TRUE(world->playerUpdateManager->gameDropInfos[0].HaveTip) << "the chest has a tip";
        }
        // Emptied before the frames below, which would otherwise turn the queued drops into props
        // as well.
        world->playerUpdateManager->gameDropInfos.clear();
        // The talent drops fly to the hero at once; the boss-party ones half a second later.
        for (const auto& prop : props) EXPECT_EQ(prop->IsPicking, c.grade == EnemyGrade::Normal);
        if (c.category == MapCategory::BossParty) {
            // Half a second of frames and two more, so that the delayed flight has surely begun.
            Frames(static_cast<int>(0.5f / kFrame) + 2);
            for (const auto& prop : props) EXPECT_TRUE(prop->IsPicking);
        }
    }
    // The guarantee comes once a battle.
    world->BigMapInfo->Category = MapCategory::BossParty;
    world->isBossPartyDropped = false;
    UserData::BossPartyCount = 99;
    // The count stays at 99 for both kills. The first takes the guaranteed 893 and uses the
    // guarantee up, so the second falls back to the table's 950.
    for (int expected : {893, 950}) {
        world->DropEnemyRewards(hero->FeetPosition(), EnemyGrade::Boss);
        EXPECT_EQ(world->BossPartyDropEquipInfos.back().Id, expected);
    }
    // A static value, put back so that no later test finds the guarantee due.
    UserData::BossPartyCount = 0;
}

TEST_F(PropsTest, KillCoinsCarryTheCoinFactorOfTheirMomentAndLeaveTheTableAlone) {
    PropInfo& coin = Row(1010, PropAction::Coin, {4});
    StaticDatas::EnemyDropExpFactor = -1;
    StartWithHero();
    // A rate of 1 makes every kill drop its coin, so three kills give three entries.
    world->TalentProperty.DropCoinRate = 1;
    world->TalentProperty.DropCoinFactor = 1;
    // Together with the talent's 1 the factors come to 1.5, 1.5 and 2.25. The repeated 0.5 would
    // show a factor that piles up from one kill to the next.
    const float skillFactors[] = {0.5f, 0.5f, 1.25f};
    for (float skill : skillFactors) {
        world->SkillProperty.DropCoinFactor = skill;
        world->DropEnemyRewards(hero->FeetPosition() + Vector3(5, 0, 0), EnemyGrade::Normal);
    }
    // No frame has run since the kills, so the drops are still waiting here with the factors they
    // were given.
    const std::vector<GameDropInfo>& queued = world->playerUpdateManager->gameDropInfos;
    ASSERT_EQ(queued.size(), 3u);
    for (std::size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i].Info->Id, 1010);
        EXPECT_FLOAT_EQ(queued[i].Info->CountFactor, skillFactors[i] + 1) << i;
    }
    // Each queued drop carries its own factor; the row in the table must keep its 0, or later
    // drops would start from a raised one.
    EXPECT_EQ(coin.CountFactor, 0);
}

TEST_F(PropsTest, AGlobalCountKeepsTheNewestAndPickRadiiDecideTheMagnetPass) {
    // At most three props with this key may lie about at a time.
    GameDataManager::GlobalCount = std::unordered_map<std::string, int>{{"bomb", 3}};
    PropInfo& bomb = Row(700, PropAction::Damage, {1, 1});
    bomb.GlobalCountKey = "bomb";
    StartWithHero();
    std::vector<SurvivalPropBase*> bombs;
    // The fourth is one too many, and the first one laid makes room for it.
    for (int i = 0; i < 4; ++i) bombs.push_back(Lay(Vector3(6 + static_cast<float>(i), 0, 0), bomb));
    EXPECT_FALSE(bombs[0]->IsAliving());
    EXPECT_TRUE(bombs[1]->IsAliving() && bombs[2]->IsAliving() && bombs[3]->IsAliving());
    EXPECT_EQ(world->GlobalCountPropDic["bomb"].size(), 3u);
    // A key that never triggered gives the lowest float, so for any later time a cooldown counted
    // from it has long passed.
    EXPECT_EQ(world->GetGlobalCDTriggerTime("never"), std::numeric_limits<float>::lowest());

    // A chest within the chest radius is picked; beyond it only when the hero's body makes up the gap.
    PropInfo& chest = Row(1000, PropAction::Chest, {});
    PropInfo& tight = Row(701, PropAction::Coin, {1});
    tight.PickRadius = 0.5f;
    // The chest at 0.6 is out of reach with a body of 0.1 and within reach with 0.2, so the body
    // adds to the chest's radius. The other row brings its own radius of 0.5, which the body does
    // not stretch: 0.45 is picked and 0.55 is not. Action -1 takes every kind, while 8 passes over
    // this coin although it is near enough.
    struct Case {
        const PropInfo* row;
        float distance, body;
        int action;
        bool picked;
    } cases[] = {
        {&chest, 0.4f, 0.1f, -1, true},  {&chest, 0.6f, 0.1f, -1, false}, {&chest, 0.6f, 0.2f, -1, true},
        {&tight, 0.45f, 0.1f, -1, true}, {&tight, 0.55f, 0.1f, -1, false}, {&tight, 0.45f, 0.1f, 8, false},
    };
    for (const Case& c : cases) {
        SurvivalPropBase* prop = Lay(Vector3(0, 0, c.distance), *c.row);
        ASSERT_TRUE(prop);
        hero->BodyRadius = c.body;
        world->DoPlayerPick(2, c.action);
        EXPECT_EQ(prop->IsPicking, c.picked) << c.row->Id << " at " << c.distance << " body " << c.body;
        // Removed after each case, so the next pass meets only its own prop.
        prop->ForceDestroy();
    }
}

TEST_F(PropsTest, OnAHopelessMapTheHeroTakesEveryDropAtOnce) {
    Row(1010, PropAction::Coin, {7});
    StartWithHero();
    world->BigMapInfo->Category = MapCategory::Hopeless;
    // The hero may already hold coins from the start of the battle, so the gain is measured
    // against this.
    const int coins = world->LevelRewardCoinCount;
    world->DropPropToWorld(hero->FeetPosition() + Vector3(3, 0, 0), std::make_shared<PropInfo>(Row(1010, PropAction::Coin, {7})),
                           false, nullptr);
    // The drop skips the queue altogether on this map.
    EXPECT_TRUE(world->playerUpdateManager->gameDropInfos.empty());
    Frames(2);
    EXPECT_EQ(LiveProps(), 0);
    EXPECT_GT(world->LevelRewardCoinCount, coins);
}

TEST_F(PropsTest, TheAutomaticCoinPickTakesOldCoinsAtMostOnceASecond) {
    PropInfo& coin = Row(1010, PropAction::Coin, {1});
    StartWithHero();
    world->Hyper = MapHyper{};
    // The switch the automatic pick asks for; the end of the test takes it away.
    world->Hyper->IsAutoPickCoin = true;
    // A coin must be at least 10 s old, and the last automatic pick at least 1 s ago. The second
    // and third cases each miss one of the two.
    struct Case {
        float age, sinceLastPick;
        bool picked;
    } cases[] = {{10, 1, true}, {9.9f, 1, false}, {30, 0.5f, false}, {30, 5, true}};
    for (const Case& c : cases) {
        // The prop takes its birth time from the game clock when it is laid, so the clock is set
        // to 100 first and moved on by the age afterwards.
        GameWorld::GameTime = 100;
        SurvivalPropBase* prop = Lay(Vector3(8, 0, 0), coin);
        GameWorld::GameTime = 100 + c.age;
        world->lastPlayerAutoPickTime = GameWorld::GameTime - c.sinceLastPick;
        world->DoPlayerAutoPick();
        EXPECT_EQ(prop->IsPicking, c.picked) << c.age << " " << c.sinceLastPick;
        prop->ForceDestroy();
    }
    world->Hyper.reset();
    SurvivalPropBase* prop = Lay(Vector3(8, 0, 0), coin);
    // Old enough and long after the last pick, so the missing switch is the only reason left for
    // leaving the coin.
    GameWorld::GameTime += 60;
    world->lastPlayerAutoPickTime = 0;
    world->DoPlayerAutoPick();
    EXPECT_FALSE(prop->IsPicking) << "only with the hyper mode's switch";
}

TEST_F(PropsTest, AMissingTemplateOrRecordIsLoggedAndDropsNothing) {
    StartWithHero();
    // The row is filed properly but names a template that does not exist, so the failure comes
    // from the template alone.
    PropInfo& ghost = Row(1234, PropAction::Coin, {1}, "NoSuchProp");
    // Cleared first, so that a warning from the start of the battle is not counted.
    logs.Clear();
    EXPECT_EQ(world->DropProp(hero->FeetPosition(), ghost, false, nullptr), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "1234"), 1);
    EXPECT_EQ(LiveProps(), 0);

    // The talent equipment and the boss-party equipment need their records (none of 900, 950 here).
    StaticDatas::EnemyDropExpFactor = -1;
    // Only the equipment rate is raised, so the one record the normal kill asks for is 900.
    world->TalentProperty.DropEquipRate = 1;
    GameDataManager::PropBossPartyEqupimentProDic = std::unordered_map<int, float>{{950, 1}};
    // Keeps the guarantee out of play, so the boss draws 950 from the table.
    UserData::BossPartyCount = 0;
    struct Case {
        EnemyGrade grade;
        MapCategory category;
        const char* logged;
    } cases[] = {{EnemyGrade::Normal, MapCategory::Main, "prop 900 is missing"},
                 {EnemyGrade::Boss, MapCategory::BossParty, "equipment prop 950 is missing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        logs.Clear();
        world->BigMapInfo->Category = c.category;
        world->DropEnemyRewards(hero->FeetPosition() + Vector3(5, 0, 0), c.grade);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, c.logged), 1);
        EXPECT_EQ(LiveProps(), 0);
        // An item without a record must not get into the list of what the boss dropped either.
        EXPECT_TRUE(world->BossPartyDropEquipInfos.empty());
    }
}

TEST_F(PropsTest, LeavingTheBattleClearsThePropsAndTheirCache) {
    PropInfo& coin = Row(1010, PropAction::Coin, {1});
    StartWithHero();
    Lay(Vector3(8, 0, 0), coin);
    // The coin has to be in the cache first, or finding nothing there after leaving would prove
    // nothing.
    ASSERT_TRUE(SurvivalPropBase::GetPropsFromCache(PropAction::Coin));
    menu->DoBackToMain();
    // The whole entry for the action is gone, not just emptied.
    EXPECT_EQ(SurvivalPropBase::GetPropsFromCache(PropAction::Coin), nullptr);
    EXPECT_EQ(LiveProps(), 0);
}

}  // namespace
}  // namespace flowtest
