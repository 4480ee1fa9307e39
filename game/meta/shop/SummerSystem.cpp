/*
 * Loads the three summer tables into static row lists and lookups, and reads the player's summer
 * state from UserData. A list and its lookups share the same row objects, so each loader refills
 * them together. The state accessors hand out copies and keep nothing between calls, so a replaced
 * activity block shows at the next call. LevelStage turns the current stage and the skip setting
 * into an event.
 */
#include "game/meta/shop/SummerSystem.h"

#include <exception>

#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/progress/ProgressTableReader.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

SC_STATIC(SummerSystem, exchangeDatas);
SC_STATIC(SummerSystem, exchangeDic);
SC_STATIC(SummerSystem, MissionStaticDatas);
SC_STATIC(SummerSystem, MissionStaticDataDic);
SC_STATIC(SummerSystem, ShopStaticDatas);
SC_STATIC(SummerSystem, ShopInfoDic);
SC_STATIC(SummerSystem, ShopIndexDic);
SC_STATIC(SummerSystem, ShopDailyCountList);
SC_STATIC(SummerSystem, ActivityShopInfoDic);
SC_STATIC(SummerSystem, IsSkipAni, true);

namespace {
// Null when the activity block or its summer part is absent. The pointer leads into the block
// itself, so use it at once and do not keep it across an update.
const UserSummerData* Summer() {
    const auto& activity = UserData::userActivityData;
    return activity && activity->SummerSurfData ? &*activity->SummerSurfData : nullptr;
}

// An absent container becomes an empty one, so callers cannot tell the two apart.
template <class T>
T Or(const std::optional<T>& value) {
    return value.value_or(T{});
}
}  // namespace

void SummerSystem::LoadStaticDatas() {
    LoadExchangeData();
    LoadMissionData();
    LoadShopData();
}

void SummerSystem::LoadExchangeData() {
    exchangeDatas = progress_tables::ReadRows<ExchangeInfo>("Datas/SummerMatch/SummerExchange2", "SummerSystem");
    exchangeDic.clear();
    // When an Id repeats, the later row wins here, while exchangeDatas keeps both.
    for (const auto& row : exchangeDatas) exchangeDic[row->Id] = row;
}

void SummerSystem::LoadMissionData() {
    MissionStaticDatas = progress_tables::ReadRows<SurvivalQuestsStaticData>("Datas/SummerMatch/SummerQuests2", "SummerSystem");
    MissionStaticDataDic.clear();
    for (const auto& row : MissionStaticDatas) MissionStaticDataDic[row->Id] = row;
    // The player record turns the server's summer missions into quests against this table.
    UserData::SummerMissionStaticDataDic = [] { return &MissionStaticDataDic; };
}

void SummerSystem::LoadShopData() {
    ShopStaticDatas = progress_tables::ReadRows<ActivityShopInfo>("Datas/SummerMatch/SummerShop2", "SummerSystem");
    // The old keys are raw pointers to offers that the assignment above may have freed, so they
    // must go before the new ones come in. ShopStaticDatas keeps the new keys alive.
    ShopInfoDic.clear();
    ShopIndexDic.clear();
    ShopDailyCountList.clear();
    ActivityShopInfoDic.clear();
    for (const auto& offer : ShopStaticDatas) {
        ShopInfoDic[offer.get()] = offer->Id;
        // An offer without a PlayId is still found through ShopInfoDic. If two offers share a
        // PlayId, the later one replaces the earlier in both maps.
        if (!offer->PlayId.empty()) {
            ShopIndexDic[offer->PlayId] = offer;
            ActivityShopInfoDic[offer->PlayId] = offer->Reward;
        }
        // Tested apart from PlayId, so offers without a product are listed too.
        if (offer->IsDailyBuyFresh) ShopDailyCountList.push_back(offer->Id);
    }
}

void SummerSystem::LoadUserData() { IsSkipAni = UserPrefsX::GetInt(Texts::PPKey_IsSummerSkipAni, 1) != 0; }

int SummerSystem::SummerStage() { return Summer() ? Summer()->SummerStage : 0; }
std::map<int, int> SummerSystem::ShopIndexCount() { return Summer() ? Or(Summer()->ShopIndexCount) : std::map<int, int>{}; }
std::vector<int> SummerSystem::FrontGroupIDList() { return Summer() ? Or(Summer()->FrontGroupIDList) : std::vector<int>{}; }
bool SummerSystem::IsChangeStage() { return Summer() && Summer()->IsChangeStage; }
std::vector<int> SummerSystem::IndexShowList() { return Summer() ? Or(Summer()->IndexShowList) : std::vector<int>{}; }
std::map<int, int> SummerSystem::exchangeIndexCount() { return Summer() ? Or(Summer()->ExchangeIndexCount) : std::map<int, int>{}; }

std::vector<SummerMatchInfo> SummerSystem::summerMatchInfos() {
    std::vector<SummerMatchInfo> cards;
    if (!Summer() || !Summer()->SummerMatchInfos) return cards;
    for (const auto& card : *Summer()->SummerMatchInfos) {
        // Caught per card, so one unreadable card is skipped and the rest survive. The result can
        // then be shorter than the stored list, with later cards moved up.
        try {
            cards.push_back(card.Get().get<SummerMatchInfo>());
        } catch (const std::exception&) {
        }
    }
    return cards;
}

std::map<int, SummerMatchInfo> SummerSystem::summerMatchDic() {
    std::map<int, SummerMatchInfo> cards;
    if (!Summer() || !Summer()->SummerMatchDic) return cards;
    for (const auto& [id, card] : *Summer()->SummerMatchDic) {
        try {
            // The card is converted before the entry is created, so a failed conversion leaves no
            // blank card under its id.
            cards[id] = card.Get().get<SummerMatchInfo>();
        } catch (const std::exception&) {
        }
    }
    return cards;
}

void SummerSystem::LevelStage() {
    // Skipping comes before the stage check, so the event goes out even at stage 0, which is also
    // what SummerStage gives without summer data.
    if (IsSkipAni) {
        EventDispatcher::TriggerEvent(Texts::EventFreshTouchItem);
        return;
    }
    const int stage = SummerStage();
    if (stage == 1 || stage == 2) EventDispatcher::TriggerEvent(Texts::EventSummerAniCreat);
    else if (stage == 3) EventDispatcher::TriggerEvent(Texts::EventFreshTouchItem);
}
