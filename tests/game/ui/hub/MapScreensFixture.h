/*
 * Builds the chapter and reward tables in GameDataManager and puts the player's progress into
 * UserData, both static, so the destructor clears them after each test. The constructor first
 * places the loader, then swaps in the recording server, and creates the currency and shop records
 * before a test can write to them. Chapters may be called again to replace both tables, and
 * Progress sets where the player stands. The UI root isn't placed here; a test calls Place once
 * its data is ready.
 */
#pragma once
// The UI root placed over a held server and a table of three chapters with their time rewards, for
// the chapter chooser and the chapter chests.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserShopData.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace menutest {

class MapScreens : public MenuTest {
protected:
    MapScreens() {
        PlaceLoader();
        server = std::make_shared<PayloadServer>();
        held = server;
        UserData::Connection.Init(held, sdk::nakama::Session{"token", "", "user", "name", {}});
        UserData::userCurrencies.emplace();
        UserData::userShopData.emplace();
        Chapters({{300, 600, 0}, {120, 300, 0}, {60, 90, 0}});
    }
    ~MapScreens() override {
        GameDataManager::BigMapInfos.reset();
        GameDataManager::BigMapTimeRewardDic.reset();
        UserData::LevelAliveTimeDic.clear();
        UserData::PassedBigMapIndex = 0;
        UserData::OpenBigMapIndex = 0;
        UserData::SelectedBigMapIndex = 0;
    }
    // One chapter per list of reward times, named "第N章", each reward worth its position in coins.
    static void Chapters(const std::vector<std::vector<int>>& times) {
        std::vector<std::shared_ptr<BigMapInfo>> maps;
        GameDataManager::BigMapTimeRewardDic.emplace();
        for (std::size_t c = 0; c < times.size(); ++c) {
            auto map = std::make_shared<BigMapInfo>();
            map->Id = static_cast<int>(c) + 1;
            map->CNShowName = "第" + std::to_string(c + 1) + "章";
            map->MapIconPath = "UIAssets/Maps/Map" + std::to_string(c + 1);
            maps.push_back(map);
            // Keyed by the index from 0, whereas the chapter's Id starts at 1.
            auto& rewards = (*GameDataManager::BigMapTimeRewardDic)[static_cast<int>(c)];
            for (std::size_t k = 0; k < times[c].size(); ++k) {
                RewardInfo coins;
                coins.Type = RewardType::Coin;
                // The third reward of the second chapter gives 10 * 1 + 2 + 1 = 13 coins, so with
                // up to ten rewards per chapter each count names one reward.
                coins.Count = static_cast<int>(10 * c + k + 1);
                rewards.push_back({times[c][k], coins});
            }
        }
        GameDataManager::BigMapInfos.emplace(std::move(maps));
    }
    static void Progress(int passed, int open, int bestInOpen, int nextChest) {
        UserData::PassedBigMapIndex = passed;
        UserData::OpenBigMapIndex = open;
        // Replaces the whole record, so only the open chapter has a best time; its key is the Id,
        // open + 1.
        UserData::LevelAliveTimeDic = {{open + 1, bestInOpen}};
        // Needs the shop record that the constructor created.
        UserData::userShopData->GetChestBosIndex = nextChest;
    }

    std::shared_ptr<PayloadServer> server;
};

}  // namespace menutest
