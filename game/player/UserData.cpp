#include "game/player/UserData.h"

#include "game/core/StaticsRegistry.h"

#include <memory>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "game/data/StaticDatas.h"

SC_STATIC(UserData, UpdateDataVersion);
SC_STATIC(UserData, ReliveCoin, 0);
SC_STATIC(UserData, Diamond, 0);
SC_STATIC(UserData, IsHideDamage, false);
SC_STATIC(UserData, IsBugSeniorMonthCard, false);
SC_STATIC(UserData, BattleUserLevel, 1);
SC_STATIC(UserData, SaveCount, 0);
SC_STATIC(UserData, OnPurchaseSuccess);
SC_STATIC(UserData, OnPurchaseCancel);
SC_STATIC(UserData, TimeoutSeconds, 15.0f);
SC_STATIC(UserData, PurchaseServer);
SC_STATIC(UserData, pendingPurchases);

bool UserData::IsPurchasePending(const std::string& productName) {
    auto found = pendingPurchases.find(productName);
    if (found == pendingPurchases.end()) return false;
    if (engine::Time::realtimeSinceStartup() - found->second < TimeoutSeconds) return true;
    pendingPurchases.erase(found);
    return false;
}

void UserData::DoPurchase(const std::string& productName, const std::string& payload, const std::string& source,
                          PurchaseReply reply) {
    if (IsPurchasePending(productName)) {
        engine::Debug::Log("Purchase Request: " + productName + " is requesting");
        if (reply) reply(false, {});
        return;
    }
    if (!PurchaseServer) {
        engine::Debug::LogWarning("Error DoPurchase: no game server to ask for " + productName);
        if (reply) reply(false, {});
        return;
    }
    const float sentAt = engine::Time::realtimeSinceStartup();
    pendingPurchases[productName] = sentAt;
    // The server answers once; a second answer to the same request is dropped.
    auto answered = std::make_shared<bool>(false);
    PurchaseServer(productName, payload, source,
                   [productName, sentAt, answered, reply = std::move(reply)](bool success, const std::string& text) {
                       if (*answered) return;
                       *answered = true;
                       auto found = pendingPurchases.find(productName);
                       if (found != pendingPurchases.end() && found->second == sentAt) pendingPurchases.erase(found);
                       if (reply) reply(success, text);
                   });
}

int UserData::GetPlayerUpdateExp(int level) {
    return StaticDatas::PlayerLevelUpBaseExp + StaticDatas::PlayerLevelUpGrowExp * (level - 1);
}
