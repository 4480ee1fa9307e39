// One advertisement event (three caller pairs) through the analytics routine with its nine fixed
// parameters, into an activity that only looks at the map; against the same event built into a fresh
// map each time. Reports the heap allocations per event.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CountingNew.h"
#include "engine/object/Runtime.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "sdk/android/IActivity.h"

namespace {

// Stands in for the platform side so that delivery costs next to nothing. Apart from the event
// log, the calls do nothing or return an empty value.
class NullActivity final : public sdk::android::IActivity {
public:
    // Running total of map entries over the logged events. An event of the peer below adds 12:
    // three caller pairs and nine fixed parameters, all under different keys.
    std::size_t seen = 0;
    void onUserAgreed() override {}
    void logEvent(const std::string&, const std::map<std::string, std::string>& params) override { seen += params.size(); }
    void afEvent(const std::string&, const std::optional<std::string>&) override {}
    void onUserSignIn(const std::string&, const std::string&, int, int) override {}
    void doBuyPrepare(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void doBuy(const std::string&, int, const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void doBuyFinished(const std::string&, const std::string&, const std::string&) override {}
    std::string getConfigVersion(const std::string&, const std::string&) override { return {}; }
    void StartViewIntent(const std::string&) override {}
    void Relaunch() override {}
    void KillProcess() override {}
    void ShowToast(const std::string&) override {}
    sdk::android::PackageInfo GetPackageInfo() override { return {}; }
    void SetMessageReceiver(MessageReceiver) override {}
};

// Built once and returned by reference, so creating these strings is not counted again with each
// event.
const std::vector<std::pair<std::string, std::string>>& Pairs() {
    static const std::vector<std::pair<std::string, std::string>> pairs = {
        {"ad_type", "激励视频"}, {"ad_position_type", "复活"}, {"ad_position", "VideoContinueGame"}};
    return pairs;
}

// Gives both benchmarks the same player and channel values, so that their events carry comparable
// text.
void Prepare() {
    UserData::OpenBigMapIndex = 7;
    UserData::RegisterDay = 30;
    UserData::ActiveDay = 12;
    UserData::UpdateDataVersion = "20260101";
    GameDataManager::channel = "taptap";
}

void BM_TTLogEvent(benchmark::State& state) {
    engine::Runtime runtime;
    Prepare();
    NullActivity activity;
    // The routine reaches the activity through this global pointer, so it has to be set before the
    // first event.
    ByteDanceAD::mainActivity = &activity;
    GameHelper::TTLogEvent("ad_btn_click", Pairs());  // warm-up: the fixed keys' nodes exist from here on
    // Read after the warm-up, so that the nodes made there stay out of the result.
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) GameHelper::TTLogEvent("ad_btn_click", Pairs());
    state.counters["allocs_per_event"] =
        static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(activity.seen);
    // The activity lives on this function's stack. The pointer is cleared before returning, or it
    // would be left dangling between runs.
    ByteDanceAD::mainActivity = nullptr;
}
BENCHMARK(BM_TTLogEvent);

// The peer: the same parameters put into a new map for every event.
void BM_RebuiltMap(benchmark::State& state) {
    engine::Runtime runtime;
    Prepare();
    NullActivity activity;
    // No warm-up event comes first, since nothing is kept from one map to the next and the first
    // event costs as much as a later one.
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        // Created and destroyed within each iteration, so all 12 entries need a new node every
        // time. Longer texts, such as the 17 characters of the last pair's value, can need a heap
        // buffer of their own as well.
        std::map<std::string, std::string> params;
        for (const auto& [key, value] : Pairs()) params[key] = value;
        params["lev"] = std::to_string(1);
        params["max_map_index"] = std::to_string(UserData::OpenBigMapIndex);
        params["cfg_ver"] = GameDataManager::CurrentDataCfgVersion();
        params["data_ver"] = UserData::UpdateDataVersion;
        params["is_new_user"] = UserData::IsNewUser ? "True" : "False";
        params["register_day"] = std::to_string(UserData::RegisterDay);
        params["active_day"] = std::to_string(UserData::ActiveDay);
        params["channel"] = GameDataManager::channel;
        params["platform"] = std::string(GameHelper::Platform());
        // Called directly on the local activity, so the global pointer is not needed here.
        activity.logEvent("ad_btn_click", params);
    }
    state.counters["allocs_per_event"] =
        static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(activity.seen);
}
BENCHMARK(BM_RebuiltMap);

}  // namespace

// Defines the program's main function, so this file has to be linked as a benchmark program of its
// own.
BENCHMARK_MAIN();
