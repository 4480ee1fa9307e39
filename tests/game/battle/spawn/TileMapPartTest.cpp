// A tile instance sorts its children once when made, and while shown hands its static objects to the
// crowd as obstacles, lights its probes and takes its walk zones where it stands.

#include "MapFixture.h"

#include <memory>

#include "engine/physics/CapsuleCollider.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/SideManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/TroopInfo.h"
#include "game/defense/DefenseSystem.h"
#include "game/server/GameHelper.h"

namespace maptest {
namespace {

using TileSetup = MapTest;

// Builds tiles from templates, adds TileMapPart by hand and reads the part's own fields to see
// what it did. The sorted lists are filled by the time AddComponent returns, with no frame run,
// while obstacles, lit probes and walk zones follow OnVisible and OnInvisible. Obstacles are
// counted in the agent manager's crowd and units in the world's maps, so those tests create that
// object before the tile. The last test needs no scene and checks the side arithmetic on bare
// parts.
TEST_F(TileSetup, ChildrenAreSortedOnceAndTheWalkZoneBoxesHidden) {
    engine::GameObject* made = engine::Object::Instantiate(open.Get());
    TileMapPart* tile = made->AddComponent<TileMapPart>();
    engine::GameObject* ground = made->transform()->Find("Ground")->gameObject();
    EXPECT_EQ(ground->layer, GameHelper::GroundLayer);
    EXPECT_EQ(ground->transform()->GetChild(0)->gameObject()->layer, GameHelper::GroundLayer);
    ASSERT_EQ(tile->objects.size(), 1u) << "the rock; a marker without colliders is none";
    EXPECT_EQ(tile->objects[0]->gameObject()->name, "Rock");
    ASSERT_EQ(tile->Bounds.size(), 1u);
    EXPECT_EQ(tile->Bounds[0].size(), Vector3(2, 2, 4));
    EXPECT_EQ(tile->Bounds[0].center, Vector3::zero) << "in the rock's own frame";
    ASSERT_EQ(tile->BoxColliders.size(), 1u);
    EXPECT_FALSE(tile->BoxColliders[0]->gameObject()->activeSelf());
    ASSERT_TRUE(tile->lightProbeGroup);
    EXPECT_FALSE(tile->lightProbeGroup->enabled());
    EXPECT_TRUE(tile->WalkZones.empty()) << "taken only when shown";
    engine::Object::DestroyImmediate(made);
}

TEST_F(TileSetup, ShowingAddsOneOutlinePerStaticObjectAndHidingTakesThemBack) {
    // The tile is never handed this manager, yet its outlines land in the manager's crowd, so an
    // initialised one has to exist before OnVisible is called.
    engine::GameObject* managerObject = engine::GameObject::Create("EnemySpawner");
    AgentManager* manager = managerObject->AddComponent<AgentManager>();
    manager->Init(false);
    engine::GameObject* made = engine::Object::Instantiate(open.Get());
    TileMapPart* tile = made->AddComponent<TileMapPart>();
    // Moved after the part was added and before it is shown, so a zone centred on (40, 1, 0)
    // proves the position is read on showing, not when the children were sorted.
    made->transform()->SetPosition({40, 1, 0});
    tile->OnVisible();
    ASSERT_EQ(tile->obstacles.size(), 1u);
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 1);
    EXPECT_EQ(tile->obstacles[0]->vertices.size(), 8u);
    EXPECT_TRUE(tile->lightProbeGroup->enabled());
    ASSERT_EQ(tile->WalkZones.size(), 1u);
    EXPECT_EQ(tile->WalkZones[0].center, Vector3(40, 1, 0));
    tile->OnVisible();
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 1) << "shown again: the same one, not two";

    tile->OnInvisible();
    EXPECT_TRUE(tile->obstacles.empty());
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 0);
    EXPECT_FALSE(tile->lightProbeGroup->enabled());
    EXPECT_FLOAT_EQ(tile->invisibleTime, GameHelper::GameTime());
    // Moved and shown again: the zones follow the tile.
    made->transform()->SetPosition({0, 1, -40});
    made->SetActive(true);
    tile->OnVisible();
    EXPECT_EQ(tile->WalkZones[0].center, Vector3(0, 1, -40));
    // Deactivating the object hides it too.
    made->SetActive(false);
    EXPECT_EQ(manager->Crowd()->obstacleCount(), 0);

    engine::Object::DestroyImmediate(made);
    manager->Release();
    engine::Object::DestroyImmediate(managerObject);
}

