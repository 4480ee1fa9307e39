// One full badge pass (every flag recomputed, then the event) over a record of 100 quests, 200 owned
// equipment pieces, 50 mutual friends with their messages, 100 mails and 10 running activities, on the
// shipped tables. The target is half a millisecond a pass, and nothing allocated.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "CountingNew.h"
#include "engine/object/Runtime.h"
#include "engine/object/RuntimeOptions.h"
#include "engine/platform/UtcClock.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"
#include "game/data/GameDataManager.h"
#include "game/meta/RedDotSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/progress/ExpeditionSystem.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/shop/SpecialPackageSystem.h"
#include "game/meta/shop/SummerSystem.h"
#include "game/player/UserData.h"
#include "game/server/FriendMessage.h"
#include "game/server/MailData.h"
#include "game/meta/progress/FriendData.h"

namespace {

// Fills the game's static player data once and times full badge passes over it. The constructor
// brings up the engine runtime, pins the clock, loads the static tables and then writes quests,
// equipment, friends, mails and activities straight into UserData and ActivitySystem. The
// benchmark takes nothing from the object itself: the passes work on those statics, and the object
// stays alive to hold the runtime.
struct Record {
    std::unique_ptr<engine::Runtime> runtime;

    Record() {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        runtime = std::make_unique<engine::Runtime>(options);
        // A pinned clock, inside the start and end times given to the activities below, keeps them
        // running whatever day the bench is run.
        engine::UtcClock::SetMilliseconds(1798848000000);
        GameDataManager::InitDatas();
        ExpeditionSystem::LoadStaticDatas();
        SpecialPackageSystem::LoadStaticDatas();
        SummerSystem::LoadStaticDatas();
        ActivitySystem::LoadStaticDatas();
        // These holders start without a value; the equipment and activity ones are dereferenced
        // further down, so they must be filled first.
        UserData::userCurrencies.emplace();
        UserData::userShopData.emplace();
        UserData::userActivityData.emplace();
        UserData::userEquipData.emplace();
        for (int i = 0; i < 100; ++i) {
            auto quest = std::make_shared<SurvivalQuestsDynamicInfo>();
            quest->Id = i;
            // Cycles through five accept types, 20 quests each.
            quest->AcceptType = static_cast<AcceptType>(i % 5);
            // Unfinished, so every scan runs to its end.
            quest->QuestsState = QuestsState::Doing;
            UserData::SurvivalQuestsDynamicInfoDic[i] = quest;
        }
        auto& pieces = UserData::userEquipData->AllEquipDic.emplace();
        // Keys match the piece's own id, from 1 to 200. Only the first six pieces get the true
        // flag and a last field of i; i = 7 gives key 8 with 1002, 3, 1, false, 0.
        for (int i = 0; i < 200; ++i) pieces[i + 1] = EquipDynamicData{i + 1, 1001 + i % 6, i % 4, 1, i < 6, i < 6 ? i : 0};
        // The map was filled directly, so the replacement hook is called by hand, once all pieces
        // are in; it may be unset.
        if (UserData::OnEquipDataReplaced) UserData::OnEquipDataReplaced();
        auto& messages = UserData::FriendMessageList;
        for (int i = 0; i < 50; ++i) {
            FriendData mate;
            mate.UserId = "friend-" + std::to_string(i);
            UserData::FriendBothList.push_back(mate);
            auto message = std::make_shared<FriendMessage>();
            // No sender matches a mutual friend's id, so a search of that list for one finds
            // nothing.
            message->FriendId = "stranger-" + std::to_string(i);
            messages.push_back(message);
        }
        auto& mails = UserData::MailItemList.emplace();
        for (int i = 0; i < 100; ++i) {
            auto mail = std::make_shared<MailData>();
            mail->Claimed = true;
            mail->Rewards = std::vector<RewardInfo>{RewardInfo{}};
            mails.push_back(mail);
        }
        auto& activities = UserData::userActivityData->Activities.emplace();
        // Emptied first so that exactly the ten summaries below remain.
        ActivitySystem::ActivitySummaryInfos.clear();
        for (int i = 0; i < 10; ++i) {
            ActivitySummaryInfo summary;
            summary.Id = 100 + i;
            summary.Type = static_cast<ActivityType>(i % 4);
            summary.StartTime = "2026-12-01T00:00:00Z";
            summary.EndTime = "2027-02-01T00:00:00Z";
            summary.Days = 14;
            ActivitySystem::ActivitySummaryInfos.push_back(summary);
            ActivityData data;
            data.Id = summary.Id;
            data.ActvityType = summary.Type;
            data.Days = 14;
            // Stored under the summary's id, 100 to 109, so each activity's data pairs with its
            // summary.
            activities[summary.Id] = data;
        }
        RedDotSystem::UpdateAllRedDot();
    }
};

void BM_UpdateAllRedDot(benchmark::State& state) {
    // Static because the library may enter this function several times while choosing an iteration
    // count; building again would append the friends and messages twice.
    static Record record;
    // An untimed pass before the counter is read keeps first-use allocations out of the figure.
    RedDotSystem::UpdateAllRedDot();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        RedDotSystem::UpdateAllRedDot();
        benchmark::DoNotOptimize(RedDotSystem::HasMissionRedDot);
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_pass"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateAllRedDot)->Unit(benchmark::kMicrosecond);


}  // namespace

BENCHMARK_MAIN();
