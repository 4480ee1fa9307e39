/*
 * Loads two scenes that each build a music object and checks that the first survives while the
 * second removes itself. The first object moves to the scene kept across loads, so loading the
 * second scene does not take it along.
 */
#include "game/core/BGMusic.h"

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"

namespace {

engine::Ref<engine::GameObject> MakeMusic(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->tag = "BGMusic";
    object->AddComponent<BGMusic>();
    return object;
}

TEST(BGMusicTest, TheMusicObjectOfALaterSceneGivesWayToTheKeptOne) {
    engine::LogCapture logs;
    engine::Runtime runtime;
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) { MakeMusic("MenuMusic"); });
    engine::SceneManager::RegisterScene("Battle", [](engine::Scene&) { MakeMusic("BattleMusic"); });

    engine::SceneManager::LoadScene("Menu");
    runtime.Step(0.1f);
    engine::Ref<engine::GameObject> kept = engine::GameObject::Find("MenuMusic");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");

    engine::SceneManager::LoadScene("Battle");
    engine::Ref<engine::GameObject> later = engine::GameObject::Find("BattleMusic");
    // Shows that the second scene did build its object, so its absence after the two frames is a
    // removal and not a failed load.
    ASSERT_TRUE(later);
    runtime.StepFrames(2, 0.1f);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(later);
}

}  // namespace
