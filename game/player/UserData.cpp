#include "game/player/UserData.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserPrefsX.h"

SC_STATIC(UserData, UpdateDataVersion);
SC_STATIC(UserData, ReliveCoin, 0);
SC_STATIC(UserData, Diamond, 0);
SC_STATIC(UserData, IsHideDamage, false);
SC_STATIC(UserData, IsBugSeniorMonthCard, false);
SC_STATIC(UserData, BattleUserLevel, 1);
SC_STATIC(UserData, SaveCount, 0);
SC_STATIC(UserData, OnPurchaseSuccess);
SC_STATIC(UserData, OnPurchaseCancel);
SC_STATIC(UserData, TimeoutSeconds, 10.0f);
int UserData::GetPlayerUpdateExp(int level) {
    return StaticDatas::PlayerLevelUpBaseExp + StaticDatas::PlayerLevelUpGrowExp * (level - 1);
}

SC_STATIC(UserData, GuideInfoDic);

GuideInfo* UserData::FindGuideInfo(int id) {
    for (GuideInfo& info : GuideInfoDic) {
        if (info.Id == id) return &info;
    }
    return nullptr;
}

namespace {

const GuideInfo* FindGuideInfoIn(const std::vector<GuideInfo>& map, int id) {
    for (const GuideInfo& info : map) {
        if (info.Id == id) return &info;
    }
    return nullptr;
}

GuideState FreshState(const GuideStaticData& row) { return row.PreId < 1 ? GuideState::Active : GuideState::Deactive; }

const GuideStaticData* FindRow(int id) {
    for (const GuideStaticData& row : StaticDatas::GuideStaticDatas) {
        if (row.Id == id) return &row;
    }
    return nullptr;
}

// The saved map: step ids as keys, in the order they were stored.
std::vector<GuideInfo> ReadSaved() {
    std::vector<GuideInfo> saved;
    const std::string text = UserPrefsX::GetString(Texts::PPKey_GuideInfoDic);
    if (text.empty()) return saved;
    try {
        const nlohmann::ordered_json map = json_record::ParseOrderedJson(text, Texts::PPKey_GuideInfoDic);
        if (!map.is_object()) throw std::runtime_error("not a map of steps");
        for (const auto& [key, value] : map.items()) {
            GuideInfo info = json_record::ReadRecord<GuideInfo>(nlohmann::json::parse(value.dump()), key);
            if (!FindGuideInfoIn(saved, info.Id)) saved.push_back(info);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("UserData: the saved tutorial progress is unreadable, starting afresh: ") +
                                error.what());
        saved.clear();
    }
    return saved;
}

}  // namespace

void UserData::LoadGuideInfoDic() {
    std::vector<GuideInfo> map = ReadSaved();
    if (map.empty()) {
        GuideInfoDic.clear();
        for (const GuideStaticData& row : StaticDatas::GuideStaticDatas) GuideInfoDic.push_back({row.Id, FreshState(row)});
        return;
    }
    for (const GuideStaticData& row : StaticDatas::GuideStaticDatas) {
        if (!FindGuideInfoIn(map, row.Id)) map.push_back({row.Id, FreshState(row)});
    }
    std::erase_if(map, [](const GuideInfo& info) { return FindRow(info.Id) == nullptr; });
    GuideInfoDic = std::move(map);
    // In map order, so a step whose predecessor was just made Active (not Finished) stays Deactive.
    for (GuideInfo& info : GuideInfoDic) {
        if (info.GuideState == GuideState::Finished) continue;
        info.GuideState = GuideState::Deactive;
        const GuideStaticData* row = FindRow(info.Id);
        const GuideInfo* before = FindGuideInfo(row->PreId);
        if (before ? before->GuideState == GuideState::Finished : row->PreId < 1) info.GuideState = GuideState::Active;
        if (info.GuideState == GuideState::Active && row->ClosedByIdOnInit != 0) {
            const GuideInfo* closer = FindGuideInfo(row->ClosedByIdOnInit);
            if (closer && closer->GuideState == GuideState::Finished) info.GuideState = GuideState::Finished;
        }
    }
}

void UserData::LoadUserData() {
    LoadGuideInfoDic();
    LoadPurchaseLists();
}

void UserData::SaveUserData() {
    ++SaveCount;
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const GuideInfo& info : GuideInfoDic) {
        map[std::to_string(info.Id)] = nlohmann::ordered_json::parse(json_record::WriteRecord(info).dump());
    }
    UserPrefsX::SetString(Texts::PPKey_GuideInfoDic, map.dump());
    SavePurchaseLists();
}
