/*
 * Runs the shared game helpers through small tables of inputs and expected results, with the
 * case's values or name in the failure message where one loop covers several. Tests that read the
 * frame time or create objects build an engine::Runtime first, while the others call the helpers
 * directly. State that outlives a call, such as the layer names and the random seed, is set by the
 * test that depends on it. The device id is kept on disk, so its test works in a temporary folder
 * that it removes at the end.
 */
#include "game/server/GameHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <unistd.h>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/RuntimeOptions.h"
#include "engine/physics/LayerMask.h"
#include "game/data/PropInfo.h"
#include "game/data/StaticDatas.h"

namespace {

// At 60 frames a second the bounds are 0.25/60, about 0.0042 s, and 5/60, about 0.083 s. A frame
// time of zero is raised to the lower bound, so the result stays positive, and a half-second stall
// is cut to the upper one. 0.02 lies between them and passes unchanged.
TEST(GameHelper, DeltaTimeIsHeldWithinAQuarterAndFiveTargetFrames) {
    engine::Runtime runtime;
    // The expected values below are written for 60 frames a second, so the test stops here if the
    // target rate differs.
    ASSERT_EQ(StaticDatas::targetFrameRate, 60);
    struct Case {
        float frameTime;
        float expected;
    };
    for (const Case& c : {Case{0.0f, 0.25f / 60.0f}, Case{0.001f, 0.25f / 60.0f}, Case{0.02f, 0.02f},
                          Case{0.5f, 5.0f / 60.0f}}) {
        runtime.time().deltaTime = c.frameTime;
        EXPECT_FLOAT_EQ(GameHelper::deltaTime(), c.expected) << c.frameTime;
    }
}

TEST(GameHelper, LayersAndMasksFollowTheLayerTable) {
    // The names must be registered before NameToLayer and LayerMaskOf can resolve them.
    GameHelper::SetupLayerNames();
    const struct Case {
        const char* name;
        int layer;
        int mask;
    } cases[] = {
        {"Default", GameHelper::EnvironmentLayer, GameHelper::EnvironmentLayerMask},
        {"Ground", GameHelper::GroundLayer, GameHelper::GroundLayerMask},
        {"Obstacle", GameHelper::ObstacleLayer, GameHelper::ObstacleLayerMask},
        {"Enemy", GameHelper::EnemyLayer, GameHelper::EnemyLayerMasks},
        {"BodyPart", GameHelper::BodyPartLayer, GameHelper::BodyPartLayerMask},
        {"Actor", GameHelper::ActorLayer, GameHelper::ActorLayerMask},
        {"Corpse", GameHelper::CorpseLayer, GameHelper::CorpseLayerMask},
        {"Prop", GameHelper::PropLayer, GameHelper::PropLayerMask},
        {"Projectile", GameHelper::ProjectileLayer, GameHelper::ProjectileLayerMask},
        {"Ghost", GameHelper::GhostLayer, GameHelper::GhostLayerMasks},
        {"Shield", GameHelper::ShieldLayer, GameHelper::ShieldLayerMask},
        {"Bullet", GameHelper::BulletLayer, GameHelper::BulletLayerMasks},
        {"UI", GameHelper::UILayer, 1 << GameHelper::UILayer},
    };
    std::set<int> used;
    for (const Case& c : cases) {
        EXPECT_EQ(engine::LayerMask::NameToLayer(c.name), c.layer) << c.name;
        // Each of these masks is a single bit, for example 1 << 3 = 8 for a layer numbered 3.
        // Mixing up a layer number and its mask would select other layers.
        EXPECT_EQ(c.mask, 1 << c.layer) << c.name;
        // insert reports false when the number is already in the set, which catches two names that
        // share a layer.
        EXPECT_TRUE(used.insert(c.layer).second) << c.name << " shares its layer";
    }
    // The combined masks are constants, so they are rebuilt from the layer names to show that they
    // follow the table.
    EXPECT_EQ(GameHelper::SceneLayerMasks, GameHelper::LayerMaskOf({"Default", "Ground", "Obstacle"}));
    EXPECT_EQ(GameHelper::SceneAndActorLayerMasks, GameHelper::LayerMaskOf({"Default", "Ground", "Obstacle", "Actor"}));
    EXPECT_EQ(GameHelper::FireObjectsLayerMasks,
              GameHelper::LayerMaskOf({"Actor", "Prop", "Projectile", "BodyPart", "Shield"}));
}

// Either the layer or the tag is enough. Ground is not a damageable layer, yet an object on it
// tagged "GasTank" counts, and a corpse without a special tag does not. A null object is answered
// with false.
TEST(GameHelper, DamageableObjectsByLayerOrTag) {
    engine::Runtime runtime;
    const struct Case {
        int layer;
        const char* tag;
        bool damageable;
    } cases[] = {
        {GameHelper::EnemyLayer, "Untagged", true},  {GameHelper::ActorLayer, "Untagged", true},
        {GameHelper::PropLayer, "Untagged", true},   {GameHelper::ProjectileLayer, "Untagged", true},
        {GameHelper::CorpseLayer, "Untagged", false}, {GameHelper::GroundLayer, "GasTank", true},
        {0, "ExplosiveBarrel", true},                 {0, "Untagged", false},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("probe");
        object->layer = c.layer;
        object->tag = c.tag;
        EXPECT_EQ(GameHelper::IsDamageable(object), c.damageable) << c.layer << " " << c.tag;
    }
    EXPECT_FALSE(GameHelper::IsDamageable(nullptr));
}

// The value 9 matches no comparison and must give false for every pair. The last column is asked
// with floats and the others with ints, so both number types go through the helper.
TEST(GameHelper, ComparesByType) {
    using C = CompareType;
    const struct Case {
        C type;
        bool less, equal, greater;  // 1 against 2, 2 against 2, 3 against 2
    } cases[] = {
        {C::Equal, false, true, false},   {C::NotEqual, true, false, true}, {C::Greater, false, false, true},
        {C::EGreater, false, true, true}, {C::Lesser, true, false, false},  {C::ELesser, true, true, false},
        {static_cast<C>(9), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(GameHelper::DoCompareByType(c.type, 1, 2), c.less);
        EXPECT_EQ(GameHelper::DoCompareByType(c.type, 2, 2), c.equal);
        EXPECT_EQ(GameHelper::DoCompareByType(c.type, 3.0f, 2.0f), c.greater);
    }
    const std::string a = "a", b = "b";
    EXPECT_TRUE(GameHelper::DoCompareByType(C::Equal, a, a));
    EXPECT_TRUE(GameHelper::DoCompareByType(C::NotEqual, a, b));
    EXPECT_FALSE(GameHelper::DoCompareByType(C::NotEqual, a, a));
    // Strings support only equality and inequality. "b" sorts after "a", but asking for an order
    // still gives false.
    EXPECT_FALSE(GameHelper::DoCompareByType(C::Greater, b, a)) << "texts have no order here";
}

TEST(GameHelper, PropDrawsReachEveryEntry) {
    // A fixed seed makes the draws below the same on each run.
    engine::Random::InitState(7);
    auto first = std::make_shared<PropInfo>();
    auto last = std::make_shared<PropInfo>();
    const std::vector<std::shared_ptr<PropInfo>> one{first};
    for (const auto& drawn : GameHelper::GetRandomPropInfos(one)) EXPECT_EQ(drawn, first);
    bool lastDrawn = false;
    // A random index whose upper bound left out the last entry would never return it. The loop
    // stops at the first success and allows up to 40 draws.
    for (int i = 0; i < 40 && !lastDrawn; ++i) {
        for (const auto& drawn : GameHelper::GetRandomPropInfos({first, last})) lastDrawn |= drawn == last;
    }
    EXPECT_TRUE(lastDrawn) << "the last entry is drawn too";
    // The entry for 7 has weight 0 out of a total of 2, so the draw must fall on 9.
    EXPECT_EQ(GameHelper::GetRandomPropEquipmentInfos({{7, 0.0f}, {9, 2.0f}}), 9);
}

TEST(GameHelper, ListHelpersAndTheDeviceId) {
    const std::vector<int> numbers{1, 2, 3, 4};
    EXPECT_EQ(GameHelper::ToList(numbers, 1, 2), (std::vector<int>{2, 3}));
    // The second number is the start and the third a count. From index 3 only one element is left,
    // so asking for nine gives just that one instead of reading past the end.
    EXPECT_EQ(GameHelper::ToList(numbers, 3, 9), (std::vector<int>{4}));
    EXPECT_EQ(*GameHelper::Last(numbers), 4);
    EXPECT_EQ(GameHelper::First(std::vector<int>{}), nullptr);
    EXPECT_TRUE(GameHelper::Contains(numbers, 3));
    std::vector<int> storage;
    std::vector<int> target{9};
    // The copy replaces what the target held, so the 9 is gone. A null source empties the target,
    // and a null target with no source gives null back.
    EXPECT_EQ(*GameHelper::CopyList<int>(&target, &numbers, storage), numbers);
    EXPECT_TRUE(GameHelper::CopyList<int>(&target, nullptr, storage)->empty());
    EXPECT_FALSE(GameHelper::CopyList<int>(nullptr));
    std::map<int, int> byId{{2, 20}, {1, 10}};
    std::vector<int> values;
    // The filter looks at the values, not the keys: 20 passes and 10 is dropped.
    GameHelper::ToList(byId, values, [](int v) { return v > 15; });
    EXPECT_EQ(values, (std::vector<int>{20}));

    engine::RuntimeOptions options;
    // The process id in the folder name keeps test runs that happen at the same time from sharing
    // one stored id.
    options.persistentDataPath = std::filesystem::temp_directory_path() / ("sc-device-" + std::to_string(::getpid()));
    engine::Runtime runtime(options);
    const std::string id = GameHelper::GetDeviceUID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(GameHelper::GetDeviceUID(), id) << "kept between calls";
    std::filesystem::remove_all(options.persistentDataPath);
}

}  // namespace
