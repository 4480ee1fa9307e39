#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/MathTestUtil.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/bullets/BulletManager.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using Game::Weapon::BulletManager;
using Game::Weapon::IMove;
using mathtest::ExpectNear;

class Mover : public IMove {
public:
    Mover(Vector3 position, Vector3 dir, float speed, bool withObject = true) : dir_(dir), speed_(speed) {
        if (withObject) {
            transform_ = GameObject::Create("mover")->transform();
            transform_->SetPosition(position);
        }
    }
    int ArrayIndex() const override { return index_; }
    void SetArrayIndex(int index) override { index_ = index; }
    float Speed() const override { return speed_; }
    Vector3 Dir() const override { return dir_; }
    engine::Transform* Transform() const override { return transform_; }
    Vector3 position() const { return transform_->position(); }

private:
    Vector3 dir_;
    float speed_;
    int index_ = -1;
    engine::Transform* transform_ = nullptr;
};

// Runs after the manager's Update (scripts run in the order they went live) and notes whether it
// scheduled its jobs.
class Probe : public engine::MonoBehaviour {
public:
    BulletManager* manager = nullptr;
    std::vector<bool> scheduled;

protected:
    void Update() override { scheduled.push_back(manager->IsMoving()); }
};

// A frame of 0.1 s: a mover of speed 10 steps one unit a frame.
class BulletManagerTest : public ::testing::TestWithParam<bool> {
protected:
    static constexpr float kFrame = 0.1f;

    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    BulletManager* manager = GameObject::Create("movers")->AddComponent<BulletManager>();
    std::vector<std::unique_ptr<Mover>> movers;

    BulletManagerTest() { engine::JobSystem::SetInlineMode(GetParam()); }
    ~BulletManagerTest() override {
        runtime.reset();
        engine::JobSystem::SetInlineMode(false);
    }

    Mover* Add(Vector3 position, Vector3 dir, float speed = 10.0f, bool withObject = true) {
        movers.push_back(std::make_unique<Mover>(position, dir, speed, withObject));
        manager->AddBullet(movers.back().get());
        return movers.back().get();
    }
    void Frames(int count) { runtime->StepFrames(count, kFrame); }
};

TEST_P(BulletManagerTest, MoversStepFromWhereTheyStoodAlongTheirHeading) {
    // Far from the origin, so that rays starting there would find the wall and not the way ahead.
    auto* wall = GameObject::Create("wall")->AddComponent<engine::BoxCollider>();
    wall->SetSize({1, 1, 1});
    wall->transform()->SetPosition({1, 0, 0});
    Mover* east = Add({50, 0, 0}, {2, 0, 0});  // the heading is the direction normalised
    Mover* north = Add({50, 0, 10}, {0, 0, 1}, 5.0f);
    Frames(1);  // registered at the end of this frame
    ExpectNear(east->position(), {50, 0, 0});
    Frames(3);
    ExpectNear(east->position(), {53, 0, 0});
    ExpectNear(north->position(), {50, 0, 11.5f});
    // Turned towards the heading (the turn's factor is the step, clamped to 1).
    ExpectNear(east->Transform()->forward(), {1, 0, 0});
    ExpectNear(north->Transform()->forward(), {0, 0, 1});
    EXPECT_EQ(manager->Count(), 2);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_P(BulletManagerTest, MoverHoldsWhileItsRayMeetsSomething) {
    Mover* mover = Add({0, 0, 0}, {1, 0, 0});
    auto* wall = GameObject::Create("wall")->AddComponent<engine::BoxCollider>();
    wall->SetSize({1, 4, 4});
    wall->transform()->SetPosition({3, 0, 0});  // its face at x 2.5
    Frames(1);
    Frames(4);
    // 0 -> 1 -> 2, then the next step would cross the face.
    ExpectNear(mover->position(), {2, 0, 0});
    engine::Object::DestroyImmediate(wall->gameObject());
    Frames(2);
    ExpectNear(mover->position(), {4, 0, 0});
}

TEST_P(BulletManagerTest, MoversInSlotsPastTheCountMoveToo) {
    Mover* a = Add({0, 0, 0}, {1, 0, 0});
    Mover* b = Add({0, 0, 5}, {1, 0, 0});
    Mover* c = Add({0, 0, 10}, {1, 0, 0});
    Frames(1);
    manager->RemoveBullet(a);
    manager->RemoveBullet(b);
    Frames(1);
    Mover* d = Add({0, 0, 15}, {1, 0, 0});
    Frames(1);
    // Slots are not reused below the table's threshold: c and d hold slots 2 and 3 with two movers left.
    EXPECT_EQ(c->ArrayIndex(), 2);
    EXPECT_EQ(d->ArrayIndex(), 3);
    EXPECT_EQ(a->ArrayIndex(), -1);
    const Vector3 cWas = c->position();
    const Vector3 aWas = a->position();
    Frames(2);
    ExpectNear(c->position(), cWas + Vector3(2, 0, 0));
    ExpectNear(d->position(), {2, 0, 15});
    ExpectNear(a->position(), aWas);
}

TEST_P(BulletManagerTest, RegistrationsAndRemovalsApplyAtTheEndOfTheFrame) {
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    probe->manager = manager;
    Frames(1);  // nobody registered: nothing scheduled
    Mover* once = Add({0, 0, 0}, {1, 0, 0});
    manager->RemoveBullet(once);  // added and removed in one frame
    Mover* twice = Add({0, 0, 5}, {1, 0, 0});
    manager->AddBullet(twice);
    manager->RemoveBullet(nullptr);
    Frames(1);
    EXPECT_EQ(once->ArrayIndex(), -1);
    EXPECT_EQ(manager->Count(), 1);  // the second add of `twice` took no second slot
    Frames(1);
    manager->RemoveBullet(twice);
    manager->RemoveBullet(twice);
    Frames(2);
    EXPECT_EQ(manager->Count(), 0);
    ExpectNear(once->position(), {0, 0, 0});
    // Moved in the frame of its removal too.
    ExpectNear(twice->position(), {2, 0, 5});
    EXPECT_EQ(probe->scheduled, (std::vector<bool>{false, false, true, true, false}));
}

TEST_P(BulletManagerTest, RegistrationsPastTheBuffersAreRefused) {
    for (int i = 0; i < BulletManager::maxBullet + 1; ++i) Add({}, {}, 0.0f, false);
    Frames(1);
    EXPECT_EQ(manager->Count(), BulletManager::maxBullet);
    EXPECT_EQ(movers.back()->ArrayIndex(), -1);
    EXPECT_EQ(movers[BulletManager::maxBullet - 1]->ArrayIndex(), BulletManager::maxBullet - 1);
    EXPECT_EQ(logs.Count(LogLevel::Error, "BulletManager"), 1);
    Frames(1);  // a full table runs
}

TEST_P(BulletManagerTest, InstanceIsTheNewestManagerAndGoesWithIt) {
    EXPECT_EQ(BulletManager::Instance(), manager);
    auto* newer = GameObject::Create("newer")->AddComponent<BulletManager>();
    EXPECT_EQ(BulletManager::Instance(), newer);
    Mover* mover = Add({0, 0, 0}, {1, 0, 0});
    Frames(2);
    // Destroyed with its jobs in flight: they are completed before the buffers go.
    engine::Object::DestroyImmediate(newer->gameObject());
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(BulletManager::Instance(), nullptr);
    Frames(1);
    EXPECT_EQ(mover->ArrayIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(PoolAndInline, BulletManagerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Inline" : "Pool"; });

}  // namespace
