#pragma once
// A runtime over a private copy of the sample set (so a test can break or replace a table), a private
// persistent folder, and GameDataManager's tables and switches back to their start-up state.

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/startup/ByteDanceAD.h"
#include "tests/game/data/GameDataReset.h"

class GameDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        base_ = std::filesystem::temp_directory_path() / ("tables-test-" + std::to_string(seed()));
        std::filesystem::create_directories(base_ / "persistent");
        std::filesystem::copy(std::filesystem::path(SC_SOURCE_DIR) / "resources", base_ / "resources",
                              std::filesystem::copy_options::recursive);
        engine::RuntimeOptions options;
        options.resourceRoot = base_ / "resources";
        options.persistentDataPath = base_ / "persistent";
        runtime_ = std::make_unique<engine::Runtime>(options);
        ResetGameDataTables();
    }
    void TearDown() override {
        ResetGameDataTables();
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }

    std::filesystem::path Resources() const { return base_ / "resources"; }
    std::filesystem::path Persistent() const { return base_ / "persistent"; }

    // Replaces (or adds) one table of the private resources, e.g. "Datas/Actors/Troops".
    void WriteTable(std::string_view table, std::string_view json) const { WriteFile(Resources(), table, json); }
    void RemoveTable(std::string_view table) const {
        std::filesystem::remove(Resources() / (std::string(table) + ".json"));
    }
    // A table of tests/fixtures/tables/, copied in under the name `table`.
    void UseFixture(std::string_view fixture, std::string_view table) const {
        std::filesystem::copy_file(std::filesystem::path(SC_SOURCE_DIR) / "tests/fixtures/tables" /
                                       (std::string(fixture) + ".json"),
                                   Resources() / (std::string(table) + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static void WriteFile(const std::filesystem::path& root, std::string_view table, std::string_view json) {
        const auto path = root / (std::string(table) + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << json;
    }

    std::filesystem::path base_;
    std::unique_ptr<engine::Runtime> runtime_;
};
