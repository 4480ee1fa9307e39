// The two lists the social screens refresh whole: a leaderboard page of 100 records, each with its
// player's profile metadata, turned into ranking entries; and a page of 1,000 mails merged into an
// inbox of 1,000 (half of them known), against the same merge done by a front-insert and a linear
// search per mail.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/StaticsRegistry.h"
#include "game/player/UserData.h"
#include "game/meta/progress/RankingInfo.h"
#include "game/server/MailData.h"

namespace {

std::vector<sdk::nakama::LeaderboardRecord> Records() {
    std::vector<sdk::nakama::LeaderboardRecord> records;
    for (int i = 0; i < 100; ++i) {
        sdk::nakama::LeaderboardRecord record;
        record.OwnerId = "user-" + std::to_string(i);
        record.Username = "player " + std::to_string(i);
        record.Rank = i + 1;
        record.Score = 10000 - i;
        record.Metadata = R"({"HeadIconId":)" + std::to_string(i % 7) + R"(,"AvatarId":102,"SkinSlots":{"1":)"
                          R"({"Type":1,"StatsId":3,"ShowId":3},"8":{"Type":8,"StatsId":5,"ShowId":6}},"Attack":1200,)"
                          R"("Hp":5000,"Chapter":12,"WeaponSkinId":0,"SkinTriggerIds":[1,2,3],"WeaponId":7})";
        records.push_back(std::move(record));
    }
    return records;
}

void BM_LeaderboardRecords(benchmark::State& state) {
    const auto records = Records();
    for (auto _ : state) {
        std::vector<RankingInfo> infos;
        infos.reserve(records.size());
        for (const auto& record : records) infos.push_back(UserData::ToRankingInfo(record, 4));
        benchmark::DoNotOptimize(infos.data());
    }
}
BENCHMARK(BM_LeaderboardRecords)->Unit(benchmark::kMicrosecond);

std::vector<MailData> MailPage(int first, int count) {
    std::vector<MailData> page(count);
    for (int i = 0; i < count; ++i) {
        page[i].Id = "mail-" + std::to_string(first + i);
        page[i].Title = "title";
    }
    return page;
}

void BM_MailMerge(benchmark::State& state) {
    const auto inbox = MailPage(0, 1000);
    const auto page = MailPage(500, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        StaticsRegistry::Reset("UserData");
        UserData::UpdateInboxMessages(inbox, "");
        state.ResumeTiming();
        UserData::UpdateInboxMessages(page, "c");
        benchmark::DoNotOptimize(UserData::MailItemList->data());
    }
}
BENCHMARK(BM_MailMerge)->Unit(benchmark::kMicrosecond);

// The peer: each mail looked up by a linear search, each new one inserted at the front.
void BM_MailMergeLinearPeer(benchmark::State& state) {
    const auto inbox = MailPage(0, 1000);
    const auto page = MailPage(500, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<MailData>> list;
        for (const auto& mail : inbox) list.insert(list.begin(), std::make_shared<MailData>(mail));
        state.ResumeTiming();
        for (const auto& mail : page) {
            auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held->Id == mail.Id; });
            if (found == list.end()) {
                list.insert(list.begin(), std::make_shared<MailData>(mail));
            } else {
                (*found)->Update(mail);
            }
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_MailMergeLinearPeer)->Unit(benchmark::kMicrosecond);

}  // namespace
