/*
 * Plays whole battles through the fixture's menu and world and checks what each stage leaves
 * behind. Most tests enter a battle, set fields of the world directly, run some frames and then
 * read either the world or the fixture's list of opened screens. That list is shared by the stages
 * of a test, so it is cleared before a stage whose screens are to be compared. Where state has to
 * be in place before the battle begins, a test replaces the single entry call by its steps: new
 * play, play with a soul, start. Leaving goes through the menu, and several tests enter again to
 * prove that nothing was carried over.
 */
#include <sstream>

#include "BattleFlowFixture.h"
#include "game/battle/TestRows.h"
#include "game/battle/flow/Shrink.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BattleManager.h"
#include "game/core/GameDeadTaskDispatcher.h"
#include "game/core/GameTaskDispatcher.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"

namespace flowtest {
namespace {

// Everything a battle may leave behind once it is left.
std::string Digest(GameWorld& w) {
    // Flattens the state into one labelled line, so that two moments can be compared with a single
    // string comparison and a mismatch names the part that differs. Containers enter by size
    // alone, not by content. State added to the world that has to be gone after a battle needs an
    // entry here, or the comparison will not notice it.
    std::ostringstream out;
    out << "inBattle " << GameWorld::IsInBattle() << " started " << w.IsBattleStarted << " suspended " << w.IsSuspended
        << " over " << w.IsGameOver << " acting " << w.IsActing << " timerPaused " << w.IsBattleTimerPaused()
        << " flags " << w.NeedToRelive << w.NeedToWin << w.NeedToLose << w.NeedToWorldBossWin << w.NeedToWorldBossLose
        << w.NeedToDefenseWin << w.NeedToDefenseLose << w.NeedToLevelUp << " chests " << w.Chests.size()
        << " enemies " << w.currentAgentEnemies.size() << w.extraAgentEnemies.size() << w.currentAgentBoss.size()
        << w.currentAgentFriends.size() << w.currentUnitEnemies.size() << w.currentUnitDoors.size()
        << w.currentAgentGroupDic.size() << w.currentTroopGroupDic.size() << " globals " << w.GlobalCDTriggerTime.size()
        << w.GlobalCountPropDic.size() << " effects " << w.SceneEffects.size() << " scene " << bool(w.CameraBase) << bool(w.MapGenerator)
        << bool(w.AnchorInfo) << " spawner " << bool(w.agentSpawner)
        << bool(w.spawnerObject) << " hero-rules " << w.playerUpdateManager.has_value() << " tasks "
        << Game::Utils::GameTaskDispatcher::IsStarted() << Game::Utils::GameDeadTaskDispatcher::IsStarted()
        << " spawnEvents " << SpawnEventSystem::IsInited() << " quests " << SurvivalQuestsManager::InBattle()
        << " kills " << w.TotalKillCount << w.KillCountDic.size() << " picks " << w.TotalPickCount << w.PickCountDic.size()
        << " scale " << engine::Time::timeScale()
        << " menu " << static_cast<int>(GameMenu::Instance->state) << " routines "
        << engine::Runtime::Current()->routines().RunningCount(w.GetInstanceID()) << " heroLive "
        << (GameWorld::CurrentPlayer.Get() != nullptr && engine::IsAlive(GameWorld::CurrentPlayer.Get()))
        << " destroyQueue "
        << Game::Core::BattleManager::Current()->DestroyItems.size() << " entities "
        << Game::Core::BattleManager::Current()->Entities.size() << " batches "
        << BatchBehaviourManager::Instance()->batchCount();
    return out.str();
}

// The digest is taken before the first entry and compared after each of two battles. The second
// run matters because it starts from a world that has been used, not from one fresh from start-up.
TEST_F(BattleFlowTest, TwoBattlesEnteredAndLeftLeaveTheWorldAsAfterStartUp) {
    const std::string idle = Digest(*world);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Enter(SampleMap()));
        EXPECT_TRUE(GameWorld::IsInBattle());
        EXPECT_EQ(GameMenu::Instance->state, GameState::Playing);
        EXPECT_TRUE(world->agentSpawner && world->MapGenerator && GameWorld::CurrentPlayer);
        // Fields that an uneventful battle could leave untouched are filled by hand. Without this
        // their entries in the digest would match the idle ones even if leaving cleared nothing.
        world->Chests.push_back({});
        world->NeedToLevelUp = true;
        world->KillCountDic[7] = 2;
        world->TotalKillCount = 2;
        world->GlobalCDTriggerTime["cd"] = 1;
        Frames(30);
        EXPECT_GT(GameWorld::GameTime, 0);
        EXPECT_GT(world->BattleDuration, 0);
        // Set after the frames have run, so no frame can serve it: the flag is still pending when
        // the battle is left, and leaving itself has to clear it.
        world->NeedToWin = true;
        world->BattleFinish();
        menu->DoBackToMain();
        // Work put off to a later frame gets its chance before the comparison.
        Frames(2);
        EXPECT_EQ(Digest(*world), idle);
        // Leaving stops applying the battle scale; the next entry applies it again.
        EXPECT_FALSE(GameWorld::IsUsingBattleTimeScale);
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

// The row names only a few fields, so the test sees both conversion and defaults. DefeatType is
// read from a name, CompleteType from the number 4, and TileDropCount, which the row omits, comes
// out as 3.
TEST_F(BattleFlowTest, RecordsReadCompleteAndDifficultyFactorsDefaultToNeutral) {
    const BigMapInfo map = *battletest::MapRow(R"({"Id": 4, "ScenePrefabs": ["Town"], "DefeatType": "Boss",
        "CompleteType": 4, "SpawnPoint": {"x": 1, "y": 0, "z": 2}, "Hypers": [{"TimeLimit": 60}]})");
    EXPECT_EQ(map.TileDropCount, 3);
    EXPECT_EQ(map.DefeatType, EnemyGrade::Boss);
    EXPECT_EQ(map.CompleteType, BigMapCompleteType::BossHunt);
    EXPECT_EQ(map.SpawnPoint, engine::Vector3(1, 0, 2));
    const MapHyper& hyper = map.Hypers->front();
    // The difficulty set gives nothing but a time limit. A factor left out has to read as 1,
    // because a 0 would cancel whatever it multiplies.
    EXPECT_EQ(hyper.EnemyMinimumMul, 1);
    EXPECT_EQ(hyper.EnemyHealth, 1);
    EXPECT_EQ(hyper.PlayerPxSpeed, 1);
    EXPECT_EQ(hyper.EnemySpeed, 1);
    EXPECT_EQ(hyper.ClockSpeed, 1);
    EXPECT_FALSE(hyper.IsAutoPickCoin);
}

// A zero safe area stands for "not configured". Entering the battle picks a default from the ratio
// of width x to depth z and writes it into the map record itself, which the test sees through the
// shared pointer.
TEST_F(BattleFlowTest, ZeroSafeAreaTakesTheDefaultByAspectAndIsStoredBack) {
    struct Case {
        engine::Vector3 size;
        engine::Vector3 expected;
    };
    // 30 by 15 is a ratio of 2 and counts as wide, 10 by 20 is 0.5 and counts as tall. The ratios
    // 1 and 1.5 both take the even 0.25, so 1.5 is not yet wide.
    for (const Case& c : {Case{{30, 0, 15}, {0.5f, 0, 0.2f}}, Case{{10, 0, 20}, {0.2f, 0, 0.5f}},
                          Case{{20, 0, 20}, {0.25f, 0, 0.25f}}, Case{{30, 0, 20}, {0.25f, 0, 0.25f}}}) {
        SCOPED_TRACE(c.size.x);
        auto map = SampleMap();
        map->SceneSize = c.size;
        map->SafeArea = engine::Vector3::zero;
        ASSERT_TRUE(Enter(map));
        EXPECT_EQ(world->MapGenerator->_safeArea, c.expected);
        EXPECT_EQ(map->SafeArea, c.expected);
        menu->DoBackToMain();
        // The next battle reads it as configured, whatever the size now says.
        map->SceneSize = {1, 0, 100};
        // At 1 by 100 a fresh choice would give the tall default of 0.2 and 0.5. The wide and even
        // cases therefore show that the stored value wins over the new size.
        ASSERT_TRUE(Enter(map));
        EXPECT_EQ(world->MapGenerator->_safeArea, c.expected);
        menu->DoBackToMain();
        Frames(1);
    }
}

// The trial finds its weapon through the soul: addEvolvedWeapon names 9001, whose record lists the
// parts 9002 and 9003. All three have to appear in the player's levels, since at() throws for a
// missing id.
TEST_F(BattleFlowTest, AWeaponTrialPlaysTheMainWeaponAndItsPartsAtLevelThree) {
    auto main = std::make_shared<EquipInfo>();
    main->ID = 9001;
    main->WeaponIds = std::vector<int>{9002, 9003};
    GameDataManager::NormalEquipInfoDict->insert_or_assign(main->ID, main);
    // The soul has to be in place before Enter, because the battle's weapon is taken from it.
    soul = std::make_shared<EquipInfo>();
    soul->addEvolvedWeapon = main->ID;
    ASSERT_TRUE(Enter(SampleMap(), MapCategory::WeaponTrial));
    const auto& levels = GameWorld::CurrentPlayer->WeaponLevels;
    EXPECT_EQ(levels.at(9001), 3);
    EXPECT_EQ(levels.at(9002), 3);
    EXPECT_EQ(levels.at(9003), 3);
    EXPECT_EQ(world->RemainShowSkillTimes, 2);
}

// The bonus is tied to an equipment id and reaches the weapon by a chain: equipment record, its
// BattleWeaponId, the soul with that id, and that soul's addEvolvedWeapon. Only when the chain
// ends at the main weapon being played is the bonus added to its starting level of 1.
TEST_F(BattleFlowTest, ADefaultSkillBonusRaisesTheMainWeaponOnlyForTheSoulThatEvolvesIt) {
    auto main = std::make_shared<EquipInfo>();
    main->ID = 9001;
    GameDataManager::NormalEquipInfoDict->insert_or_assign(main->ID, main);
    soul = std::make_shared<EquipInfo>();
    soul->addEvolvedWeapon = main->ID;
    // Equipment 500 wears the soul 700; 501 has no equipment record.
    auto piece = std::make_shared<EquipStaticData>();
    piece->Id = 500;
    piece->BattleWeaponId = 700;
    // The equipment list is static and outlives this test, so a copy is kept here and put back at
    // the end.
    const auto savedPieces = EquipSystem::EquipInfos;
    EquipSystem::EquipInfos.push_back(piece);
    // The soul dictionary is an optional and may still be empty at this point; it needs a value
    // before a record can be stored in it.
    if (!GameDataManager::SoulInfoDict) GameDataManager::SoulInfoDict.emplace();
    auto evolving = std::make_shared<EquipInfo>();
    evolving->ID = 700;
    (*GameDataManager::SoulInfoDict)[700] = evolving;
    auto bonus = [](int levels) {
        EquipInfluenceData data;
        data.AddDefaultSkillLevel = levels;
        return data;
    };
    // Expected levels are 1 plus the sum of the bonuses that apply. A 2 from equipment gives 3,
    // and a further 1 from the actor's records gives 4. With the chain broken at the soul (9002)
    // or at the equipment (501) the level stays 1.
    const struct {
        const char* name;
        int evolves;  // the soul's addEvolvedWeapon
        int equipId;
        std::vector<EquipInfluenceData> fromEquipment, fromActor;
        int level;
    } cases[] = {
        {"a bonus of 2", 9001, 500, {bonus(2)}, {}, 3},
        {"every record of the merged list counts", 9001, 500, {bonus(2)}, {bonus(1)}, 4},
        {"a soul of another weapon", 9002, 500, {bonus(2)}, {}, 1},
        {"an equipment without a record", 9001, 501, {bonus(2)}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dictionary holds the same object through its shared pointer, so this changes the
        // soul the battle will look up.
        evolving->addEvolvedWeapon = c.evolves;
        auto map = SampleMap();
        world->NewPlay(soul, 0, "b");
        ASSERT_TRUE(menu->PlayWithSoul(map, MapCategory::Main));
        // The bonus records go in after the play is set up and before StartBattle, after which the
        // levels are read. An empty list adds no key at all.
        if (!c.fromEquipment.empty()) world->EquipBuffDic[c.equipId] = c.fromEquipment;
        if (!c.fromActor.empty()) world->ActorEquipBuffDic[c.equipId] = c.fromActor;
        world->StartBattle();
        EXPECT_EQ(GameWorld::CurrentPlayer->WeaponLevels.at(9001), c.level);
        menu->DoBackToMain();
    }
    EquipSystem::EquipInfos = savedPieces;
}

// The zones exist before the battle is entered, and entry gives each tagged object its component.
// Marked already has one and must not get a second, Nested shows that children are reached too,
// and Plain shows that the tag decides.
TEST_F(BattleFlowTest, EveryDeadZoneOfTheSceneCarriesOneShrink) {
    engine::GameObject* zone = engine::GameObject::Create("Zone");
    zone->tag = "DeadZone";
    engine::GameObject* marked = engine::GameObject::Create("Marked");
    marked->tag = "DeadZone";
    marked->AddComponent<Shrink>();
    engine::GameObject* nested = engine::GameObject::Create("Nested");
    nested->tag = "DeadZone";
    nested->transform()->SetParent(zone->transform());
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    ASSERT_TRUE(Enter(SampleMap()));
    EXPECT_EQ(zone->GetComponents<Shrink>().size(), 1u);
    EXPECT_EQ(nested->GetComponents<Shrink>().size(), 1u);
    EXPECT_EQ(marked->GetComponents<Shrink>().size(), 1u);
    EXPECT_EQ(plain->GetComponent<Shrink>(), nullptr);
    // Nested is left out because it is destroyed together with its parent, Zone.
    for (engine::GameObject* object : {zone, marked, plain}) engine::Object::Destroy(object);
}

// The field before is the number of choices due when the battle starts. Expedition gives 3 and
// Main none, and the talent adds one to either; BossParty with the talent comes to 3.
TEST_F(BattleFlowTest, StartChoicesFollowTheModeAndTheSuperiorityTalent) {
    struct Case {
        MapCategory category;
        bool superiority;
        int before;
    };
    for (const Case& c : {Case{MapCategory::Expedition, true, 4}, Case{MapCategory::Expedition, false, 3},
                          Case{MapCategory::Main, false, 0}, Case{MapCategory::Main, true, 1},
                          Case{MapCategory::BossParty, true, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.category) * 10 + c.superiority);
        screens.clear();
        auto map = SampleMap();
        map->Category = c.category;
        // The mode is held by the map, by the menu and by the call below. The test sets all three
        // alike so that it does not matter which one is read.
        menu->CurrentMapCategory = c.category;
        world->NewPlay(soul, 0, "b");
        ASSERT_TRUE(menu->PlayWithSoul(map, c.category));
        // The talent is written between the two steps of entry, late enough to survive the set-up
        // of the play and early enough for StartBattle to count it.
        world->TalentProperty.Superiority = c.superiority;
        world->StartBattle();
        // StartBattle opens the first choice itself and uses it up: 4 due leaves 3 with one screen
        // shown, while 0 due stays 0 with no screen and does not fall to -1.
        EXPECT_EQ(world->RemainShowSkillTimes, c.before > 0 ? c.before - 1 : 0);
        EXPECT_EQ(std::count(screens.begin(), screens.end(), "start-choice"), c.before > 0 ? 1 : 0);
        menu->DoBackToMain();
    }
}

// The flags are raised in the reverse of the order in which they are served, so the expected
// sequence can only come from the fixed priority and not from the order of raising.
TEST_F(BattleFlowTest, FlagsAreServedOnePerFrameInTheirOrder) {
    ASSERT_TRUE(Enter(SampleMap()));
    screens.clear();
    world->NeedToLevelUp = true;
    world->NeedToDefenseLose = true;
    world->NeedToDefenseWin = true;
    world->NeedToWorldBossLose = true;
    world->NeedToWorldBossWin = true;
    world->NeedToLose = true;
    world->NeedToWin = true;
    world->NeedToRelive = true;
    world->Chests.push_back(PropInfo{});
    world->Chests.back().Id = 5;
    std::vector<std::vector<std::string>> perFrame;
    // Ten frames for nine requests: the tenth has to be empty, which shows that each flag is
    // cleared when its screen opens. Clearing the list before a frame ties every screen to exactly
    // that frame.
    for (int frame = 0; frame < 10; ++frame) {
        screens.clear();
        Frames(1);
        perFrame.push_back(screens);
    }
    const std::vector<std::vector<std::string>> expected = {
        {"relive"},       {"victory"},      {"defeat"}, {"boss-win"}, {"boss-lose"}, {"defense-win"},
        {"defense-lose"}, {"level-up"},     {"chest 5"}, {}};
    EXPECT_EQ(perFrame, expected);
}

// Runs three stages in one battle: an ordinary popup that holds back the next request, a boss
// result that does not, and a cut-in during which nothing is served.
TEST_F(BattleFlowTest, APopupBlocksTheNextFlagButABossResultAndACutInBehaveAsTheirOwn) {
    ASSERT_TRUE(Enter(SampleMap()));
    screens.clear();
    world->NeedToRelive = true;
    world->NeedToLevelUp = true;
    Frames(1);
    EXPECT_EQ(screens, std::vector<std::string>{"relive"});
    ShowPopup(true);
    // The world is still suspended when the popup closes and the level-up comes all the same.
    // Serving waits for the popup, not for the end of the suspension.
    world->IsSuspended = true;
    Frames(5);
    EXPECT_EQ(screens.size(), 1u);
    ShowPopup(false);
    Frames(1);
    EXPECT_EQ(screens.back(), "level-up");

    // The world-boss result is no popup: a level-up and two chests follow while it stays open.
    screens.clear();
    world->NeedToWorldBossWin = true;
    world->NeedToLevelUp = true;
    world->Chests.resize(2);
    world->Chests[0].Id = 1;
    world->Chests[1].Id = 2;
    Frames(1);
    ShowPopup(false);
    Frames(1);
    // The first lottery screen opens and holds the second until it closes.
    Frames(1);
    ShowPopup(true);
    Frames(3);
    ShowPopup(false);
    Frames(1);
    EXPECT_EQ(screens, (std::vector<std::string>{"boss-win", "level-up", "chest 1", "chest 2"}));

    // Nothing is served during a cut-in; the cut-in ends with the battle timer.
    screens.clear();
    // The cut-in is timed by the battle timer, so the suspension left from the first stage has to
    // end or the cut-in would not.
    world->IsSuspended = false;
    world->EnterActing(0.5f);
    world->NeedToLose = true;
    // At 60 frames a second the cut-in of 0.5 seconds lasts about 30 frames. Ten frames fall well
    // inside it, and the 40 that follow end well past it.
    Frames(10);
    EXPECT_TRUE(screens.empty());
    Frames(40);
    EXPECT_EQ(screens, std::vector<std::string>{"defeat"});
}

TEST_F(BattleFlowTest, TheBattleTimerTextWritesTwoDigitMinutesAndSeconds) {
    struct Case {
        float time;
        const char* text;
    };
    // Both parts are cut down, not rounded: 75.6 is one minute and 15 seconds, and 59.99 stays at
    // 59 seconds instead of turning into a full minute.
    for (const Case& c : {Case{75.6f, "01分:15秒"}, Case{5, "00分:05秒"}, Case{600, "10分:00秒"}, Case{59.99f, "00分:59秒"}}) {
        EXPECT_EQ(GameWorld::BattleTimerText(true, c.time), c.text) << c.time;
    }
    EXPECT_EQ(GameWorld::BattleTimerText(false, 75), "");
    std::string shown;
    GameWorld::UpdateBattleStartTips = [&](bool, const std::string& text, float) { shown = text; };
    world->SetBattleTimer(true, 75.6f, 0.5f);
    // The hook is static and its lambda refers to the local variable above, so it must be gone
    // before this test returns.
    GameWorld::UpdateBattleStartTips = nullptr;
    EXPECT_EQ(shown, "01分:15秒");
}

// The loop covers 105 seconds at 60 frames a second, with the timer paused from second 40 to 50.
// Tips are due at 30, 60 and 90 of battle time and the next only at 120, so exactly three fit
// whether or not the pause is counted.
TEST_F(BattleFlowTest, BossTipsComeOncePerCycleAcrossATimerPause) {
    auto map = SampleMap();
    map->BossAtkGrowCycle = 30;
    ASSERT_TRUE(Enter(map));
    screens.clear();
    std::vector<float> tipsAt;
    for (int frame = 0; frame < 105 * 60; ++frame) {
        if (frame == 40 * 60) world->PauseBattleTimer();
        if (frame == 50 * 60) world->ResumeBattleTimer();
        const std::size_t before = screens.size();
        Frames(1);
        // A tip is recognised by the list of screens growing. Its time is read from the battle's
        // own clock, so the expected values do not move with the pause. The tolerance of 0.05 is
        // three frames.
        if (screens.size() != before) tipsAt.push_back(world->BattleDuration);
    }
    ASSERT_EQ(tipsAt.size(), 3u);
    EXPECT_NEAR(tipsAt[0], 30, 0.05);
    EXPECT_NEAR(tipsAt[1], 60, 0.05);
    EXPECT_NEAR(tipsAt[2], 90, 0.05);
    EXPECT_EQ(world->BossAtkGrowTimes, 3);
}

// Zero has to switch the growth off. Taken as an ordinary cycle it would be over at once, so two
// seconds of battle are enough to show that nothing comes.
TEST_F(BattleFlowTest, AZeroGrowthCycleMeansNoGrowthAndNoTips) {
    auto map = SampleMap();
    map->BossAtkGrowCycle = 0;
    ASSERT_TRUE(Enter(map));
    screens.clear();
    Frames(120);
    EXPECT_TRUE(screens.empty());
    EXPECT_EQ(world->BossAtkGrowTimes, 0);
}

// Both user settings are made before entry, where the scale is chosen. The scale then goes 2, 0,
// 2, 1: a resume has to return to the battle's own speed, and leaving must not bring the 2 back
// after the decision.
TEST_F(BattleFlowTest, DoubleSpeedPausesToZeroResumesToTwoAndTheDecisionGoesBackToOne) {
    UserData::UsingQuicklyBattle = true;
    UserData::HasSpeedUpRight = true;
    ASSERT_TRUE(Enter(SampleMap()));
    EXPECT_EQ(engine::Time::timeScale(), 2);
    EXPECT_EQ(GameWorld::UseSpeedUpCount, 1);
    GameLauncher::GamePause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(world->IsSuspended);
    // Real time goes on; the battle clock stands still.
    const float clock = GameWorld::GameTime;
    const int steps = GameHelper::GameFrameCount;
    // The frames still run at a scale of 0, but neither the battle clock nor the count of game
    // steps may move.
    Frames(30);
    EXPECT_EQ(GameWorld::GameTime, clock);
    EXPECT_EQ(GameHelper::GameFrameCount, steps);
    GameLauncher::GameResume();
    EXPECT_EQ(engine::Time::timeScale(), 2);
    EXPECT_FALSE(world->IsSuspended);
    // What the spawner does when it decides the battle.
    GameWorld::SetTimeScaleToNormal();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    menu->DoBackToMain();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Each case spoils one field of a fresh sample map. Entry has to fail as a whole: it returns
// false, the menu stays Ready, and neither the spawner nor the spawn events are left half set up.
TEST_F(BattleFlowTest, BadMapRowsAreRefusedWithAClearErrorAndNoBattle) {
    struct Case {
        const char* what;
        void (*spoil)(BigMapInfo&);
        const char* logged;
    };
    for (const Case& c : {Case{"no ground", [](BigMapInfo& m) { m.ScenePrefabs.clear(); }, "names no ground template"},
                          Case{"no camera", [](BigMapInfo& m) { m.SceneCameraPath = "ScenePrefabs/Missing"; },
                               "camera rig \"ScenePrefabs/Missing\" does not load"},
                          Case{"no ground template", [](BigMapInfo& m) { m.ScenePrefabs = {"Nowhere"}; },
                               "ground template \"Ground/Prefabs/Nowhere\" does not load"}}) {
        SCOPED_TRACE(c.what);
        auto map = SampleMap();
        c.spoil(*map);
        EXPECT_FALSE(Enter(map));
        // The three texts differ, so a count of one holds for each case even while earlier errors
        // remain in the log. It also shows that a refusal is reported once.
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, c.logged), 1);
        EXPECT_FALSE(GameWorld::IsInBattle());
        EXPECT_EQ(GameMenu::Instance->state, GameState::Ready);
        EXPECT_FALSE(world->agentSpawner);
        EXPECT_FALSE(SpawnEventSystem::IsInited());
    }
    // The sample map still plays afterwards.
    EXPECT_TRUE(Enter(SampleMap()));
}

// The kills are handed to the quests when the battle finishes. A second call has to add nothing,
// so the quest value is 3 and not 6.
TEST_F(BattleFlowTest, FinishingTwiceReportsTheCountsOnceAndLeavingStopsOnce) {
    ASSERT_TRUE(Enter(SampleMap()));
    world->KillCountDic[7] = 3;
    world->TotalKillCount = 3;
    world->BattleFinish();
    world->BattleFinish();
    EXPECT_EQ(SurvivalQuestsManager::Value(SurvivalCompleteType::Kill, 7, QuestsOperator::Add), 3);
    int stops = 0;
    GameEventManager::AddEventListener(GameEvents::BattleStop, EventHandler<>(this, [&] { ++stops; }));
    // Left before the spawner completed the battle: both the world and the spawner stop it.
    menu->DoBackToMain();
    EXPECT_EQ(stops, 1);
}

TEST_F(BattleFlowTest, APendingDefenseResultDoesNotOpenInTheNextBattle) {
    ASSERT_TRUE(Enter(SampleMap()));
    world->NeedToDefenseWin = true;
    // The open popup keeps the result from being served in the next frame, so it is still pending
    // when the battle is left.
    ShowPopup(true);
    Frames(1);
    menu->DoBackToMain();
    ShowPopup(false);
    screens.clear();
    ASSERT_TRUE(Enter(SampleMap()));
    // The popup was closed before this entry, so a leftover flag would be free to open its screen
    // within these frames.
    Frames(3);
    EXPECT_TRUE(screens.empty());
}

// Without difficulty sets both the world and the menu hold no current set. Entering a normal map
// afterwards gives the world that map's set with its limit of 600, so the empty state does not
// stick.
TEST_F(BattleFlowTest, AMapWithoutDifficultySetsPlaysUnmodified) {
    auto map = SampleMap();
    map->Hypers.reset();
    ASSERT_TRUE(Enter(map));
    EXPECT_FALSE(world->Hyper.has_value());
    EXPECT_FALSE(menu->CurrentMapHyper.has_value());
    map = SampleMap();
    menu->DoBackToMain();
    ASSERT_TRUE(Enter(map));
    ASSERT_TRUE(world->Hyper.has_value());
    EXPECT_EQ(world->Hyper->TimeLimit, 600);
}

TEST_F(BattleFlowTest, UnlockedIdsHoldNoRepeats) {
    ASSERT_TRUE(Enter(SampleMap()));
    // A copy is sorted so that equal ids become neighbours, which is what adjacent_find looks for,
    // while the world's own order stays as it is. Equal sizes then show that the list and its
    // lookup set have not drifted apart.
    std::vector<int> ids = world->UnlockedEquipIds;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.size(), world->unlockedEquipIdSet.size());
}

}  // namespace
}  // namespace flowtest

namespace flowtest {
namespace {

// The same map is played in two modes: WorldBoss is checked for the numbered points 3 and 7,
// Hopeless for the defensive line and its collider.
TEST_F(BattleFlowTest, AnchorsGiveTheNumberedPointsAndTheDefensiveLine) {
    auto map = SampleMap();
    map->SceneAnchorPath = "ScenePrefabs/Anchors/Arena";
    ASSERT_TRUE(Enter(map, MapCategory::WorldBoss));
    ASSERT_TRUE(world->AnchorInfo);
    EXPECT_EQ(world->AnchorInfo->transform()->position(), engine::Vector3::zero);
    std::vector<int> keys;
    for (const auto& [number, point] : world->AnchorPointDicById) keys.push_back(number);
    EXPECT_EQ(keys, (std::vector<int>{3, 7}));
    menu->DoBackToMain();
    Frames(1);
    // The map scene went with the battle, and the anchor with it.
    EXPECT_FALSE(world->AnchorInfo);
    ASSERT_TRUE(Enter(map, MapCategory::Hopeless));
    ASSERT_TRUE(world->DefensiveLine);
    EXPECT_TRUE(world->DefensiveLineCollider);
}

}  // namespace
}  // namespace flowtest
