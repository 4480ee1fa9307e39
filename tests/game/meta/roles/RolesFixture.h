/*
 * Points the resource root at a temporary folder for the length of a test, so tables saved with
 * Write are found there and the shipped ones stay untouched. The player accessors create their
 * block on first use, which lets a test fill single fields without building the record first.
 */
#pragma once
// Roles, costumes and talents over tables written in the test and a player record built in the test;
// the server is the in-process client of the equipment tests.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Resources.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "tests/game/meta/equipment/EquipFixture.h"

class RolesTest : public EquipTest {
protected:
    void SetUp() override {
        EquipTest::SetUp();
        // The shipped root has to be read before SetRoot replaces it, or TearDown could not put it
        // back.
        shipped_ = engine::Resources::root();
        engine::Resources::SetRoot(root_);
    }
    void TearDown() override {
        engine::Resources::SetRoot(shipped_);
        std::filesystem::remove_all(root_);
        EquipTest::TearDown();
    }
    void Write(const std::string& table, const std::string& text) {
        const auto path = root_ / "Datas" / (table + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static UserEquipData& Equips() {
        if (!UserData::userEquipData) UserData::userEquipData.emplace();
        return *UserData::userEquipData;
    }
    static UserStatsData& Stats() {
        if (!UserData::userStatsData) UserData::userStatsData.emplace();
        return *UserData::userStatsData;
    }
    static UserCurrencies& Wallet() {
        if (!UserData::userCurrencies) UserData::userCurrencies.emplace();
        return *UserData::userCurrencies;
    }
    // Registers the buff in both the list and the dictionary. Reusing an id replaces the
    // dictionary entry but leaves two in the list.
    static void Buff(int id, BuffType type, int count, float grow = 0) {
        auto buff = std::make_shared<EquipBuffInfo>();
        buff->Id = id;
        buff->BuffType = type;
        buff->Count = count;
        buff->GrowPercent = grow;
        EquipSystem::EquipBuffInfos.push_back(buff);
        EquipSystem::EquipBuffDic[id] = buff;
    }

    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() / ("roles-tables-" + std::to_string(::getpid()));
    std::filesystem::path shipped_;
};
