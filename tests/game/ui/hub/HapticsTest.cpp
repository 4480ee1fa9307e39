/*
 * These tests cover vibration requests, the camera and panel shakers, and the model registry. A
 * request sets a strength in ShakeManager, and the placed root later plays it on a recording
 * device, so tests step frames and read back the impacts. The shakers are started by events and
 * then move with the frames as well, which makes frame counts times 0.02 s the measure of every
 * timing check. ShakeManager's device and switch are static, so the fixture sets the device up and
 * puts both back. The registry test at the end needs neither the fixture nor frames.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/ShakeManager.h"
#include "game/data/Texts.h"
#include "game/ui/hub/widgets/EasyCameraShaker.h"
#include "game/ui/hub/widgets/EasyUIShaker.h"
#include "game/ui/hub/widgets/UIArchitecture.h"
#include "sdk/haptics/RecordedHaptics.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace menutest {
namespace {

// ShakeManager gets the address of a member of this fixture, so the pointer has to be cleared in
// the destructor body, which runs before the device is destroyed.
class Haptics : public MenuTest {
protected:
    Haptics() { ShakeManager::haptics = &device; }
    ~Haptics() override {
        ShakeManager::haptics = nullptr;
        ShakeManager::IsEnableShake = true;
    }
    // Gives the strength of each recorded impact, oldest first; other calls to the device are left
    // out.
    std::vector<std::string> Played() const {
        std::vector<std::string> played;
        for (const auto& call : device.calls().Of("PlayImpact")) played.push_back(call.args.at(0));
        return played;
    }
    sdk::haptics::RecordedHaptics device;
};

TEST_F(Haptics, TheRootPlaysTheLastRequestAtMostEveryFifthOfASecond) {
    Place();
    ShakeManager::LightShake();
    ShakeManager::HeavyShake();
    // Played at the next pulse, within the interval, as one impact of the later strength.
    for (int i = 0; i < 11 && Played().empty(); ++i) Frames(1, 0.02f);
    // Eleven frames of 0.02 s make 0.22 s, just over one interval. The loop stops at the first
    // impact, so the counting below starts right after a pulse.
    EXPECT_EQ(Played(), (std::vector<std::string>{"heavy"}));
    // Right after a pulse a request waits out the interval; a later one replaces it.
    ShakeManager::HeavyShake();
    ShakeManager::MediumShake();
    // Eight frames are 0.16 s, still inside the 0.2 s interval; the three that follow bring it to
    // 0.22 s, and the waiting request plays.
    Frames(8, 0.02f);
    EXPECT_EQ(Played().size(), 1u);
    Frames(3, 0.02f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"heavy", "medium"}));
    // Another 0.4 s covers two intervals, which shows that playing a request also clears it.
    Frames(20, 0.02f);
    EXPECT_EQ(Played().size(), 2u) << "nothing requested, nothing played";
}

TEST_F(Haptics, WithTheSwitchOffNothingIsRequestedOrPlayed) {
    // Heavy is requested while the switch is on, so a request is already waiting when it goes off.
    ShakeManager::HeavyShake();
    ShakeManager::IsEnableShake = false;
    ShakeManager::LightShake();
    EXPECT_EQ(ShakeManager::ShakeType, 3) << "a request while off changes nothing";
    // Place is not called in this test, so the pulse is made by hand.
    ShakeManager::DoShake();
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(ShakeManager::ShakeType, 0) << "the waiting request goes all the same";
}

TEST_F(Haptics, TheCameraRollStaysWithinItsLimitAndLevelsWhenTheShakeEnds) {
    // A fixed seed makes the random steps the same on every run.
    engine::Random::InitState(7);
    GameWorld* world = engine::GameObject::Create("World")->AddComponent<GameWorld>();
    auto* shaker = engine::GameObject::Create("Camera")->AddComponent<EasyCameraShaker>();
    // A long shake shows the limit: the roll's steps alternate, so it must be pushed there.
    shaker->ShakeDuration = 100;
    shaker->ShakeLimit = 0.05f;
    // Starting at 0.04 under a limit of 0.05 leaves only 0.01 of room, so a step outwards soon
    // meets the limit.
    world->CurrentShakeAngles.z = 0.04f;
    EventDispatcher::TriggerEvent(Texts::EventShakeCamera);
    float largest = 0;
    // 200 frames are 4 s of the 100 s shake, so the roll never levels during the loop.
    for (int i = 0; i < 200; ++i) {
        Frames(1, 0.02f);
        largest = std::max(largest, std::abs(world->CurrentShakeAngles.z));
    }
    EXPECT_LE(largest, 0.05f);
    EXPECT_GT(largest, 0.0f);

    // Default settings: within ±5 degrees, level and still once 0.2 s have passed.
    shaker->ShakeDuration = 0.2f;
    shaker->ShakeLimit = 5;
    world->CurrentShakeAngles.z = 0;
    // The first shake still has most of its 100 s left, so this event has to start the timing anew
    // with the shorter duration.
    EventDispatcher::TriggerEvent(Texts::EventShakeCamera);
    // Nine frames are 0.18 s, just before the end at 0.2 s; the two after the loop reach 0.22 s.
    for (int i = 0; i < 9; ++i) {
        Frames(1, 0.02f);
        EXPECT_LE(std::abs(world->CurrentShakeAngles.z), 5.0f);
    }
    EXPECT_NE(world->CurrentShakeAngles.z, 0.0f);
    Frames(2, 0.02f);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_EQ(world->CurrentShakeAngles.z, 0.0f);
    Frames(5, 0.02f);
    EXPECT_EQ(world->CurrentShakeAngles.z, 0.0f);
    // Both objects were created outside the UI root, so the test destroys them itself.
    engine::Object::Destroy(shaker->gameObject());
    engine::Object::Destroy(world->gameObject());
}

TEST_F(Haptics, TheUiShakerReturnsItsObjectExactlyToZero) {
    auto* shaker = engine::GameObject::Create("Panel")->AddComponent<EasyUIShaker>();
    Frames(1, 0.02f);
    EventDispatcher::TriggerEvent(Texts::EventShakeUI);
    // At 0.06 s the panel is away from its place by at most 10 units; ten more frames, 0.26 s in
    // all, see the shake over.
    Frames(3, 0.02f);
    EXPECT_NE(shaker->transform()->localPosition(), engine::Vector3::zero);
    EXPECT_LE(shaker->transform()->localPosition().magnitude(), 10.0f);
    Frames(10, 0.02f);
    EXPECT_EQ(shaker->transform()->localPosition(), engine::Vector3::zero);
    engine::Object::Destroy(shaker->gameObject());
}

// A registry of its own, with a model that notes the registry it was given.
class TestArchitecture : public UIArchitecture<TestArchitecture> {};
struct NotingModel : IModel {
    // Not owned; it stays null until Init has run, so the test can tell that Init was called and
    // with which registry.
    IUIArchitecture* given = nullptr;
    void Init(IUIArchitecture& architecture) override { given = &architecture; }
};
// This type is not registered anywhere in the test, so asking for it shows that a lookup goes by
// type and gives null when there is no match.
struct OtherModel : IModel {
    void Init(IUIArchitecture&) override {}
};

TEST(UIArchitectureTest, ALaterRegistrationReplacesAndAModelMeetsItsRegistry) {
    TestArchitecture& registry = TestArchitecture::Instance();
    // Instance gives one registry shared by the whole process, so this holds only if nothing
    // registered a NotingModel earlier.
    EXPECT_EQ(registry.GetModel<NotingModel>(), nullptr);
    auto first = std::make_shared<NotingModel>();
    auto second = std::make_shared<NotingModel>();
    registry.RegisterModel(first);
    registry.RegisterModel(second);
    EXPECT_EQ(registry.GetModel<NotingModel>(), second);
    EXPECT_EQ(second->given, &registry);
    EXPECT_EQ(registry.GetModel<OtherModel>(), nullptr);
    EXPECT_EQ(&TestArchitecture::Instance(), &registry);
}

}  // namespace
}  // namespace menutest
