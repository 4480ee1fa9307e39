// The loader's cloud save: the per-frame check with nothing to save, and one upload of a 200 KB store
// as the main thread pays for it (copy without the tokens, payload text, request); its peer is the bare
// payload text of the same store.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/startup/GameLoader.h"
#include "sdk/nakama/InProcessClient.h"

namespace {

// The fixture the three benchmarks share: an in-process server that answers each upload with
// success, a loader, and a store filled to at least 200 KB of JSON text.
struct Scene {
    engine::Runtime runtime;
    std::shared_ptr<sdk::nakama::InProcessClient> server = std::make_shared<sdk::nakama::InProcessClient>();
    GameLoader* loader = nullptr;

    Scene() {
        engine::PlayerPrefs::Close();
        UserPrefsX::Reset();
        server->Register("write_to_cloud", [](const std::string&) { return std::string(R"({"IsSuccess":true})"); });
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "refresh", "user", "name", {}});
        UserData::IsDataLoaded = true;
        loader = engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
        // These two entries give the upload tokens to leave out of its copy.
        UserPrefsX::SetString("nakama.authToken", "token");
        UserPrefsX::SetString("nakama.refreshToken", "refresh");
        const std::string snapshot =
            R"({"Id":1201,"Level":17,"Exp":3400,"Parts":[1,2,3,4,5,6],"Name":"Sniper \"Mk II\"","Unlocked":true})";
        // The whole store is serialised again before each entry, so filling stops at the first
        // entry that brings the text to 204,800 bytes. Kinds rotate by i % 3: entry 3 is the int
        // 111, entry 4 the float 4/7, entry 5 the snapshot string.
        for (int i = 0; UserPrefsX::ToJson(UserPrefsX::UserStore()).size() < 200 * 1024; ++i) {
            const std::string key = "PPKey_Entry" + std::to_string(i);
            switch (i % 3) {
                case 0: UserPrefsX::SetInt(key, i * 37); break;
                case 1: UserPrefsX::SetFloat(key, static_cast<float>(i) / 7.0f); break;
                default: UserPrefsX::SetString(key, snapshot); break;
            }
        }
        runtime.Step(0.02f);
    }
};

// Built on the first call and kept until exit, so the slow fill happens once, however often the
// library re-enters a benchmark to settle its iteration count. State left by one benchmark is seen
// by the next.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_SaveCheckNothingToSave(benchmark::State& state) {
    Scene& scene = TheScene();
    // The flag is static and outlives a run, so it is cleared on every entry.
    UserPrefsX::IsSaveData = false;
    for (auto _ : state) {
        scene.loader->TrySaveGameData();
        benchmark::DoNotOptimize(scene.loader->isGameSaving);
    }
}
BENCHMARK(BM_SaveCheckNothingToSave);

void BM_UploadOf200KBStore(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.loader->SaveGameToCloud();
        state.PauseTiming();
        scene.runtime.Step(0.02f);  // the answer, off the measured path
        // Dropped each round so that recorded calls do not grow with the iteration count.
        scene.server->ClearCalls();
        state.ResumeTiming();
    }
    state.counters["KB"] = static_cast<double>(UserPrefsX::ToJson(UserPrefsX::UserStore()).size()) / 1024.0;
}
BENCHMARK(BM_UploadOf200KBStore)->Unit(benchmark::kMillisecond);

void BM_StoreToJsonPeer(benchmark::State& state) {
    // Called only to fill the store, which matters when a filter runs this benchmark alone.
    TheScene();
    for (auto _ : state) {
        const std::string text = UserPrefsX::ToJson(UserPrefsX::UserStore());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_StoreToJsonPeer)->Unit(benchmark::kMillisecond);

}  // namespace