TEST_F(TileSetup, UnitsAreMadeFromTheirKindsAndFiledWithTheBattle) {
    engine::GameObject* worldObject = engine::GameObject::Create("GameWorld");
    GameWorld* world = worldObject->AddComponent<GameWorld>();
    // The troop table is static and outlives the test, so its content is kept here and put back in
    // the last line.
    const auto savedTroops = GameDataManager::TroopInfoDic;
    if (!GameDataManager::TroopInfoDic) GameDataManager::TroopInfoDic.emplace();
    for (int id : {DefenseSystem::RockUnitId, DefenseSystem::DoorUnitId}) {
        auto troop = std::make_shared<TroopInfo>();
        troop->Id = id;
        (*GameDataManager::TroopInfoDic)[id] = troop;
    }
    GameDataManager::TroopInfoDic->erase(DefenseSystem::TreeUnitId);  // a kind the tables lack

    engine::GameObject* tileTemplate = engine::GameObject::CreateTemplate("Units");
    // Makes a named group under the template and returns the Thing inside it. Colliders added to
    // the result sit on the Thing, while the group above carries the name that tells the kinds
    // apart.
    auto group = [&](const char* name) {
        return engine::GameObject::Create("Thing", engine::GameObject::Create(name, tileTemplate->transform())->transform());
    };
    group("Dynamic");
    auto* ore = group("Ores")->AddComponent<engine::CapsuleCollider>();
    ore->SetRadius(0.7f);
    ore->SetHeight(3);
    // A box 1 wide, 4 high and 2 deep makes a unit of radius 0.5 and height 2, the halves of x and
    // y; the capsule above passes on its 0.7 and 3 unhalved.
    group("Woods")->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 2});
    group("Door");

    engine::GameObject* made = engine::Object::Instantiate(tileTemplate);
    TileMapPart* tile = made->AddComponent<TileMapPart>();
    ASSERT_EQ(tile->units.size(), 4u);
    struct Case {
        const char* label;
        StackType stack;
        int group;
        int classId;
        float radius, height;
    } cases[] = {
        {"dynamic", StackType::None, AgentUtils::GroupEnemyId, 0, 0.5f, 1},
        {"ore: its capsule", StackType::Stone, AgentUtils::GroupEnemyId, DefenseSystem::RockUnitId, 0.7f, 3},
        {"wood: half its box, kind missing", StackType::Wood, AgentUtils::GroupEnemyId, 0, 0.5f, 2},
        {"door: not measured", StackType::None, AgentUtils::GroupFriendId, DefenseSystem::DoorUnitId, 0.5f, 1},
    };
    // Units and cases are paired by index, so the table has to keep the order Dynamic, Ores,
    // Woods, Door in which the part lists them.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        const Unit* unit = tile->units[i].Get();
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->StackType, c.stack);
        EXPECT_EQ(unit->GroupId, c.group);
        EXPECT_EQ(unit->ClassId(), c.classId);
        EXPECT_FLOAT_EQ(unit->BodyRadius, c.radius);
        EXPECT_FLOAT_EQ(unit->BodyHeight, c.height);
    }
    // Only the wood's kind was erased, so it is reported once, and its unit is still made with
    // class id 0.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no troop record 20001"), 1);
    // Ores and woods are the battle's enemy units, doors its doors.
    EXPECT_EQ(world->currentUnitEnemies.size(), 2u);
    // The dynamic unit has the enemy group id as well but is not filed here: the two entries are
    // the ore and the wood, found by their UniqueId.
    EXPECT_TRUE(world->currentUnitEnemies.contains(tile->units[1]->UniqueId));
    EXPECT_TRUE(world->currentUnitEnemies.contains(tile->units[2]->UniqueId));
    ASSERT_EQ(world->currentUnitDoors.size(), 1u);
    EXPECT_EQ(world->currentUnitDoors.begin()->second.Get(), tile->units[3].Get());

    engine::Object::DestroyImmediate(made);
    engine::Object::DestroyImmediate(tileTemplate);
    engine::Object::DestroyImmediate(worldObject);
    GameDataManager::TroopInfoDic = savedTroops;
}

}  // namespace
}  // namespace maptest

// ---- Open sides ----

namespace maptest {
namespace {

// With TOP and LEFT open, leaving out the last one leaves TOP alone, so the draw cannot vary. The
// turn is minus (asked side - 90 + 180): RIGHT at 0 gives -90, DOWN at 270 gives -360, and an
// unknown name counts as 0, like RIGHT.
TEST(TileSides, AnglesOfOpenSidesAndTheTurnAgainstOne) {
    TileMapPart tile;
    tile.Top = tile.Left = true;
    EXPECT_EQ(SideManager::GetAngles(tile), (std::vector<float>{90, 180}));
    struct Case {
        const char* side;
        float rotation;
    } cases[] = {
        // Drawn from all but the last open side: always TOP (90) here.
        {"RIGHT", -(0 - 90 + 180.0f)},
        {"DOWN", -(270 - 90 + 180.0f)},
        {"nonsense", -(0 - 90 + 180.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_FLOAT_EQ(SideManager::GetRotation(c.side, tile), c.rotation);
    }
    TileMapPart closed;
    // TOP is a known side, so the zero comes from the tile having none open.
    EXPECT_FLOAT_EQ(SideManager::GetRotation("TOP", closed), 0) << "no open side, no turn";
}

}  // namespace
}  // namespace maptest
