/*
 * Exercises scene loading and unloading through a runtime fixture that registers two small scenes,
 * "Menu" and "Map". Loading a scene runs its registered builder, whose Recorder writes lifecycle
 * callbacks such as "Menu.Awake" into the shared journal. The tests compare that journal exactly
 * or search it, so some clear it first to drop entries from earlier steps. Together they cover
 * additive and single loads, a load made from inside a script's Update, and asynchronous
 * operations advanced with Frames.
 */
#include <gtest/gtest.h>

#include "engine/object/RuntimeFixture.h"
#include "engine/object/SceneManager.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::SceneManager;

class Scenes : public RuntimeTest {
protected:
    void SetUp() override {
        for (const char* name : {"Menu", "Map"}) {
            // The builder runs later, at load time, so it copies the name pointer, which points to
            // a string literal. It also writes to this fixture's journal, so it must not run after
            // the fixture is gone.
            SceneManager::RegisterScene(name, [this, name](engine::Scene&) {
                GameObject* root = GameObject::Create(std::string(name) + "Root");
                root->AddComponent<Recorder>(&journal, name);
                // Parented to the root, so the scene still has a rootCount of 1 with two objects
                // in it.
                GameObject::Create("child", root->transform());
            });
        }
    }
};

TEST_F(Scenes, SceneWakesOnceBuiltAndAdditiveLoadsStack) {
    engine::Scene* menu = SceneManager::LoadScene("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu.Awake", "Menu.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_EQ(menu->rootCount(), 1);

    SceneManager::LoadScene("Map", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);  // additive loads leave the active scene
    EXPECT_EQ(GameObject::Find("MapRoot")->scene()->name(), "Map");

    journal.clear();
    EXPECT_TRUE(SceneManager::UnloadScene("Map"));
    EXPECT_EQ(journal, (std::vector<std::string>{"Map.OnDisable", "Map.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Map"), nullptr);
    EXPECT_FALSE(SceneManager::UnloadScene("Menu"));  // the last one stays
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Nowhere"), 1);
}

TEST_F(Scenes, SingleLoadReplacesAllButKeptObjects) {
    SceneManager::LoadScene("Menu");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>(&journal, "keeper");
    engine::Object::DontDestroyOnLoad(keeper);
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> menuRoot(GameObject::Find("MenuRoot"));
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoaded([&](engine::Scene& scene, LoadSceneMode) { loaded.push_back(scene.name()); });
    // Drops the wake-up entries of Menu and keeper, so the exact match below also proves that
    // keeper gets no callback during the switch.
    journal.clear();

    SceneManager::LoadScene("Map");
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu.OnDisable", "Menu.OnDestroy", "Map.Awake", "Map.OnEnable"}));
    EXPECT_FALSE(menuRoot);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Map");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Map"}));
}

// Unloads its own scene from Update: the script must live out the frame.
class SceneLeaver : public engine::MonoBehaviour {
public:
    bool stoppedAtOnce = false;

protected:
    void Update() override {
        SceneManager::LoadScene("Map");
        stoppedAtOnce = !gameObject()->activeInHierarchy();  // reads its own object: still allocated
    }
    // Runs after LoadScene has returned to Update; if the load destroyed this script on the spot,
    // the flag would still be false here.
    void OnDestroy() override { EXPECT_TRUE(stoppedAtOnce); }
};

TEST_F(Scenes, LoadFromInsideAFrameFinishesTheOldSceneAtItsEnd) {
    SceneManager::LoadScene("Menu");
    auto* leaver = GameObject::Find("MenuRoot")->AddComponent<SceneLeaver>();
    Ref<SceneLeaver> ref(leaver);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::Find("MapRoot"), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception), 0);
}

TEST_F(Scenes, AsyncLoadCompletesOverFrames) {
    auto operation = SceneManager::LoadSceneAsync("Map", LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    int completions = 0;
    operation->AddCompleted([&](engine::AsyncOperation& done) {
        EXPECT_TRUE(done.isDone());
        ++completions;
    });
    // The first frame only makes progress: the scene cannot be found by name until the second.
    Frames(1);
    EXPECT_FALSE(operation->isDone());
    EXPECT_GT(operation->progress(), 0.0f);
    EXPECT_EQ(SceneManager::GetSceneByName("Map"), nullptr);
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(SceneManager::GetSceneByName("Map"), nullptr);
    // Loaded at the start of the frame, so its scripts already started and updated.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Map.Update"), journal.end());

    auto unload = SceneManager::UnloadSceneAsync("Map");
    ASSERT_NE(unload, nullptr);
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Map"), nullptr);
}

}  // namespace
}  // namespace enginetest
