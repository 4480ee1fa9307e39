#pragma once
// The shop and activity systems over tables written into a scratch resource root, a player record set
// by the test as a server reply would set it, and a recording Android side for the analytics events.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/platform/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/player/UserData.h"
#include "game/startup/ByteDanceAD.h"
#include "sdk/android/ScriptedActivity.h"
#include "tests/fixtures/records/ActivityRecords.h"

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        shipped_ = engine::Resources::root();
        engine::Resources::SetRoot(root_);
        ByteDanceAD::mainActivity = &activity;
        UserData::SetNow(DateTime(2025, 1, 31, 12, 0, 0));
    }
    void TearDown() override {
        ByteDanceAD::mainActivity = nullptr;
        engine::Resources::SetRoot(shipped_);
        std::filesystem::remove_all(root_);
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
    }
    // One table under Datas/ ("Shop/ProductDesc").
    void Write(const std::string& table, const std::string& text) {
        const auto path = root_ / "Datas" / (table + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        for (const auto& call : activity.calls().Of("afEvent")) names.push_back(call.args.at(0));
        return names;
    }

    engine::Runtime runtime;
    sdk::android::ScriptedActivity activity;

private:
    std::filesystem::path shipped_;
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("shop-test-" + std::to_string(::getpid()));
};
