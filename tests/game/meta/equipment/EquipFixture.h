/*
 * Provides the shared base for equipment tests, with helpers that write straight into
 * EquipSystem's static tables and UserData's player block. Requests go through the in-process
 * server and are answered when Answer steps the runtime. Because the tables are static, they are
 * reset before and after each case, and a derived fixture must call EquipTest::SetUp before it
 * adds rows.
 */
#pragma once
// A game whose equipment tables are built in the test and whose server is an in-process client: the
// tests give the player a block of pieces and slots, run the equipment system's steps, and look.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"

class EquipTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        server = std::make_shared<sdk::nakama::InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "me", "name", {}});
    }
    void TearDown() override {
        // Pending replies are delivered first, while the connection and the tables they may touch
        // are still there.
        Answer();
        UserData::Connection = {};
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
    }
    void Answer() { runtime.Step(0.02f); }

    // One equipment kind in the tables.
    static std::shared_ptr<EquipStaticData> Kind(int id, EquipPartType part, int battleWeaponId = 0, bool isS = false) {
        // The list and the dictionary share this one row, so a change through the returned pointer
        // shows in both. Using an id twice would append to the list but replace the dictionary
        // entry.
        auto row = std::make_shared<EquipStaticData>();
        row->Id = id;
        row->Type = part;
        row->BattleWeaponId = battleWeaponId;
        row->IsS = isS;
        EquipSystem::EquipInfos.push_back(row);
        EquipSystem::EquipInfoDic[id] = row;
        return row;
    }
    // The equipId is not checked against the tables, so a case can make a piece whose kind has no
    // row.
    static EquipDynamicData Piece(int id, int equipId, int quality = 0, int level = 1) {
        EquipDynamicData piece;
        piece.Id = id;
        piece.EquipId = equipId;
        piece.Quality = quality;
        piece.Level = level;
        return piece;
    }
    // The player's block: these pieces, these slots (slot -> unique id).
    static UserEquipData& Own(const std::vector<EquipDynamicData>& pieces, std::map<int, int> slots = {}) {
        // Builds a new block and replaces the player's old one, so materials set on an earlier
        // block are gone. Of two pieces with the same Id the last one stays.
        UserEquipData block;
        // The dictionary is optional and has to be created before it is dereferenced, even when
        // there are no pieces.
        block.AllEquipDic.emplace();
        for (const auto& piece : pieces) (*block.AllEquipDic)[piece.Id] = piece;
        block.EquippedDic = std::move(slots);
        UserData::userEquipData = std::move(block);
        return *UserData::userEquipData;
    }
    // A piece of the first quality, plus count items of costQuality, becomes one of the target
    // quality. The count leaves out the piece being merged. A second rule for the same quality
    // replaces the first.
    static void Rule(EquipQuality quality, EquipMergeCostItemType type, EquipQuality costQuality, int count,
                     EquipQuality target) {
        EquipSystem::EquipQualityMergeInfoDic[quality] = EquipQualityMergeInfo{target, type, costQuality, count};
    }
    static std::shared_ptr<MergeMaterialInfo> Material(int id, EquipQuality quality, EquipPartType part) {
        auto row = std::make_shared<MergeMaterialInfo>();
        row->Id = id;
        row->Quality = quality;
        row->EquipPartType = part;
        EquipSystem::EquipMergeMaterialInfos.push_back(row);
        EquipSystem::EquipMergeMaterialDic[id] = row;
        // This index holds one row for each pair of quality and part, so a later material with the
        // same pair takes the place of the earlier one here but is still appended to the list.
        EquipSystem::EquipMergeMaterialDicByQuality[quality][part] = row;
        return row;
    }

    // Members are destroyed in reverse order, so the runtime outlives the log capture and the
    // fixture's hold on the server.
    engine::Runtime runtime;
    engine::LogCapture logs;
    std::shared_ptr<sdk::nakama::InProcessClient> server;
};
