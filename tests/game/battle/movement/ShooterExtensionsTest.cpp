// The shooter helpers: layers, children by name, hierarchy tests, angles, box sizes and collections.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/movement/ShooterExtensions.h"
#include "game/battle/movement/Util.h"

namespace {

using engine::Vector3;

// One turn at most is added or taken off per component: 190 - 360 = -170, -190 + 360 = 170, and
// 540 - 360 = 180.
TEST(ShooterAngles, NormalizeOnceAndClampAfterWrapping) {
    const Vector3 normalized = ShooterExtensions::NormalizeAngle(Vector3(190, -190, 540));
    EXPECT_FLOAT_EQ(normalized.x, -170);
    EXPECT_FLOAT_EQ(normalized.y, 170);
    EXPECT_FLOAT_EQ(normalized.z, 180) << "only once";

    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float angle, min, max, expected;
    };
    // Wrapping has to come before the clamp: 400 becomes 40, where clamping first would give 80.
    // 720 ends at 360 rather than 0, which only limits as wide as 400 can show. An infinity cannot
    // be wrapped and lands on the limit of its sign. 3.0e9 leaves 120; floats of that size are 256
    // apart, so taking off 360 again and again would drift.
    const Case cases[] = {
        {30, -80, 80, 30},   {400, -80, 80, 40},   {-400, -80, 80, -40}, {720, -400, 400, 360},
        {100, -80, 80, 80},  {inf, -80, 80, 80},   {-inf, -80, 80, -80}, {3.0e9f, -400, 400, std::fmod(3.0e9f, 360.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ShooterExtensions::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST(ShooterCollections, AppendJoinsInOrderAndRefusesAnAbsentTail) {
    const std::vector<int> head{1, 2};
    const std::vector<int> tail{3};
    EXPECT_EQ(ShooterExtensions::Append(head, &tail), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ShooterExtensions::Append(std::vector<int>{}, &tail), tail);
    // Caught by hand rather than with EXPECT_THROW, because the message text is part of what is
    // checked.
    try {
        ShooterExtensions::Append<int>(head, nullptr);
        ADD_FAILURE() << "an absent tail must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The appended object cannot be null");
    }
    // Unlike Append, the list conversion accepts null and answers with an empty list.
    EXPECT_TRUE(ShooterExtensions::vToList<int>(nullptr).empty());
}

TEST(ShooterLayers, ContainsLayerTakesTheLayerModulo32) {
    struct Case {
        int mask, layer;
        bool expected;
    };
    // Layer 40 means bit 8 (40 - 32), and -1 means bit 31. A mask of 1 << 31 is a negative int, so
    // a check for a result above zero would miss it.
    const Case cases[] = {{1 << 8, 8, true}, {1 << 8, 9, false}, {1 << 8, 40, true}, {1 << 31, 31, true}, {1 << 31, -1, true}};
    for (const Case& c : cases) EXPECT_EQ(ShooterExtensions::ContainsLayer(c.mask, c.layer), c.expected) << c.layer;
}

class ShooterTree : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers below run in declaration order and create
    // objects in this runtime, each parent before its children.
    engine::Runtime runtime;
    // root > a > (gun, b > gun), root > c
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* a = engine::GameObject::Create("a", root->transform());
    engine::GameObject* firstGun = engine::GameObject::Create("gun", a->transform());
    engine::GameObject* b = engine::GameObject::Create("b", a->transform());
    engine::GameObject* secondGun = engine::GameObject::Create("gun", b->transform());
    engine::GameObject* c = engine::GameObject::Create("c", root->transform());
};

TEST_F(ShooterTree, ChildrenByNameDepthFirstAndTheHierarchyTests) {
    // The search starts with the given transform itself, so root finds root.
    EXPECT_EQ(ShooterExtensions::FindChildByNameRecursive(root->transform(), "root"), root->transform());
    EXPECT_EQ(ShooterExtensions::FindChildByNameRecursive(root->transform(), "gun"), firstGun->transform());
    EXPECT_EQ(ShooterExtensions::FindChildByNameRecursive(root->transform(), "none"), nullptr);
    EXPECT_TRUE(ShooterExtensions::isChild(root->transform(), firstGun->transform()));
    EXPECT_FALSE(ShooterExtensions::isChild(root->transform(), secondGun->transform())) << "its name finds the first";
    EXPECT_FALSE(ShooterExtensions::isChild(root->transform(), nullptr));

    // The arguments run the other way round from isChild: the object first, then the possible
    // ancestor. Objects are told apart by identity here, so the second gun counts too, and a
    // transform is in its own hierarchy.
    EXPECT_TRUE(Util::InHiearchyOf(secondGun->transform(), root->transform()));
    EXPECT_TRUE(Util::InHiearchyOf(secondGun->transform(), a->transform()));
    EXPECT_TRUE(Util::InHiearchyOf(b->transform(), b->transform()));
    EXPECT_FALSE(Util::InHiearchyOf(secondGun->transform(), c->transform()));
    EXPECT_FALSE(Util::InHiearchyOf(a->transform(), b->transform()));
}

TEST_F(ShooterTree, LayersAndActiveFlagsReachTheirObjects) {
    ShooterExtensions::SetLayerRecursively(a, 9);
    EXPECT_EQ(a->layer, 9);
    EXPECT_EQ(secondGun->layer, 9);
    EXPECT_NE(c->layer, 9);
    ShooterExtensions::SetActiveChildren(root, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    // activeSelf is the object's own flag. It stays true under an inactive parent, which is how
    // this tells direct children from deeper ones.
    EXPECT_TRUE(firstGun->activeSelf()) << "direct children only";
}

TEST_F(ShooterTree, BoxSizeIsTheSizeInWorldScale) {
    root->transform()->SetLocalScale(Vector3(2, 1, -3));
    auto* box = b->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(1, 2, 3));
    b->transform()->SetLocalScale(Vector3(1, 0.5f, 1));
    // The scales of root and b multiply along the chain: x is 1 * 2 * 1 = 2, y is 2 * 1 * 0.5 = 1,
    // and z is 3 * -3 * 1 = -9. A mirrored axis keeps its negative sign.
    const Vector3 size = ShooterExtensions::BoxSize(*box);
    EXPECT_FLOAT_EQ(size.x, 2);
    EXPECT_FLOAT_EQ(size.y, 1);
    EXPECT_FLOAT_EQ(size.z, -9);
}

}  // namespace
