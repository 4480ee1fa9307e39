/*
 * Checks that BattleContext, MenuContext and GameDataManager::MenuMapCategory answer from a live
 * GameWorld or GameMenu component and turn false, null or empty once its object is gone. The tests
 * put the component on a new object, then destroy the object and step the runtime before they ask
 * again.
 */
#include "game/core/BattleContext.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/GameDataManager.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

// The lower layers see the live battle world and menu through the contexts, and nothing once they go.
class BattleContextTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each starts on a runtime of its own, unlike the
    // process-wide one of the batch tests.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

TEST_F(BattleContextTest, FollowsTheLiveWorldAndForgetsItWhenItGoes) {
    EXPECT_FALSE(BattleContext::Suspended());
    engine::GameObject* object = engine::GameObject::Create("GameWorld");
    GameWorld* world = object->AddComponent<GameWorld>();
    world->CameraBase = engine::GameObject::Create("CameraBase");
    engine::GameObject::Create("Camera", world->CameraBase->transform())->AddComponent<engine::Camera>();

    world->IsSuspended = true;
    EXPECT_TRUE(BattleContext::Suspended());
    EXPECT_EQ(BattleContext::Camera(), world->MainCamera());
    // Without this the comparison above would also pass if both sides were null.
    EXPECT_NE(BattleContext::Camera(), nullptr);

    engine::Object::Destroy(object);
    runtime->Step(0.1f);
    EXPECT_FALSE(BattleContext::Suspended());
    EXPECT_EQ(BattleContext::Camera(), nullptr);
}

TEST_F(BattleContextTest, TheMapCategoryIsTheLiveMenusAndNoneWithoutOne) {
    // With no menu the result must be empty, not some default category.
    EXPECT_FALSE(GameDataManager::MenuMapCategory());
    engine::GameObject* object = engine::GameObject::Create("GameMenu");
    GameMenu* menu = object->AddComponent<GameMenu>();
    menu->CurrentMapCategory = MapCategory::Expedition;
    menu->state = GameState::Playing;
    EXPECT_EQ(GameDataManager::MenuMapCategory(), MapCategory::Expedition);
    EXPECT_EQ(MenuContext::State(), GameState::Playing);
    EXPECT_EQ(MenuContext::UIGrayMat(), menu->UIGrayMat);

    engine::Object::Destroy(object);
    runtime->Step(0.1f);
    EXPECT_FALSE(GameDataManager::MenuMapCategory());
    EXPECT_FALSE(MenuContext::IsPresent());
}

// A menu whose Instance was pointed elsewhere before it went still takes its hooks with it.
TEST_F(BattleContextTest, AMenuTakesItsHooksAlongWhenInstanceWasMovedFirst) {
    engine::GameObject* object = engine::GameObject::Create("GameMenu");
    object->AddComponent<GameMenu>();
    // Teardown that acted only while Instance still points at this menu would leave the hooks
    // behind.
    GameMenu::Instance.Reset();
    engine::Object::Destroy(object);
    runtime->Step(0.1f);
    EXPECT_FALSE(MenuContext::IsPresent());
    EXPECT_FALSE(GameDataManager::MenuMapCategory());
}

}  // namespace
