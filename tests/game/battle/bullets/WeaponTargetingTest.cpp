// Choosing targets and turning towards them: the modes, manual aim, the quantised random offsets,
// the fire-radius test, the turn in physics steps, and the target areas.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "WeaponFixture.h"
#include "game/battle/bullets/weapon/BulletTargetArea.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"

namespace bullettest {
namespace {

// Lets a weapon choose targets step by step and reads the choice from currentTargets,
// currentFeetPositions and currentDir. Aimer builds a weapon that does not fire by itself and
// sizes its target arrays, which must happen before UpdateTarget writes to a slot. The index given
// to UpdateTarget is the burst step, and a bullet's Index later leads back to the same slot.
// Enemies are placed around an owner at the origin, and tests that loop deactivate theirs so that
// the next case sees its own alone.
class WeaponTargetingTest : public WeaponWorldTest {
protected:
    // A weapon that never fires by itself, so only the test chooses its targets.
    BulletAgent* Aimer(TargetType type, const std::function<void(BulletAgent&, EquipInfo&)>& more = {}) {
        BulletAgent* weapon = MakeWeapon([&](BulletAgent& w, EquipInfo& info) {
            w.IsAutoFire = false;
            // Both fields are set because the weapon changes targetType by itself under manual
            // aim.
            w.originTargetType = w.targetType = type;
            info.SearchRadius = 10;
            // This runs after the defaults above, so a test can override them.
            if (more) more(w, info);
        });
        // A count of 3 gives slots 0 to 3, enough for the steps the tests ask for.
        weapon->InitTargetPositions(3);
        return weapon;
    }
    static float YawOf(const engine::Transform* t) {
        // With x before z in atan2, +z is yaw 0 and +x is 90, the same sense as Quaternion::Euler
        // about y.
        const engine::Vector3 f = t->forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

TEST_F(WeaponTargetingTest, NearestWeighsTheForwardDirection) {
    // The weight is a static shared by all tests, so it is put back at the end; the checks between
    // do not leave the function early.
    const float keep = StaticDatas::BattleClosestTargetWeightByForward;
    struct Case {
        float weight;
        bool aheadWins;
    };
    for (const Case c : {Case{0, false}, Case{0.5f, true}}) {
        StaticDatas::BattleClosestTargetWeightByForward = c.weight;
        // Ahead at 4 scores 16 x 0.5 = 8; behind at 3 scores 9 x 1.5 = 13.5 (9 unweighted).
        Agent* ahead = Enemy({0, 0, 4});
        Agent* behind = Enemy({0, 0, -3});
        BulletAgent* weapon = Aimer(TargetType::Nearest);
        // Step 1 is used instead of 0 to show that the choice lands in the slot of its own step.
        weapon->UpdateTarget(1);
        Agent* expected = c.aheadWins ? ahead : behind;
        EXPECT_EQ((*weapon->currentTargets)[1], expected) << c.weight;
        EXPECT_EQ((*weapon->currentFeetPositions)[1], expected->FeetPosition()) << c.weight;
        EXPECT_NEAR(weapon->currentDir.z, c.aheadWins ? 1 : -1, 1e-5f) << c.weight;
        ahead->gameObject()->SetActive(false);
        behind->gameObject()->SetActive(false);
    }
    StaticDatas::BattleClosestTargetWeightByForward = keep;
}

TEST_F(WeaponTargetingTest, FarthestAndNoTargetKeepTheOldDirection) {
    BulletAgent* weapon = Aimer(TargetType::Farthest);
    // Right points at neither of the enemies placed later, so a direction overwritten without a
    // target would show.
    weapon->currentDir = engine::Vector3::right;
    weapon->UpdateTarget(0);
    EXPECT_EQ(weapon->FirstTarget(), nullptr);
    EXPECT_EQ(weapon->currentDir, engine::Vector3::right);
    Enemy({0, 0, 2});
    Agent* far = Enemy({0, 0, -6});
    // At distances 2 and 6, both inside the search radius of 10, the farther one wins and the
    // direction turns to -z.
    weapon->UpdateTarget(0);
    EXPECT_EQ(weapon->FirstTarget(), far);
    EXPECT_NEAR(weapon->currentDir.z, -1, 1e-5f);
}

TEST_F(WeaponTargetingTest, ManualAimOnAHopelessMapTakesTheHoldersTarget) {
    engine::GameObject* menu = engine::GameObject::Create("menu");
    MenuContext::Owner = menu;
    MenuContext::CurrentMapCategory = [] { return MapCategory::Hopeless; };
    // Manual aim needs both this setting off and the Hopeless map.
    UserData::IsAUTOAimInHopeless = false;
    // At 9 this enemy is still inside the search radius of 10, so the side weapon passes it over
    // for being farther and not for being out of reach.
    Agent* first = Enemy({0, 0, 9});
    Agent* nearer = Enemy({0, 0, 2});
    owner->SetFirstTarget(first);
    auto* controller = owner->gameObject()->AddComponent<AgentController>();
    owner->SetAgentController(controller);
    controller->AimDirection = engine::Vector3::left;
    BulletAgent* main = Aimer(TargetType::Nearest, [](BulletAgent& w, EquipInfo&) { w.IsRealMainWeapon = true; });
    BulletAgent* side = Aimer(TargetType::Nearest);
    main->UpdateTarget(0);
    side->UpdateTarget(0);
    // UpdateTarget itself switches the main weapon to None, so the holder's target is used in
    // place of a search.
    EXPECT_EQ(main->targetType, TargetType::None);
    EXPECT_EQ(main->FirstTarget(), first);
    EXPECT_EQ(side->FirstTarget(), nearer);
    // The main weapon takes the controller's AimDirection over the direction passed in; the side
    // weapon returns what it was given.
    EXPECT_EQ(main->AimedDirection(engine::Vector3::forward), engine::Vector3::left);
    EXPECT_EQ(side->AimedDirection(engine::Vector3::forward), engine::Vector3::forward);
    // The setting is static and has to be on again for the tests that follow.
    UserData::IsAUTOAimInHopeless = true;
}

TEST_F(WeaponTargetingTest, TheFacingAimIsTheCurrentHoldersFacing) {
    BulletAgent* weapon = Aimer(TargetType::None);
    // A zero direction asks for the holder's facing; a direction that is not zero would be
    // returned as it is.
    const auto facing = [&] { return weapon->AimedDirection(engine::Vector3::zero); };
    // The expected facing is made from the same quaternion as the rotation, which is why exact
    // comparison works.
    const auto turn = [](Agent* agent, float yaw) {
        agent->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        return engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::forward;
    };
    EXPECT_EQ(facing(), turn(owner, 90));
    // The holder turns between asks.
    EXPECT_EQ(facing(), turn(owner, 180));
    // Another holder, and one made after the last was destroyed, perhaps in its place.
    Agent* other = Enemy({0, 0, 3});
    const engine::Vector3 otherFacing = turn(other, -90);
    weapon->Holder = other;
    EXPECT_EQ(facing(), otherFacing);
    engine::Object::DestroyImmediate(other->gameObject());
    // With its holder destroyed, the weapon falls back on currentDir.
    weapon->currentDir = engine::Vector3::back;
    EXPECT_EQ(facing(), engine::Vector3::back);
    Agent* next = Enemy({0, 0, 3});
    const engine::Vector3 nextFacing = turn(next, 45);
    weapon->Holder = next;
    EXPECT_EQ(facing(), nextFacing);
    weapon->Holder = owner;
    EXPECT_EQ(facing(), turn(owner, 0));
}

TEST_F(WeaponTargetingTest, RandomOffsetsAreQuantisedAndPushedOutOfTheBody) {
    struct Case {
        engine::Vector3 unit;
        float r, least;
        engine::Vector3 offset;
    };
    // The unit is rounded to steps of 0.2 before it is scaled by r: 0.37 / 0.2 = 1.85 gives 2
    // steps, so 0.4, and with r = 2.5 that is 1. The y part is dropped. An offset shorter than
    // `least` is lengthened along its own direction.
    const Case cases[] = {
        {{0.37f, 0.5f, -0.78f}, 1, 0.5f, {0.4f, 0, -0.8f}},
        {{0.37f, 0.5f, -0.78f}, 2.5f, 0.5f, {1, 0, -2}},
        {{0.15f, 0.98f, 0}, 1, 0.5f, {0.5f, 0, 0}},  // 0.15 rounds to 0.2, then out to the body
        {{0.5f, 0, 0.5f}, 1, 0.5f, {0.4f, 0, 0.4f}},  // 2.5 rounds to 2 (halves to even)
    };
    for (const Case& c : cases) {
        const engine::Vector3 got = BulletAgent::RandomTargetOffset(c.unit, c.r, c.least);
        EXPECT_NEAR((got - c.offset).magnitude(), 0, 1e-5f) << c.unit.x << " " << c.r;
    }
}

TEST_F(WeaponTargetingTest, RandomModeDrawsEachCandidateOncePerShot) {
    for (float x : {-4.0f, -2.0f, 2.0f}) Enemy({x, 0, 3});
    BulletAgent* weapon = Aimer(TargetType::Random, [](BulletAgent& w, EquipInfo&) { w.isOriginAtTarget = true; });
    // There are as many steps as enemies, so three different targets mean that each enemy was
    // drawn once.
    for (int i = 0; i < 3; ++i) weapon->UpdateTarget(i);
    const auto& targets = *weapon->currentTargets;
    ASSERT_NE(targets[0], nullptr);
    ASSERT_NE(targets[1], nullptr);
    ASSERT_NE(targets[2], nullptr);
    EXPECT_NE(targets[0], targets[1]);
    EXPECT_NE(targets[1], targets[2]);
    EXPECT_NE(targets[0], targets[2]);
    // The bullets start beside their target: the offset is what the points hold beyond the owner.
    EXPECT_GE(weapon->targetOffset.magnitude(), owner->BodyRadius - 1e-5f);
    EXPECT_EQ(weapon->targetOffset.y, 0);
}

TEST_F(WeaponTargetingTest, EachStepOfABurstFiresFromAndAtItsOwnTarget) {
    for (float x : {-4.0f, -2.0f, 2.0f}) Enemy({x, 0, 3});
    BulletAgent* weapon = Aimer(TargetType::Random, [](BulletAgent& w, EquipInfo&) {
        w.isOriginAtTarget = true;
        w.bulletMirrorAngles = {20};
    });
    ASSERT_TRUE(weapon->TryFireNow(3, 0, engine::Vector3::forward));
    const auto& targets = *weapon->currentTargets;
    int bullets = 0;
    for (const Game::Weapon::BulletEntity* bullet : BatchPool<Game::Weapon::BulletEntity>::Values()) {
        // The slot holds an interface type, while the bullet refers to a component; the cast
        // brings both to one type for comparison and gives null for an empty slot.
        auto* target = dynamic_cast<engine::Component*>(targets[static_cast<std::size_t>(bullet->Index)]);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(bullet->Hot().Target.Get(), target) << bullet->Index;
        // isOriginAtTarget makes the target the bullet's origin too, and the mirrored bullet
        // shares the target of its step.
        EXPECT_EQ(bullet->Origin.Get(), target) << bullet->Index;
        ++bullets;
    }
    // Three steps, each with a main bullet and one mirror.
    EXPECT_EQ(bullets, 6);
}

TEST_F(WeaponTargetingTest, FireRadiusCountsTheGapBetweenBodies) {
    struct Case {
        float distance, radius;
        bool targetFire, expected;
    };
    const Case cases[] = {
        {3.9f, 3, true, true},    // 3.9 - 1 = 2.9
        {4.1f, 3, true, false},   // 3.1
        {40, 3, false, true},     // only target-fire weapons measure
        {40, 0, true, true},      // nor without a radius
    };
    for (const Case& c : cases) {
        Agent* target = Enemy({0, 0, c.distance});
        BulletAgent* weapon = Aimer(TargetType::None, [&](BulletAgent& w, EquipInfo&) { w.isTargetFire = c.targetFire; });
        // A missing target is refused before anything else, even in the cases below that need no
        // measuring.
        EXPECT_FALSE(weapon->IsTargetFireInRadius(c.radius)) << "no target yet";
        (*weapon->currentTargets)[0] = target;
        EXPECT_EQ(weapon->IsTargetFireInRadius(c.radius), c.expected) << c.distance << " " << c.radius;
        target->gameObject()->SetActive(false);
    }
}

TEST_F(WeaponTargetingTest, DoAimTurnsByEqualStepsEachPhysicsStepThenSnaps) {
    BulletAgent* weapon = Aimer(TargetType::None);
    owner->transform()->SetRotation(engine::Quaternion::identity);
    // At 0.02 s a physics step, 0.5 s holds 25 turns.
    weapon->StartRoutine(weapon->DoAim(engine::Vector3::right, 0, 0.5f));
    // One turn at once, one after every physics step: 90 / 25 = 3.6 degrees each.
    struct Case {
        int steps;
        float yaw;
    };
    // `done` runs on across the cases, so their step numbers are totals. After n steps n + 1 turns
    // are made: 10 x 3.6 = 36 after 9, and 25 x 3.6 = 90 after 24, where it stays.
    int done = 0;
    for (const Case c : {Case{0, 3.6f}, Case{9, 36}, Case{24, 90}, Case{26, 90}}) {
        for (; done < c.steps; ++done) Frame(kStep);
        EXPECT_NEAR(YawOf(owner->transform()), c.yaw, 1e-3f) << c.steps;
    }
    // Under the minimum angle without facing the move, nothing turns.
    weapon->StartRoutine(weapon->DoAim(engine::Quaternion::AngleAxis(110, engine::Vector3::up) * engine::Vector3::forward, 30, 0.5f));
    Frame(kStep);
    // The new direction is 110 - 90 = 20 degrees away, under the minimum of 30.
    EXPECT_NEAR(YawOf(owner->transform()), 90, 1e-3f);
}

TEST_F(WeaponTargetingTest, TwoAreasOrbitInOppositeDirections) {
    engine::GameObject* areaTemplate = engine::GameObject::CreateTemplate("area");
    BulletAgent* weapon = Aimer(TargetType::Area, [&](BulletAgent& w, EquipInfo& info) {
        // Using one template twice gives two area objects that differ in their orbit alone.
        w.bulletTargetAreaPrefabs = {areaTemplate, areaTemplate};
        w.bulletTargetAreaOffset = 3;
        w.bulletTargetAreaSpeed = 30;
        info.speed = 1;
    });
    weapon->ActiveTargetAreas();
    ASSERT_TRUE(weapon->bulletTargetAreas);
    ASSERT_EQ(weapon->bulletTargetAreas->size(), 2u);
    auto* first = (*weapon->bulletTargetAreas)[0]->GetComponent<BulletTargetArea>();
    auto* second = (*weapon->bulletTargetAreas)[1]->GetComponent<BulletTargetArea>();
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->speed, 0);
    EXPECT_EQ(second->speed, -first->speed);
    Run(1.0f);
    EXPECT_NEAR(first->angle, 30, 1);
    // At 30 degrees a second, one second backwards from 0 is -30, kept as 330; the margin of 1
    // allows for about two frames' turn.
    EXPECT_NEAR(second->angle, 330, 1);
    // An area target point lies within the area's radius of it, on the ground.
    weapon->UpdateTarget(1);
    const engine::Vector3 point = (*weapon->currentFeetPositions)[1];
    EXPECT_LE((point - second->transform()->position()).magnitude(), second->AreaRadius() + 1e-4f);
    // Stop gives up the whole list, so `first` and `second` must not be used after it.
    weapon->Stop();
    EXPECT_FALSE(weapon->bulletTargetAreas);
}

}  // namespace
}  // namespace bullettest
