#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

#include "engine/base/Debug.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Saturating.h"
#include "game/core/GameEventManager.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

SC_STATIC(UserData, Connection);
SC_STATIC(UserData, isRpcRequest, false);
SC_STATIC(UserData, diamondCostDic);
SC_STATIC(UserData, userCurrencies);
SC_STATIC(UserData, userMapData);
SC_STATIC(UserData, userActivityData);
SC_STATIC(UserData, OnActivityDataReplaced);
SC_STATIC(UserData, LevelAliveTimeDic);
SC_STATIC(UserData, UserName);
SC_STATIC(UserData, HeadIconId, 0);
SC_STATIC(UserData, SelectedSoulId, 0);
SC_STATIC(UserData, MainEquipId, -1);
SC_STATIC(UserData, GoldPigStage, 0);
SC_STATIC(UserData, GoldPigProgress, 0);

namespace {

using sdk::nakama::ApiResponseError;
using sdk::nakama::RpcAnswer;

void Call(const std::string& id, const std::optional<std::string>& payload, sdk::nakama::IClient::RpcCallback done) {
    if (!UserData::Connection.Client) {
        RpcAnswer answer;
        answer.Error = ApiResponseError{0, 14, "no game-server connection"};
        done(answer);
        return;
    }
    UserData::Connection.Client->RpcAsync(UserData::Connection.Session, id, payload, std::move(done));
}

// The reply's record; a missing or unreadable reply throws.
GameRpcResponse ReadResponse(const std::string& text) {
    if (text.empty()) throw std::runtime_error("RPC response is null");
    return json_record::ReadRecord<GameRpcResponse>(json_record::ParseJson(text, "GameRpcResponse"), "GameRpcResponse");
}

// The outcome of one call: the merged reply, or why there is none.
struct Outcome {
    std::optional<GameRpcResponse> response;
    bool apiError = false;
    std::string error;
};

Outcome Receive(const RpcAnswer& answer) {
    Outcome outcome;
    if (answer.Error) {
        outcome.apiError = true;
        outcome.error = answer.Error->Message;
        return outcome;
    }
    try {
        outcome.response = ReadResponse(answer.Payload);
        UserData::UpdateFromResponse(*outcome.response);
    } catch (const std::exception& e) {
        outcome.response.reset();
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace

void UserData::BigMapDefeat() {
    const GameWorld* world = GameWorld::Instance();
    if (!world || !world->BigMapInfo) return;
    const int seconds = SaturatingCast<int>(std::floor(world->BattleDuration));
    int& best = LevelAliveTimeDic[world->BigMapInfo->Id];
    best = std::max(best, seconds);
    SaveUserData();
}

void UserData::LimitTimeGiftShow() { EventDispatcher::TriggerEvent(Texts::EventCloseLevelUpUI); }

void UserData::PayDiamond(int count, const std::string& reason, bool refresh) {
    if (refresh) GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
    // Held at the integer's end: a sum of spends never wraps into a negative total.
    if (count < 0) {
        int& total = diamondCostDic[reason];
        const long long sum = static_cast<long long>(total) - count;
        total = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
    }
}

void UserData::PayCoin(int, const std::string&, bool refresh) {
    if (refresh) GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
}

void UserData::UpdateFromResponse(const GameRpcResponse& response) {
    if (response.Currencies) userCurrencies = response.Currencies;
    if (response.Stats) userStatsData = response.Stats;
    if (response.ShopData) userShopData = response.ShopData;
    if (response.Equips) userEquipData = response.Equips;
    if (response.Maps) {
        userMapData = response.Maps;
        LevelAliveTimeDic = userMapData->LevelAliveTimeDic.value_or(std::map<int, int>{});
    }
    if (response.Friends) userFriendsData = response.Friends;
    if (response.Quests) {
        userQuestsData = response.Quests;
        OnQuestsInstalled();
    }
    if (response.Activity) {
        userActivityData = response.Activity;
        OnActivityInstalled();
    }
    RefreshHeldCounts(response.Currencies.has_value(), response.ShopData.has_value(), response.Maps.has_value(),
                      response.Activity.has_value(), response.Equips.has_value());
    if (response.Activity && OnActivityDataReplaced) OnActivityDataReplaced();
}

void UserData::ShowRetryOrAbandonDialog(std::function<void()> retryAction, std::function<void()> abandonAction) {
    auto model = std::make_shared<MessageBoxUIModel>();
    model->Type = MessageBoxType::Content;
    model->Title = Texts::String_Tips();
    model->Content = Texts::String_MapFinishedNetworkError();
    model->TextOK = Texts::String_Retry();
    model->TextCancel = Texts::String_Abandon();
    // One choice per dialog: a dialog that reports both buttons must not both resend and abandon.
    auto chosen = std::make_shared<bool>(false);
    model->OKCallback = [chosen, retryAction = std::move(retryAction)] {
        if (std::exchange(*chosen, true)) return;
        if (retryAction) retryAction();
    };
    model->CloseCallback = [chosen, abandonAction = std::move(abandonAction)] {
        if (std::exchange(*chosen, true)) return;
        if (abandonAction) abandonAction();
    };
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}

void UserData::DoMapReward(int mapIndex, MapPassInfo mapPassInfo, MapRewardReply onFinished) {
    auto report = std::make_shared<const MapPassInfo>(std::move(mapPassInfo));
    isRpcRequest = true;
    Call("map_finished", UserPrefsX::ToJson(*report), [mapIndex, report, onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        isRpcRequest = false;
        if (outcome.response) {
            const GameRpcResponse& response = *outcome.response;
            if (response.IsSuccess && report->Result && report->Category == MapCategory::Main) {
                SelectedBigMapIndex = userMapData ? userMapData->OpenBigMapIndex : OpenBigMapIndex;
            }
            if (onFinished) onFinished(response.IsSuccess, response.Payload);
            return;
        }
        engine::Debug::LogError((outcome.apiError ? "API Error: " : "Unexpected Error: ") + outcome.error);
        ShowRetryOrAbandonDialog([mapIndex, report, onFinished] { DoMapReward(mapIndex, *report, onFinished); },
                                 [onFinished] {
                                     if (onFinished) onFinished(false, std::nullopt);
                                 });
    });
}

void UserData::DoMapBreakOff(MapPassInfo mapPassInfo, SuccessReply onFinished) {
    isRpcRequest = true;
    Call("map_break_off", UserPrefsX::ToJson(mapPassInfo), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        isRpcRequest = false;
        // Any failure answers false: the pause screen returns to the main screen on every answer.
        if (!outcome.response) engine::Debug::LogWarning("Error DoMapBreakOff: " + outcome.error);
        if (onFinished) onFinished(outcome.response && outcome.response->IsSuccess);
    });
}

void UserData::DoMapExtraReward(int /*mapIndex*/, MapPassInfo mapPassInfo, MapExtraRewardReply onFinished) {
    isRpcRequest = true;
    Call("map_extra_reward", UserPrefsX::ToJson(mapPassInfo), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        isRpcRequest = false;
        std::optional<std::vector<RewardInfo>> rewards;
        if (outcome.response && !outcome.response->Payload.empty()) {
            try {
                rewards = json_record::ReadTable<RewardInfo>(
                    json_record::ParseJson(outcome.response->Payload, "map_extra_reward"), "map_extra_reward");
            } catch (const std::exception& e) {
                outcome.error = e.what();
                outcome.response.reset();
            }
        }
        if (!outcome.response) {
            engine::Debug::LogError("Error DoMapExtraReward: " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        if (onFinished) onFinished(outcome.response->IsSuccess, rewards);
    });
}

void UserData::DoBlessingBuff(const std::string& handlerName, const std::optional<std::string>& payload,
                              HandlerReply onFinished) {
    json_record::InsertionMap<std::string, std::optional<std::string>> request;
    request["handlerName"] = handlerName;
    request["payload"] = payload;
    isRpcRequest = true;
    Call("blessing_buff", UserPrefsX::ToJson(request), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        isRpcRequest = false;
        if (!outcome.response) {
            engine::Debug::LogWarning("Error DoBlessingBuff: " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
        if (onFinished) onFinished(outcome.response->IsSuccess, outcome.response->Payload);
    });
}
