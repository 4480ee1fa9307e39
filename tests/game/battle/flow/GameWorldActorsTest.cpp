// Actors entering and leaving the battle: the registries, deaths, revivals, the hero's spawn, the
// hero's props and contact damage, and the presentation services the actors call.

#include <cmath>
#include <set>

#include "BattleActorsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/battle/actor/MountController.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/AudioController.h"
#include "game/core/ShakeManager.h"
#include "game/core/SoundFxManager.h"
#include "game/data/StaticDatas.h"
#include "game/meta/roles/TroopSystem.h"

namespace flowtest {
namespace {

// Runs small battles on the shared fixture and checks what the world records as actors enter, die,
// come back and act on each other. Most tests call StartBattle, place actors around the hero's
// feet with Offset, call a world method or let Frames pass, then compare registries, counters,
// drops and the spawner's heard list. Table tests often run several cases in one battle, so a case
// resets the counters or takes a baseline before it acts. Callbacks and static data such as
// GameWorld::links, UserData and the troop tables are shared beyond a single test, and several
// tests put them back by hand.
engine::Vector3 Offset(const Agent* from, float dx, float dz) { return from->FeetPosition() + engine::Vector3(dx, 0, dz); }

// The registries an actor is listed in, by name.
std::set<std::string> ListedIn(GameWorld& w, const Agent* agent) {
    std::set<std::string> listed;
    // Both the key and the pointer must match, so an entry under this id that holds another actor
    // does not count as a listing.
    const auto has = [&](const GameWorld::AgentRegistry& map) {
        const auto found = map.find(agent->UniqueId);
        return found != map.end() && found->second.Get() == agent;
    };
    if (has(w.currentAgentEnemies)) listed.insert("enemies");
    if (has(w.extraAgentEnemies)) listed.insert("extra");
    if (has(w.currentAgentBoss)) listed.insert("boss");
    if (has(w.currentAgentFriends)) listed.insert("friends");
    return listed;
}

// ---- Registries, deaths and revivals ----

TEST_F(BattleActorsTest, DeathsTakeOutWhatTheSpawnFiledAndARevivalPutsItBack) {
    StartBattle();
    // The listed set is expected twice, after the spawn and again after the revival; kind selects
    // the quest total that the death should raise.
    struct Case {
        const char* name;
        EnemyGrade grade;
        int group;
        bool extra;
        bool fromDestroy;
        std::set<std::string> listed;
        SurvivalCompleteType kind;
        int kills;   // LevelKillEnemyCount after the death
        std::vector<EnemyGrade> dropped;
    };
    // The three outcomes vary independently. A boss counts as a kill but drops nothing here, a
    // destroyed elite still raises the KillElite total without a kill or a drop, and a friend
    // changes none of them.
    const Case cases[] = {
        {"normal killed", EnemyGrade::Normal, AgentUtils::GroupEnemyId, false, false, {"enemies"},
         SurvivalCompleteType::Kill, 1, {EnemyGrade::Normal}},
        {"elite killed", EnemyGrade::Elite, AgentUtils::GroupEnemyId, false, false, {"enemies"},
         SurvivalCompleteType::KillElite, 1, {EnemyGrade::Elite}},
        {"boss killed", EnemyGrade::Boss, AgentUtils::GroupEnemyId, false, false, {"enemies", "boss"},
         SurvivalCompleteType::KillBoss, 1, {}},
        {"elite destroyed", EnemyGrade::Elite, AgentUtils::GroupEnemyId, false, true, {"enemies"},
         SurvivalCompleteType::KillElite, 0, {}},
        {"extra killed", EnemyGrade::Normal, AgentUtils::GroupEnemyId, true, false, {"extra"},
         SurvivalCompleteType::Kill, 1, {EnemyGrade::Normal}},
        {"friend killed", EnemyGrade::None, AgentUtils::GroupFriendId, false, false, {"friends"},
         SurvivalCompleteType::Kill, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases share one battle, so what an earlier death left in the counter, the drops
        // and the heard list has to go before the next spawn.
        world->LevelKillEnemyCount = 0;
        drops.clear();
        spawner->heard.clear();
        // The totals are not reset between cases: "normal killed" and "extra killed" both raise
        // Kill, so only the difference from this baseline is meaningful.
        const int countedBefore = SpawnEventSystem::CheckedTotals().Get(c.kind, -1);
        Agent* agent = Spawn(Offset(hero, 10, 0), c.grade, kZombie, c.group, c.extra);
        ASSERT_TRUE(agent);
        EXPECT_EQ(ListedIn(*world, agent), c.listed);

        // The death handler is called directly, with no damage dealt, so the case exercises the
        // bookkeeping of a death and not the way an actor comes to die.
        world->OnAgentDied(agent, c.fromDestroy);
        EXPECT_TRUE(ListedIn(*world, agent).empty());
        EXPECT_TRUE(agent->IsDeathThorough);
        EXPECT_EQ(world->LevelKillEnemyCount, c.kills);
        EXPECT_EQ(drops, c.dropped);
        const bool enemy = c.group == AgentUtils::GroupEnemyId;
        // Enemies raise the total by exactly one, even when destroyed by force; the friend's case
        // looks at Kill and expects it unchanged.
        EXPECT_EQ(SpawnEventSystem::CheckedTotals().Get(c.kind, -1), countedBefore + (enemy ? 1 : 0));
        EXPECT_TRUE(SpawnEventSystem::IsActorDead(agent->UniqueId));

        GameWorld::DoAgentRelive(agent, 50, true);
        EXPECT_EQ(ListedIn(*world, agent), c.listed);
        EXPECT_FALSE(agent->IsDeathThorough);
        EXPECT_FLOAT_EQ(agent->Health, 50);
        EXPECT_FALSE(SpawnEventSystem::IsActorDead(agent->UniqueId));
        const std::string id = std::to_string(agent->UniqueId);
        // The whole list is compared, so order and count matter: an actor with id 7 destroyed by
        // force must give "died 7 forced" and then "relive 7". The list was cleared before the
        // spawn, so this also shows that the spawn itself adds no entry.
        EXPECT_EQ(spawner->heard, (std::vector<std::string>{"died " + id + (c.fromDestroy ? " forced" : ""), "relive " + id}));
        // A revival that was not taken out of the lists adds nothing twice.
        world->OnAgentRelive(agent, false);
        EXPECT_EQ(ListedIn(*world, agent), c.listed);
    }
}

TEST_F(BattleActorsTest, RevivedFriendsKeepTheirOwnEntries) {
    StartBattle();
    Agent* first = Spawn(Offset(hero, 3, 0), EnemyGrade::None, kZombie, AgentUtils::GroupFriendId);
    Agent* second = Spawn(Offset(hero, -3, 0), EnemyGrade::None, kZombie, AgentUtils::GroupFriendId);
    // Both friends are dead before either is revived, so both entries are rebuilt from an empty
    // registry. If the revivals shared a key, the second would overwrite the first and the size
    // would be 1 instead of 2.
    for (Agent* friendActor : {first, second}) world->OnAgentDied(friendActor, false);
    EXPECT_TRUE(world->currentAgentFriends.empty());
    for (Agent* friendActor : {first, second}) GameWorld::DoAgentRelive(friendActor, 10, true);
    EXPECT_EQ(world->currentAgentFriends.size(), 2u);
    EXPECT_EQ(ListedIn(*world, first), std::set<std::string>{"friends"});
    EXPECT_EQ(ListedIn(*world, second), std::set<std::string>{"friends"});
}

TEST_F(BattleActorsTest, ASummonersCountFallsWithEachSummonAndARevivalCountsAgain) {
    StartBattle();
    Agent* summoner = Spawn(Offset(hero, 8, 0));
    const int master = summoner->UniqueId;
    // What the summoning weapon records for its two summons.
    world->currentAgentGroupDic[master] = 2;
    // The last argument is the summoner's id. It ties the summon to the group count, and the two
    // summons have different grades to show that the count does not depend on grade.
    Agent* a = Spawn(Offset(hero, 9, 0), EnemyGrade::Elite, kZombie, AgentUtils::GroupEnemyId, false, master);
    Agent* b = Spawn(Offset(hero, 9, 1), EnemyGrade::Normal, kZombie, AgentUtils::GroupEnemyId, false, master);
    world->OnAgentDied(a, false);
    EXPECT_EQ(world->currentAgentGroupDic.at(master), 1);
    world->OnAgentDied(b, false);
    // The last summon's death removes the entry instead of leaving a zero, so code that looks for
    // the key sees no group at all.
    EXPECT_FALSE(world->currentAgentGroupDic.contains(master));
    GameWorld::DoAgentRelive(a, 20, true);
    // The entry was gone, so the revival has to create it again: the count runs 2, 1, absent, 1.
    EXPECT_EQ(world->currentAgentGroupDic.at(master), 1);
    EXPECT_EQ(ListedIn(*world, a), std::set<std::string>{"enemies"});
}

TEST_F(BattleActorsTest, EnemiesKilledInPlayReportOnceThroughTheirDeath) {
    StartBattle();
    Agent* boss = Spawn(Offset(hero, 10, 0), EnemyGrade::Boss, kBossTroop);
    Agent* zombie = Spawn(Offset(hero, -10, 0));
    // One hit is large enough to kill either enemy, so both deaths come through the normal damage
    // path and not through a direct call to the death handler.
    for (Agent* enemy : {boss, zombie}) enemy->OnHurt(hero, 1e6f, enemy->BodyPosition(), engine::Vector3::zero, true, true);
    Frames(120);
    EXPECT_TRUE(world->currentAgentEnemies.empty());
    EXPECT_TRUE(world->currentAgentBoss.empty());
    // The boss's reward is the spawner's, not the death report's.
    EXPECT_EQ(drops, std::vector<EnemyGrade>{EnemyGrade::Normal});
    // Two enemies and a count of exactly two: a death reported both on the hit and at the end of
    // the dying time would show up here as a larger number.
    EXPECT_EQ(world->LevelKillEnemyCount, 2);
    EXPECT_EQ(SurvivalQuestsManager::Value(SurvivalCompleteType::BossTotalKill, 0, QuestsOperator::Add), 1);
    EXPECT_EQ(spawner->PlayerKillCount, 2);
}

TEST_F(BattleActorsTest, AnActorWithoutTroopOrTemplateIsNotSpawned) {
    StartBattle();
    // This troop has a record but its prefab names no template, so the spawn gets past the record
    // lookup and fails at the next step. Id 9999 fails at the lookup itself, which is why the two
    // error texts differ.
    auto missing = std::make_shared<TroopInfo>();
    missing->Id = 4242;
    missing->Prefab = "Actors/NoSuchActor";
    GameDataManager::TroopInfoDic->emplace(missing->Id, missing);
    struct Case {
        int troop;
        const char* error;
    } cases[] = {{9999, "Spawn Actor 9999 has no troop record"}, {4242, "Spawn Actor Actors/NoSuchActor not exist!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.troop);
        // Cleared for each case, so the single error counted below belongs to this spawn.
        logs.Clear();
        EXPECT_EQ(Spawn(Offset(hero, 4, 0), EnemyGrade::Normal, c.troop), nullptr);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error, c.error), 1);
        EXPECT_TRUE(world->currentAgentEnemies.empty());
        // A refused spawn must leave no trace, neither in the enemy registry nor in the count kept
        // per troop.
        EXPECT_TRUE(world->currentTroopGroupDic.empty());
    }
}

TEST_F(BattleActorsTest, SpawnsAndRevivalsJoinTheCrowdAndForcedDeathsLeaveIt) {
    StartBattle();
    // The crowd is created after StartBattle and before the two spawns, so the first count of 2 is
    // exactly walker and forced. The test advances no frames itself, so arrivals are still pending
    // whenever the count is read.
    AgentManager* crowd = engine::GameObject::Create("Crowd")->AddComponent<AgentManager>();
    Agent* walker = Spawn(Offset(hero, 6, 0));
    Agent* forced = Spawn(Offset(hero, -6, 0));
    EXPECT_EQ(crowd->PendingAddCount(), 2);
    // Destroyed by force before it was taken in: its arrival is called off.
    forced->ForceDestroy();
    EXPECT_EQ(crowd->PendingAddCount(), 1);
    // Continuing the game revives the hero, and that revival queues one more arrival, taking the
    // count from 1 back to 2.
    world->ContinueSurviviaGame();
    EXPECT_EQ(crowd->PendingAddCount(), 2);
    walker->ForceDestroy();
    EXPECT_EQ(crowd->PendingAddCount(), 1);
    engine::Object::DestroyImmediate(crowd->gameObject());
}

// ---- Map units ----

// Wakes a unit from inside a frame's update, as the tiles do.
class UnitWaker : public engine::MonoBehaviour {
public:
    bool alive = true;
    engine::Ref<Unit> woken;

protected:
    void Update() override {
        // Wakes a single unit in its lifetime; without this guard each later frame would create
        // another one and the checks for repeated reports would fail.
        if (woken) return;
        Unit* unit = engine::GameObject::Create(alive ? "Rock" : "Stump")->AddComponent<Unit>();
        // The flag can only be set once AddComponent has returned, so a unit that reported itself
        // while being added would be judged before it was marked dead. Reporting after the update
        // lets the spawner skip the stump.
        unit->isDead = !alive;
        woken = unit;
    }
};

TEST_F(BattleActorsTest, AWakingUnitReachesTheSpawnerAfterTheUpdateItWokeIn) {
    StartBattle();
    for (bool alive : {true, false}) {
        SCOPED_TRACE(alive);
        spawner->heard.clear();
        auto* waker = engine::GameObject::Create("Waker")->AddComponent<UnitWaker>();
        waker->alive = alive;
        Frames(1);
        ASSERT_TRUE(waker->woken);
        const std::vector<std::string> expected = alive ? std::vector<std::string>{"unit Rock"} : std::vector<std::string>{};
        Frames(1);
        EXPECT_EQ(spawner->heard, expected);
        // Three further frames show that the rock is reported once and not every frame, and that
        // the dead stump is not merely reported late.
        Frames(3);
        EXPECT_EQ(spawner->heard, expected);
        // Only the waker goes; the unit it made is a separate root object and stays in the scene
        // during the next pass.
        engine::Object::Destroy(waker->gameObject());
    }
}

// ---- The hero's spawn ----

TEST_F(BattleActorsTest, TheHeroSpawnsFromItsTroopOrTheDefaultOne) {
    // Actor 777 stands for an id without a troop, so it must end up with troop 101 like the
    // others. The hopeless map gives the same troop a longer invincibility, 1.5 instead of 0.2.
    struct Case {
        MapCategory category;
        int actorId;
        float invincible;
    } cases[] = {{MapCategory::Main, 101, 0.2f}, {MapCategory::Main, 777, 0.2f}, {MapCategory::Hopeless, 101, 1.5f}};
    for (const Case& c : cases) {
        // Folds the category and the actor id into one number, so that a failure message
        // identifies the case.
        SCOPED_TRACE(static_cast<int>(c.category) * 1000 + c.actorId);
        StartBattle(c.category);
        // A rig with a follower, as the battle camera carries one.
        Cam_Follow* follow = world->CameraBase->GetComponent<Cam_Follow>();
        if (!follow) follow = world->CameraBase->AddComponent<Cam_Follow>();
        // Read after StartBattle and just before the spawn, so the expected rise of one comes from
        // this SpawnPlayer call alone.
        const int spawnEvents = SpawnEventSystem::CheckedTotals().Get(SurvivalCompleteType::SpawnPlayer, -1);
        Agent* spawned = world->SpawnPlayer(c.actorId, engine::Vector3(1, 0, 2), engine::Quaternion::identity);
        ASSERT_TRUE(spawned);
        EXPECT_EQ(GameWorld::CurrentPlayer.Get(), spawned);
        EXPECT_EQ(spawned->Info()->Id, 101);
        EXPECT_EQ(spawned->gameObject()->tag, "Player");
        EXPECT_FLOAT_EQ(spawned->HurtInvincibleDuration, c.invincible);
        EXPECT_EQ(spawned->IsHopelessMode(), c.category == MapCategory::Hopeless);
        EXPECT_GT(spawned->MaxHealth(), 0);
        EXPECT_FLOAT_EQ(spawned->Health, spawned->MaxHealth());
        EXPECT_EQ(follow->target.Get(), spawned->transform());
        EXPECT_EQ(SpawnEventSystem::CheckedTotals().Get(SurvivalCompleteType::SpawnPlayer, -1), spawnEvents + 1);
        // The battle's hero is not one of its friends.
        EXPECT_TRUE(ListedIn(*world, spawned).empty());
        // The battle's sounds fade with their distance from it.
        Frames(1);
        // The centre is the hero's ground position, x and z: a spawn at (1, 0, 2) gives (1, 2).
        EXPECT_EQ(Game::Sound::SoundFxManager::soundCentre, engine::Vector2(1, 2));
        // Each case starts a battle of its own, so this one is left and given two frames to wind
        // down before the next StartBattle.
        menu->DoBackToMain();
        Frames(2);
    }
}

TEST_F(BattleActorsTest, TheCameraFollowsTheMountTheHeroRides) {
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Mounts/930");
    prefab->AddComponent<MountController>();
    // The mount is built from a pooled template and an equipment record. Both are registered under
    // 930, and the selected id must point at them before the hero is spawned.
    GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0);
    auto record = std::make_shared<EquipInfo>();
    record->ID = 930;
    if (!GameDataManager::MountInfoDict) GameDataManager::MountInfoDict.emplace();
    (*GameDataManager::MountInfoDict)[930] = record;
    UserData::SelectedMountId = 930;
    StartBattle();
    Cam_Follow* follow = world->CameraBase->GetOrAddComponent<Cam_Follow>();
    Agent* rider = world->SpawnPlayer(101, engine::Vector3::zero, engine::Quaternion::identity);
    // Reset before the assertion below, because a failed ASSERT returns from the test at once and
    // would leave the mount selected for whatever runs next.
    UserData::SelectedMountId = 0;
    ASSERT_TRUE(rider && rider->MountController());
    // A rider hands the camera to its mount, whereas a hero on foot is the target itself.
    EXPECT_EQ(follow->target.Get(), rider->MountController()->transform());
    menu->DoBackToMain();
    Frames(2);
    engine::Object::DestroyImmediate(prefab);
}

TEST_F(BattleActorsTest, AHeroWithNeitherItsTroopNorTheDefaultIsRefused) {
    StartBattle();
    const int saved = StaticDatas::DefaultTroopId;
    // Actor 777 has no troop, and with the default pointing at an id without a record the fallback
    // fails too. The old value is put back as soon as the call returns.
    StaticDatas::DefaultTroopId = 4343;
    EXPECT_EQ(world->SpawnPlayer(777, engine::Vector3::zero, engine::Quaternion::identity), nullptr);
    StaticDatas::DefaultTroopId = saved;
    // Two ids fail to resolve, yet the refusal is logged only once.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "has no troop record"), 1);
    EXPECT_FALSE(GameWorld::CurrentPlayer);
}

// ---- The panel's power ----

TEST_F(BattleActorsTest, PanelAttackAddsBlessingsWithTheirMinimumInSinglePrecision) {
    StartBattle();
    // Expected values follow base times (1 + factors). A blessing of 0.01 is raised to 0.05, so
    // 100 becomes 105, while a zero blessing is not raised; 0.05 and 0.05 add up to 0.1 and give
    // 110.
    struct Case {
        const char* name;
        int attack;
        float attackFactor;
        float blessing;
        float halo;
        int expected;
    } cases[] = {
        {"no blessing or halo", 100, 0, 0, 0, 100},
        {"small blessing takes the minimum", 100, 0, 0.01f, 0, 105},
        {"halo above the minimum", 100, 0, 0, 0.5f, 150},
        {"blessing and halo add", 100, 0, 0.05f, 0.05f, 110},
        {"single precision truncates 62.99999", 60, 0.05f, 0, 0, 62},
    };
    // These sources also feed the panel, so they are emptied to leave only the factors named in
    // the case.
    world->TalentProperty = {};
    world->EquipProperty = {};
    world->ArtifactProperty = {};
    const int core = TroopSystem::GetTroopCoreAttack(GameDataManager::TroopInfoDic->at(TroopSystem::SelectedTroopId()).get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->ActorInfoProperty = {};
        // The panel adds the troop's core attack to this property. Subtracting it here makes the
        // base come out at exactly c.attack, whatever the troop's own figure is.
        world->ActorInfoProperty.Attack = c.attack - core;
        world->ActorInfoProperty.AttackFactor = c.attackFactor;
        world->BlessingProperty = {};
        world->BlessingProperty.AttackFactor = c.blessing;
        world->AuraProperty = {};
        world->AuraProperty.AttackFactor = c.halo;
        EXPECT_EQ(world->GetCurrentPanelAttack(), c.expected);
    }
    // A troop that is not in the table has no power.
    UserData::userEquipData.emplace().SelectedTroopId = 9999;
    EXPECT_EQ(world->GetCurrentPanelAttack(), 0);
    EXPECT_EQ(world->GetCurrentPanelHp(), 0);
    // The record made above exists only for this check; left in place, it would keep the unknown
    // troop selected.
    UserData::userEquipData.reset();
}

// ---- Viewport test ----

TEST_F(BattleActorsTest, PointsBehindTheCameraAreNotInViewEvenWhenMirroredInside) {
    StartBattle();
    engine::Vector3 view3;
    EXPECT_FALSE(world->IsInView(engine::Vector3(0, 0, 10), view3)) << "no camera";
    EXPECT_EQ(view3, engine::Vector3::zero);

    engine::GameObject* eye = engine::GameObject::Create("Eye", world->CameraBase->transform());
    eye->AddComponent<engine::Camera>();
    // Set in world space, so the view starts at the origin and looks along +z wherever the camera
    // base stands.
    eye->transform()->SetPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
    struct Case {
        engine::Vector3 point;
        bool inView;
        // A negative value means that x is not compared; the point far to the side uses it because
        // its unclamped x lies well beyond the view.
        float mirroredX;  // the 3-vector form's x
        float clampedX;   // the 2-vector form's x
    } cases[] = {
        {{0, 0, 10}, true, 0.5f, 0.5f},
        {{0, 0, -10}, false, 0.5f, 0.0f},
        {{1000, 0, 10}, false, -1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.z + c.point.x);
        EXPECT_EQ(world->IsInView(c.point, view3), c.inView);
        if (c.mirroredX >= 0) {
            EXPECT_NEAR(view3.x, c.mirroredX, 1e-4f);
        }
        engine::Vector2 view2;
        EXPECT_EQ(world->IsInView(c.point, view2), c.inView);
        EXPECT_NEAR(view2.x, c.clampedX, 1e-4f);
        // The 2-vector form keeps y within 0 to 1 even for points out of view.
        EXPECT_GE(view2.y, 0);
        EXPECT_LE(view2.y, 1);
    }
}

// ---- Effects ----

TEST_F(BattleActorsTest, EffectsComeFromTheirPoolAndGoBackAfterTheirLife) {
    StartBattle();
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Blast");
    GamePoolManager::instance.CreateTemplatePool(prefab, 0, 0);
    struct Case {
        const char* path;
        bool spawns;
    } cases[] = {{"", false}, {"Effects/Blast.prefab", true}, {"Effects/NoSuchEffect", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* effect = GameWorld::SpawnEffect(c.path, engine::Vector3(1, 0, 1), engine::Quaternion::identity, 0.5f);
        ASSERT_EQ(effect != nullptr, c.spawns);
        if (!effect) continue;
        EXPECT_EQ(effect->transform()->position(), engine::Vector3(1, 0, 1));
        EXPECT_TRUE(effect->activeInHierarchy());
        // Forty frames outlast the half second of life given above.
        Frames(40);
        EXPECT_FALSE(effect->activeInHierarchy()) << "back in the pool after its life";
    }
    // The cast picks the overload that takes a prefab instead of a path; a null prefab gives a
    // null effect.
    EXPECT_EQ(GameWorld::SpawnEffect(static_cast<engine::GameObject*>(nullptr), engine::Vector3::zero,
                                     engine::Quaternion::identity, 0),
              nullptr);
    engine::GameObject* kept = GameWorld::SpawnEffect(prefab, engine::Vector3::zero, engine::Quaternion::identity, 0);
    ASSERT_TRUE(kept);
    Frames(40);
    EXPECT_TRUE(kept->activeInHierarchy()) << "no life: it stays";
    GameWorld::DestroyEffect(kept);
    // The effect can still be read after DestroyEffect, because it is switched off and not
    // destroyed.
    EXPECT_FALSE(kept->activeInHierarchy());
    engine::Object::DestroyImmediate(prefab);
}

// ---- Revival and the hero's blasts ----

TEST_F(BattleActorsTest, ContinuingRevivesTheHeroBlastsTheEnemiesAroundItAndPlaysOn) {
    engine::AudioClip::Add(engine::AudioClip::Make("Audio/BattleBGM", 30));
    auto* audio = engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
    StartBattle();
    menu->CurrentBigMapInfo->BGMPath = "Audio/BattleBGM";
    std::vector<Agent*> near, far;
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 0.314 radians add up to 6.28, about one full turn, so the near enemies
        // ring the hero at distance 4. The far ones stand at 7, 8 and 9, which places the edge of
        // the blast somewhere between 4 and 7.
        const float angle = static_cast<float>(i) * 0.314f;
        near.push_back(Spawn(Offset(hero, 4 * std::cos(angle), 4 * std::sin(angle))));
    }
    for (int i = 0; i < 3; ++i) far.push_back(Spawn(Offset(hero, 7 + static_cast<float>(i), 0)));
    int tips = 0;
    GameWorld::links.InitImage = [&] { ++tips; };

    hero->ForceDead();
    Frames(10);
    // The lost state is set by hand, since the test needs only its flags and not the flow that
    // leads to them. Each of them is expected to be undone by the continue.
    world->IsSuspended = world->IsGameOver = true;
    menu->state = GameState::Lost;
    EXPECT_EQ(world->PlayerDeathCount, 1);
    world->ContinueSurviviaGame();

    EXPECT_EQ(world->ReliveTimes, 1);
    EXPECT_TRUE(hero->IsAliving());
    EXPECT_FLOAT_EQ(hero->Health, hero->MaxHealth());
    EXPECT_FALSE(world->IsSuspended);
    EXPECT_FALSE(world->IsGameOver);
    EXPECT_EQ(menu->state, GameState::Playing);
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(world->BattleRecord->ReliveCount, 1);
    ASSERT_TRUE(audio->BGMAudioSource);
    EXPECT_EQ(audio->BGMAudioSource->clip->path, "Audio/BattleBGM");
    // Every enemy in the ring loses the damage exactly once; a blast that skipped some of a crowd
    // or hit one twice would fail here.
    for (Agent* enemy : near) EXPECT_FLOAT_EQ(enemy->Health, kEnemyHealth - StaticDatas::PlayerReliveDamage);
    for (Agent* enemy : far) EXPECT_FLOAT_EQ(enemy->Health, kEnemyHealth);
    // The callback refers to the local tips counter, so it must be removed before the test
    // returns.
    GameWorld::links.InitImage = nullptr;
    engine::Object::Destroy(audio->gameObject());
}

TEST_F(BattleActorsTest, ABlastOfRadiusZeroHurtsEveryLivingEnemyOnly) {
    StartBattle();
    Agent* distant = Spawn(Offset(hero, 300, 0));
    Agent* close = Spawn(Offset(hero, 1, 0));
    Agent* dead = Spawn(Offset(hero, 2, 0));
    dead->ForceDead();
    Agent* ally = Spawn(Offset(hero, 1, 1), EnemyGrade::None, kZombie, AgentUtils::GroupFriendId);
    // Radius 0 means no limit and not an empty circle: the enemy 300 away is hurt as much as the
    // one beside the hero. The dead enemy, the ally and the hero keep their health.
    world->DoPlayerDamage(0, 40, true);
    EXPECT_FLOAT_EQ(distant->Health, kEnemyHealth - 40);
    EXPECT_FLOAT_EQ(close->Health, kEnemyHealth - 40);
    EXPECT_FLOAT_EQ(dead->Health, 0);
    EXPECT_FLOAT_EQ(ally->Health, kEnemyHealth);
    EXPECT_FLOAT_EQ(hero->Health, hero->MaxHealth());
}

TEST_F(BattleActorsTest, FreezePropsGoThroughTheFreezeBuffRecord) {
    StartBattle();
    Agent* near = Spawn(Offset(hero, 2, 0));
    Agent* boss = Spawn(Offset(hero, -2, 0), EnemyGrade::Boss, kBossTroop);
    Agent* far = Spawn(Offset(hero, 20, 0));
    // Radius 5 for 3 seconds. The boss stands as close as the frozen zombie, 2 away, so its grade
    // and not its distance keeps it unfrozen; the far zombie at 20 is simply out of reach.
    world->DoPlayerFreeze(5, 3);
    ASSERT_EQ(near->BuffDict()[BulletBuffType::Freeze].size(), 1u);
    EXPECT_FLOAT_EQ(near->BuffDict()[BulletBuffType::Freeze].front().BuffDuration, 3);
    EXPECT_TRUE(near->IsFreeze());
    EXPECT_FALSE(boss->IsFreeze());
    EXPECT_FALSE(far->IsFreeze());
    // Long enough for the three seconds to run out.
    Frames(200);
    EXPECT_FALSE(near->IsFreeze());

    // Without the record, or without a length, nothing freezes.
    const std::size_t held = near->BuffDict()[BulletBuffType::Freeze].size();
    world->DoPlayerFreeze(5, 0);
    EXPECT_FALSE(near->IsFreeze());
    GameDataManager::BuffDatasDict->erase(BulletBuffType::Freeze);
    world->DoPlayerFreeze(5, 3);
    EXPECT_FALSE(near->IsFreeze());
    EXPECT_EQ(near->BuffDict()[BulletBuffType::Freeze].size(), held);
}

// ---- Contact damage ----

class ContactDamageTest : public BattleActorsTest {
protected:
    // `gap` between the bodies, or between the feet for the far ones.
    Agent* Attacker(float gap, EnemyGrade grade, int troop = kZombie) {
        // Spawned on the hero first, because the attacker's body radius is known only once it
        // exists; its real place is worked out from that radius and set afterwards.
        Agent* attacker = Spawn(hero->FeetPosition(), grade, troop);
        // Gaps below 1 are measured between the bodies: 0.1 puts the feet at both radii plus 0.1.
        // From 1 up the value is the distance between the feet, so 30 means 30.
        const float distance = gap >= 1 ? gap : gap + attacker->BodyRadius + hero->BodyRadius;
        attacker->SetPosition(Offset(hero, distance, 0));
        attacker->attack = 10;
        attacker->SetAgentState(AgentState::Idle);
        return attacker;
    }
};

TEST_F(ContactDamageTest, TouchingEnemiesHurtTheHeroAndStragglersOfNoRankAreRecycled) {
    StartBattle();
    // The direct rule alone: the hero's frame rules would hurt it through the touching enemy too.
    world->playerUpdateManager.reset();
    struct Case {
        const char* name;
        float gap;
        EnemyGrade grade;
        bool hurts;
        bool destroyed;
    } cases[] = {
        {"touching", 0.1f, EnemyGrade::Normal, true, false},
        {"just apart", 0.3f, EnemyGrade::Normal, false, false},
        {"straggler", 30, EnemyGrade::Normal, false, true},
        {"at the recycle radius", 20, EnemyGrade::Normal, false, true},
        {"elite straggler", 30, EnemyGrade::Elite, false, false},
        {"boss straggler", 30, EnemyGrade::Boss, false, false},
    };
    // Lets the invincibility the hero has after its spawn run out; otherwise the first touch would
    // do no damage.
    Frames(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Agent* attacker = Attacker(c.gap, c.grade);
        // A registry of one, built by hand, keeps the rule away from every other actor in the
        // battle.
        GameWorld::AgentRegistry attackers{{attacker->UniqueId, attacker}};
        // The second call shows that touching hurts again once the invincibility is over. For a
        // straggler it also passes in an entry whose actor the first call has already destroyed.
        for (int call = 0; call < 2; ++call) {
            hero->Health = hero->MaxHealth();
            // Cleared before each call, so the 0.2 expected below is set by this contact and not
            // left over from an earlier one.
            hero->SetDangerDuration(0);
            world->DoUpdateAgentsDamageToPlayer(attackers, 20);
            EXPECT_EQ(hero->Health < hero->MaxHealth(), c.hurts) << "call " << call;
            EXPECT_FLOAT_EQ(hero->DangerDuration(), c.hurts ? 0.2f : 0) << "call " << call;
            // Past the hero's short invincibility.
            Frames(20);
        }
        EXPECT_EQ(attacker->IsAliving(), !c.destroyed);
        // Elites, bosses and touching enemies survive their case and have to be removed, or they
        // would still stand near the hero in the next one.
        if (attacker->IsAliving()) attacker->ForceDestroy();
    }
}

TEST_F(ContactDamageTest, OnAHopelessMapEnemiesMeetTheDefensiveLine) {
    StartBattle(MapCategory::Hopeless);
    // Past the hero's longer invincibility on these maps.
    Frames(static_cast<int>(std::ceil(hero->HurtInvincibleDuration / kFrame)) + 2);
    // A line across x = 0 facing +x, in front of the hero.
    engine::GameObject* line = engine::GameObject::Create("DefensiveLine");
    // The quarter turn about y points the line's forward at +x and lays the box's 40 units along
    // world z, leaving its 0.2 of depth across x = 0.
    line->transform()->SetPositionAndRotation(engine::Vector3(0, 0, 0), engine::Quaternion::Euler(0, 90, 0));
    auto* box = line->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(40, 2, 0.2f));
    world->DefensiveLine = line->transform();
    world->DefensiveLineCollider = box;
    // Here the side of the line decides, not only the distance: 40 in front is beyond the radius
    // of 20 and is still kept, while 40 behind is recycled. An elite is kept even behind the line.
    struct Case {
        const char* name;
        float x;
        EnemyGrade grade;
        bool hurts;
        bool destroyed;
    } cases[] = {
        {"at the line", 0.5f, EnemyGrade::Normal, true, false},
        {"in front far away", 40, EnemyGrade::Normal, false, false},
        {"behind far away", -40, EnemyGrade::Normal, false, true},
        {"elite behind", -40, EnemyGrade::Elite, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placed after the spawn: the ground's walk zones pull a spawn this far out back onto the ground.
        Agent* attacker = Spawn(engine::Vector3(0.5f, 0, 0), c.grade);
        attacker->SetPosition(engine::Vector3(c.x, 0, 0));
        attacker->attack = 10;
        attacker->SetAgentState(AgentState::Idle);
        hero->Health = hero->MaxHealth();
        world->DoUpdateAgentsDamageToPlayer(GameWorld::AgentRegistry{{attacker->UniqueId, attacker}}, 20);
        EXPECT_EQ(hero->Health < hero->MaxHealth(), c.hurts);
        EXPECT_EQ(attacker->IsAliving(), !c.destroyed);
        if (attacker->IsAliving()) attacker->ForceDestroy();
        Frames(20);
    }
}

TEST_F(ContactDamageTest, HitsShowTheirNumbersAndShakeTheDeviceForTheHero) {
    StartBattle();
    std::vector<int> numbers;
    // The lambda captures nothing and gets the vector through the context pointer stored beside
    // it.
    GameWorld::links.HitTip = {[](void* context, engine::Vector3, int number) {
                                   static_cast<std::vector<int>*>(context)->push_back(number);
                               },
                               &numbers};
    Frames(20);
    ShakeManager::ShakeType = 0;
    Agent* zombie = Spawn(Offset(hero, 3, 0));
    zombie->OnHurt(hero, 12.7f, zombie->BodyPosition(), engine::Vector3::zero, true, true);
    hero->OnHurt(zombie, 5, hero->BodyPosition(), engine::Vector3::zero, false, true);
    EXPECT_EQ(ShakeManager::ShakeType, 1);
    // The second hit on the hero must come after the invincibility from the first, or it would
    // neither show a number nor shake.
    Frames(20);
    hero->OnHurt(zombie, 1e6f, hero->BodyPosition(), engine::Vector3::zero, false, true);
    // A hit the hero survives asks for shake 1, a fatal one for shake 3.
    EXPECT_EQ(ShakeManager::ShakeType, 3);
    ASSERT_EQ(numbers.size(), 3u);
    // Fractions are cut off and not rounded, so 12.7 is shown as 12. The fatal hit's number is
    // only counted.
    EXPECT_EQ(numbers[0], 12);
    EXPECT_EQ(numbers[1], 5);
    // The context points at a local vector, so the link is cleared before that vector goes out of
    // scope.
    GameWorld::links.HitTip = {};
}

}  // namespace
}  // namespace flowtest
