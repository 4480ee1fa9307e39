/*
 * Installs the sections of a server reply into the shared UserData statics, sends the
 * get_user_datas call, and builds the dialog that offers retry or abandon. UpdateFromResponse
 * replaces just the sections a reply carries and stores each one before calling the hook that
 * announces it, so a hook reads the new data. GetUserDatas goes through request_frame and reports
 * its end by one callback, whatever the outcome. BigMapDefeat feeds the battle's duration into
 * LevelAliveTimeDic, which a later Maps section replaces.
 */
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

#include "engine/base/Debug.h"
#include "game/meta/EnergySystem.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Saturating.h"
#include "game/core/GameEventManager.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Texts.h"
#include "game/meta/TroopSystem.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

SC_STATIC(UserData, Connection);
SC_STATIC(UserData, isRpcRequest, false);
SC_STATIC(UserData, userCurrencies);
SC_STATIC(UserData, userMapData);
SC_STATIC(UserData, userActivityData);
SC_STATIC(UserData, OnActivityDataReplaced);
SC_STATIC(UserData, OnStatsDataReplaced);
SC_STATIC(UserData, OnEquipDataReplaced);
SC_STATIC(UserData, rpcRequestsInFlight, 0);
SC_STATIC(UserData, rpcRequestCount);
SC_STATIC(UserData, LevelAliveTimeDic);
SC_STATIC(UserData, UserName);
SC_STATIC(UserData, HeadIconId, 0);
SC_STATIC(UserData, SelectedSoulId, 0);
SC_STATIC(UserData, MainEquipId, -1);
SC_STATIC(UserData, GoldPigStage, 0);
SC_STATIC(UserData, GoldPigProgress, 0);


// Does nothing outside a big-map battle: without a world or its BigMapInfo there is no id to file
// the time under.
void UserData::BigMapDefeat() {
    const GameWorld* world = GameWorld::Instance();
    if (!world || !world->BigMapInfo) return;
    // Whole seconds, rounded down: 83.9 counts as 83.
    const int seconds = SaturatingCast<int>(std::floor(world->BattleDuration));
    // A map id seen for the first time starts at 0 through operator[], so its first time becomes
    // the record unless it is below one second.
    int& best = LevelAliveTimeDic[world->BigMapInfo->Id];
    best = std::max(best, seconds);
    SaveUserData();
}

void UserData::UpdateFromResponse(const GameRpcResponse& response) {
    GameWorld* world = GameWorld::Instance();
    if (response.Currencies) userCurrencies = response.Currencies;
    if (response.Stats) {
        // Stored before EnergySystem reloads, and the hook comes last, so listeners see both the
        // new stats and the restarted energy.
        userStatsData = response.Stats;
        // The energy countdown restarts from the server's value.
        EnergySystem::LoadUserData();
        if (OnStatsDataReplaced) OnStatsDataReplaced();
    }
    if (response.Equips) {
        userEquipData = response.Equips;
        if (OnEquipDataReplaced) OnEquipDataReplaced();
        // The aura data belongs to a running battle, so it is rebuilt from the new equipment just
        // when a world exists.
        if (world) TroopSystem::InitAuraInfluenceData(world->AuraProperty, TroopSystem::SelectedTroopId);
    }
    if (response.Maps) {
        userMapData = response.Maps;
        // The reply's times replace the local ones whole, without merging; a Maps section that
        // carries none leaves the dictionary empty.
        LevelAliveTimeDic = userMapData->LevelAliveTimeDic.value_or(std::map<int, int>{});
    }
    if (response.Quests) {
        userQuestsData = response.Quests;
        OnQuestsInstalled();
    }
    if (response.Activity) {
        userActivityData = response.Activity;
        OnActivityInstalled();
        if (OnActivityDataReplaced) OnActivityDataReplaced();
    }
    if (response.ShopData) {
        userShopData = response.ShopData;
        // The battle pass reads the shop's purchases: a new shop must not leave it on the old one.
        if (userActivityData) OnActivityInstalled();
    }
    if (response.Friends) userFriendsData = response.Friends;
    // Runs after the sections above are stored; the flags tell it which of them this reply
    // brought.
    RefreshHeldCounts(response.Currencies.has_value(), response.ShopData.has_value(), response.Maps.has_value(),
                      response.Activity.has_value(), response.Equips.has_value());
}

void UserData::GetUserDatas(bool updateCurrencies, std::function<void()> onFinished) {
    request_frame::Begin();
    request_frame::Call("get_user_datas", std::nullopt,
                        [updateCurrencies, onFinished = std::move(onFinished)](const sdk::nakama::RpcAnswer& answer) {
                            const request_frame::Outcome outcome = request_frame::Receive(answer);
                            // Closes the frame opened by Begin before the outcome is handled, so
                            // onFinished may start another request without nesting inside this
                            // one.
                            request_frame::End();
                            if (outcome.response) {
                                if (updateCurrencies && MenuContext::IsPresent())
                                    GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
                            } else if (outcome.apiError) {
                                engine::Debug::LogWarning("Error clearing cards: " + outcome.error);
                            } else {
                                engine::Debug::LogError("Error GetUserDatas: " + outcome.error);
                            }
                            // Reached after success, an API error and any other error alike, so a
                            // caller waiting on it is not left hanging.
                            if (onFinished) onFinished();
                        });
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
    // Both callbacks hold the same flag through the shared pointer; a plain captured bool would
    // give each its own copy.
    model->OKCallback = [chosen, retryAction = std::move(retryAction)] {
        // exchange sets the flag and returns its old value: the first press gets false and goes
        // on, a later one gets true and stops.
        if (std::exchange(*chosen, true)) return;
        if (retryAction) retryAction();
    };
    model->CloseCallback = [chosen, abandonAction = std::move(abandonAction)] {
        if (std::exchange(*chosen, true)) return;
        if (abandonAction) abandonAction();
    };
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}
