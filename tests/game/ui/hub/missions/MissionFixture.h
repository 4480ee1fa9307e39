#pragma once
// The UI root placed against a held server that keeps each payload, with what the mission and
// sign-in screens raise (flights, reward screens, the busy indicator, info boxes) recorded, and small
// makers of quests and replies.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"
#include "game/core/EasyDiamondParameter.h"
#include "game/core/EventDispatcher.h"
#include "game/data/RewardInfo.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace missiontest {

class MissionTest : public menutest::MenuTest {
protected:
    MissionTest() {
        EventDispatcher::AddEventListener(Texts::EventSpawnUIDiamonds,
                                          EventHandler<EasyDiamondParameter>(this, [this](EasyDiamondParameter f) { flights.push_back(f); }));
        EventDispatcher::AddEventListener(Texts::EventShowLoading, EventHandler<bool>(this, [this](bool on) { loading.push_back(on); }));
        EventDispatcher::AddEventListener(
            Texts::EventOnShowSmallInfoBox,
            EventHandler<std::string, std::string, engine::Vector3>(this, [this](std::string title, std::string, engine::Vector3) {
                infoBoxes.push_back(title);
            }));
        PlaceLoader();
        server = std::make_shared<menutest::PayloadServer>();
        held = server;
        UserData::Connection.Init(held, sdk::nakama::Session{"token", "", "user", "name", {}});
        UserData::userActivityData.emplace();
        UserData::userShopData.emplace();
        Place();
        // The reward screen opens on the root's event; the test only counts what it was asked to show.
        EventDispatcher::AddEventListener(Texts::EventShowRewardUI, EventHandler<std::vector<RewardInfo>>(this, [this](std::vector<RewardInfo> r) {
                                              shownRewards.push_back(r);
                                          }));
    }
    ~MissionTest() override { EventDispatcher::RemoveAllEventListeners(this); }

    // A quest of that kind and state with one condition of `count` and the given reward counts.
    static std::shared_ptr<SurvivalQuestsDynamicInfo> Quest(int id, AcceptType type, QuestsState state, int progress = 0,
                                                           int count = 1, std::vector<int> rewards = {10}, int days = 0,
                                                           int openOther = 0) {
        auto data = std::make_shared<SurvivalQuestsStaticData>();
        data->Id = id;
        data->Desc = "quest " + std::to_string(id);
        data->AcceptType = type;
        data->Days = days;
        data->OpenOtherIds = openOther;
        QuestConditionInfo condition;
        condition.Count = count;
        data->Conditions.push_back(condition);
        for (int reward : rewards) {
            SurvivalQuestRewardInfo info;
            info.Count = reward;
            data->Rewards.push_back(info);
        }
        auto entry = std::make_shared<SurvivalQuestsDynamicInfo>();
        entry->Id = id;
        entry->AcceptType = type;
        entry->QuestsState = state;
        entry->Progress = progress;
        entry->StaticData = data;
        return entry;
    }
    // A server reply: success and a payload of rewards (as JSON text), with any other fields.
    static std::string Reply(bool ok, const std::string& rewards = "[]", const nlohmann::json& blocks = nlohmann::json::object()) {
        nlohmann::json reply = blocks;
        reply["IsSuccess"] = ok;
        reply["Payload"] = rewards;
        return reply.dump();
    }
    static std::string Diamonds(int count) { return R"([{"Type":"Diamond","Count":)" + std::to_string(count) + "}]"; }
    // The last request's body, and its purchase payload read as JSON when it is one.
    nlohmann::json LastBody() const { return nlohmann::json::parse(server->payloads.back()); }
    // Real time passes for the delayed steps.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / 0.02f) + 2); }

    std::shared_ptr<menutest::PayloadServer> server;
    std::vector<EasyDiamondParameter> flights;
    std::vector<bool> loading;
    std::vector<std::string> infoBoxes;
    std::vector<std::vector<RewardInfo>> shownRewards;
};

}  // namespace missiontest
