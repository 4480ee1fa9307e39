/*
 * Runs the components that ignore the time scale inside a real engine runtime and checks how far
 * their clocks and the players below them advance when the game is paused or slowed. Each test
 * gets a new runtime and an "effect" object, adds drivers and players to it, sets the global time
 * scale, steps some frames and then reads the times back. One frame is 0.1 s of real time, so
 * expected times are frame counts times 0.1. The time scale lives in engine::Time rather than in
 * the fixture, so the tests that change it finish at 1.
 */
#include "game/core/IgnoreTimeScale.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/IgnoreTimeScaleImage.h"
#include "game/core/IgnoreTimeScaleOnlyOne.h"

namespace {

class IgnoreTimeScaleTest : public ::testing::Test {
protected:
    // Declared before effect because members are initialised in order: the runtime has to exist
    // when the object is created.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    engine::GameObject* effect = engine::GameObject::Create("effect");

    void Frames(int count) { runtime->StepFrames(count, 0.1f); }
};

TEST_F(IgnoreTimeScaleTest, AutoIgnoreWaitsForAPauseOrSlowMotion) {
    auto* driver = effect->AddComponent<IgnoreTimeScale>();
    driver->IsAutoIgnore = true;
    Frames(3);
    EXPECT_FLOAT_EQ(driver->progressTime, 0.0f);
    struct Case {
        float timeScale;
        float after;
    };
    // The cases run one after another on the same driver, so the times add up: two paused frames
    // give 0.2, two at half speed bring it to 0.4, and two at normal speed leave it at 0.4.
    for (const Case& c : {Case{0.0f, 0.2f}, Case{0.5f, 0.4f}, Case{1.0f, 0.4f}}) {
        engine::Time::SetTimeScale(c.timeScale);
        Frames(2);
        EXPECT_NEAR(driver->progressTime, c.after, 1e-5f) << "scale " << c.timeScale;
    }
}

TEST_F(IgnoreTimeScaleTest, ReEnablingStartsTheClockAgain) {
    auto* always = effect->AddComponent<IgnoreTimeScale>();
    auto* own = effect->AddComponent<IgnoreTimeScaleOnlyOne>();
    engine::Time::SetTimeScale(0.0f);
    Frames(3);
    EXPECT_NEAR(always->progressTime, 0.3f, 1e-5f);
    EXPECT_NEAR(own->progressTime, 0.3f, 1e-5f);
    effect->SetActive(false);
    effect->SetActive(true);
    // No frame is stepped after the switch off and on, so the clocks must go back to zero inside
    // SetActive itself.
    EXPECT_FLOAT_EQ(always->progressTime, 0.0f);
    EXPECT_FLOAT_EQ(own->progressTime, 0.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(IgnoreTimeScaleTest, DrivesThePlayersBelowItInRealTimeInactiveOnesToo) {
    auto clip = std::make_shared<engine::AnimationClip>("pulse", 2.0f, true);
    engine::GameObject* glow = engine::GameObject::Create("glow", effect->transform());
    auto* player = glow->AddComponent<engine::Animation>();
    player->clip = clip;
    player->Play();
    engine::GameObject* hidden = engine::GameObject::Create("hidden", effect->transform());
    hidden->SetActive(false);
    // Added while its object is already inactive, so a search that covers active objects alone
    // would miss it and leave the update mode unchanged.
    auto* animator = hidden->AddComponent<engine::Animator>();
    auto* own = glow->AddComponent<IgnoreTimeScaleOnlyOne>();
    auto* driver = effect->AddComponent<IgnoreTimeScale>();

    engine::Time::SetTimeScale(0.0f);
    Frames(3);
    // Three frames of 0.1 s. This player lies below the effect's driver and also has its own
    // driver on glow, and it must still not advance twice, which would give 0.6.
    EXPECT_NEAR(player->GetState("pulse")->sampledTime(), 0.3f, 1e-5f);
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    ASSERT_EQ(driver->animationList.size(), 1u);
    EXPECT_TRUE(own->currentAnimation);
    EXPECT_FALSE(own->currentAnimator);
    engine::Time::SetTimeScale(1.0f);
}

// Objects that start one after another each take their own players, none of an earlier one's.
TEST_F(IgnoreTimeScaleTest, EachStartTakesOnlyThePlayersBelowItsObject) {
    // Builds a root with the given number of child players and adds the driver last, so the
    // children are in place before it starts.
    const auto withPlayers = [](const char* name, int players) {
        engine::GameObject* root = engine::GameObject::Create(name);
        for (int i = 0; i < players; ++i) engine::GameObject::Create("player", root->transform())->AddComponent<engine::Animation>();
        return root->AddComponent<IgnoreTimeScale>();
    };
    IgnoreTimeScale* many = withPlayers("many", 3);
    // Lets the first driver start and fill its list before the other two objects exist. The later
    // starts must then yield lists of 1 and 0, with nothing carried over from these 3.
    Frames(1);
    IgnoreTimeScale* one = withPlayers("one", 1);
    IgnoreTimeScale* none = withPlayers("none", 0);
    Frames(1);
    EXPECT_EQ(many->animationList.size(), 3u);
    ASSERT_EQ(one->animationList.size(), 1u);
    EXPECT_EQ(one->animationList[0]->transform()->parent(), one->transform());
    EXPECT_TRUE(none->animationList.empty());
}

TEST_F(IgnoreTimeScaleTest, ParticlesOverAPausedBattleKeepRunning) {
    engine::GameObject* sparks = engine::GameObject::Create("sparks", effect->transform());
    auto* below = sparks->AddComponent<engine::ParticleSystem>();
    auto* driver = effect->AddComponent<IgnoreTimeScale>();
    engine::GameObject* single = engine::GameObject::Create("single");
    auto* own = single->AddComponent<engine::ParticleSystem>();
    engine::GameObject* child = engine::GameObject::Create("child", single->transform());
    auto* ownChild = child->AddComponent<engine::ParticleSystem>();
    // This driver sits on the same object as one particle system and above another, so both the
    // object and its child have to be advanced.
    single->AddComponent<IgnoreTimeScaleOnlyOne>();

    engine::Time::SetTimeScale(0.0f);
    Frames(3);
    ASSERT_EQ(driver->particleSystemList.size(), 1u);
    EXPECT_TRUE(below->main.useUnscaledTime);
    // Switched over after its first frame: the later frames run on real time.
    EXPECT_GT(below->time(), 0.15f);
    // Advanced by the real delta, children too, and never restarted.
    EXPECT_NEAR(own->time(), 0.3f, 1e-4f);
    EXPECT_NEAR(ownChild->time(), 0.3f, 1e-4f);
    EXPECT_EQ(own->particleCount(), 3);
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    // Back at normal speed, two frames add 0.2 to the earlier 0.3. If the driver kept adding its
    // real delta on top of the normal update, the time would run ahead of 0.5.
    EXPECT_NEAR(own->time(), 0.5f, 1e-4f);
}

TEST_F(IgnoreTimeScaleTest, ImagesWithAMaterialGetTheRealTime) {
    auto* shaded = effect->AddComponent<engine::ui::Image>();
    shaded->material = std::make_shared<engine::Material>("glow");
    engine::GameObject* plainObject = engine::GameObject::Create("plain");
    auto* plain = plainObject->AddComponent<engine::ui::Image>();
    auto* driver = effect->AddComponent<IgnoreTimeScaleImage>();
    // The list is filled by hand and holds an image without a material, which must be passed over
    // without getting a material of its own.
    driver->images = {shaded, plain};
    engine::Time::SetTimeScale(0.0f);
    Frames(4);
    // The material must hold the clock value of the last frame, so a value written once at start
    // and not refreshed would fall behind.
    EXPECT_NEAR(shaded->material->GetFloat("_UnscaleTime"), engine::Time::realtimeSinceStartup(), 1e-5f);
    EXPECT_GT(shaded->material->GetFloat("_UnscaleTime"), 0.0f);
    EXPECT_EQ(plain->material, nullptr);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
