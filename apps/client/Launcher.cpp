#include "apps/client/Launcher.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Runtime.h"
#include "engine/object/SceneManager.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameStartup.h"

namespace client {
namespace {

// Counts the frames it is updated in; stands in for the start-up object until the game has one.
class FrameCounter : public engine::MonoBehaviour {
public:
    int frames() const { return frames_; }

protected:
    void Update() override { ++frames_; }

private:
    int frames_ = 0;
};

int CountObjects(engine::Transform* transform) {
    int count = 1;
    for (int i = 0; i < transform->childCount(); ++i) count += CountObjects(transform->GetChild(i));
    return count;
}

int CountLiveObjects() {
    int count = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
            count += CountObjects(root->transform());
        }
    }
    return count;
}

}  // namespace

std::optional<LaunchOptions> ParseArguments(int argc, char** argv) {
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--frames" && hasValue) {
            std::string_view value = argv[++i];
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.frames);
            if (error != std::errc() || end != value.data() + value.size() || options.frames < 0) {
                std::fprintf(stderr, "client: --frames needs a count, not '%s'\n", argv[i]);
                return std::nullopt;
            }
        } else if (argument == "--resources" && hasValue) {
            options.resourceRoot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: client [--frames N] [--resources DIR]\n");
            return std::nullopt;
        }
    }
    return options;
}

int RunHeadless(const LaunchOptions& options) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.resourceRoot = options.resourceRoot;
    engine::Runtime runtime(runtimeOptions);

    engine::SceneManager::RegisterScene("Launcher", [](engine::Scene&) {
        engine::GameObject::Create("Launcher")->AddComponent<FrameCounter>();
    });
    engine::Scene* scene = engine::SceneManager::LoadScene("Launcher");
    if (!scene) return 1;
    engine::Debug::Log("client: scene '" + scene->name() + "' loaded");

    if (!GameStartup::Start()) {
        engine::Debug::LogError("client: the configuration tables did not load");
        return 1;
    }
    const std::size_t troops = GameDataManager::TroopInfoDic ? GameDataManager::TroopInfoDic->size() : 0;
    const std::size_t maps = GameDataManager::BigMapInfos ? GameDataManager::BigMapInfos->size() : 0;
    const std::size_t texts = GameDataManager::texts ? GameDataManager::texts->size() : 0;
    engine::Debug::Log("client: configuration tables loaded: " + std::to_string(troops) + " troops, " +
                       std::to_string(maps) + " maps, " + std::to_string(texts) + " translated texts");

    runtime.StepFrames(options.frames, options.frameSeconds);
    auto* counter = engine::GameObject::Find("Launcher")->GetComponent<FrameCounter>();
    engine::Debug::Log("client: ran " + std::to_string(runtime.time().frameCount) + " frames, the launcher counted " +
                       std::to_string(counter->frames()));
    engine::Debug::Log("client: objects alive: " + std::to_string(CountLiveObjects()));
    runtime.Quit();
    return 0;
}

}  // namespace client
