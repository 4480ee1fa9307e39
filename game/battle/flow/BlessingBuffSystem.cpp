/*
 * Works out which blessings are in force by comparing the expiry times in the player's activity
 * record with the server clock. The table is loaded first and gives the records, their order and
 * the number of normal ones, which the special blessings are measured against. A month card
 * overrides the expiry times in the queries and stops both requests and the expiry watch. Grants,
 * replaced activity data and expiries all end in RefreshBattleBlessing, which rewrites the
 * blessing record of the running world.
 */
#include "game/battle/flow/BlessingBuffSystem.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "engine/base/Debug.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"
#include "game/data/JsonRecord.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/ServerTime.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

SC_STATIC(BlessingBuffSystem, BlessingBuffDatas);
SC_STATIC(BlessingBuffSystem, BlessingBuffDataDic);
SC_STATIC(BlessingBuffSystem, NormalBlessingBuffCount, 0);
SC_STATIC(BlessingBuffSystem, dicOrder);
SC_STATIC(BlessingBuffSystem, cachedActivedAllBuffs);
SC_STATIC(BlessingBuffSystem, cachedExpirationIds);

namespace {

constexpr const char* kTable = "Datas/Actors/BlessingBuffDatas";
constexpr const char* kHandler = "OnGetBlessingBuff";

bool MonthCard() { return ActivitySystem::IsMonthCardOrSuperMonthCard(); }

// Points into the activity record itself, so the result must not be kept across a reply that
// replaces the record. Null when the record or its expiry map is absent.
const std::map<int, std::int64_t>* ExpirationTimes() {
    const auto& activity = UserData::userActivityData;
    return activity && activity->BlessingBuffExpirationTimes ? &*activity->BlessingBuffExpirationTimes : nullptr;
}

}  // namespace

void BlessingBuffSystem::LoadStaticDatas() {
    std::vector<BlessingBuffData> records;
    try {
        if (auto table = DataFiles::ReadDataServiceRequest<std::vector<BlessingBuffData>>(kTable)) records = std::move(*table);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("BlessingBuffSystem: ") + kTable + " unreadable: " + error.what());
    }
    // Runs after a failed read too: the records are then empty, which clears whatever an earlier
    // load left.
    SetStaticDatas(std::move(records));
    UserData::OnActivityDataReplaced = RefreshBattleBlessing;
}

void BlessingBuffSystem::SetStaticDatas(std::vector<BlessingBuffData> records) {
    BlessingBuffDatas.clear();
    BlessingBuffDataDic.clear();
    dicOrder.clear();
    NormalBlessingBuffCount = 0;
    for (BlessingBuffData& record : records) {
        auto data = std::make_shared<const BlessingBuffData>(std::move(record));
        BlessingBuffDatas.push_back(data);
        // A later record of the same id takes the earlier one's place.
        if (!BlessingBuffDataDic.contains(data->Id)) dicOrder.push_back(data->Id);
        // Ids 3, 5, 3 leave three entries in BlessingBuffDatas but only 3, 5 in dicOrder, with id
        // 3 mapped to the last record.
        BlessingBuffDataDic[data->Id] = data;
        if (!data->IsSpecial) ++NormalBlessingBuffCount;
    }
    // The active list takes at most one entry per id, so this room is enough to fill it without
    // reallocating.
    cachedActivedAllBuffs.reserve(BlessingBuffDatas.size());
}

std::int64_t BlessingBuffSystem::Now() { return ServerTime::NowMilliseconds(); }

bool BlessingBuffSystem::GetBlessingBuffExpirationTime(int id, std::int64_t& timestamp) {
    timestamp = 0;
    const auto* times = ExpirationTimes();
    if (!times) return false;
    const auto found = times->find(id);
    if (found == times->end()) return false;
    timestamp = found->second;
    return true;
}

bool BlessingBuffSystem::IsNormalBlessingBuffActive(int id) {
    if (MonthCard()) return true;
    std::int64_t expiry = 0;
    // An expiry equal to the current time has already run out; OnUpdate draws the line at the same
    // place.
    return GetBlessingBuffExpirationTime(id, expiry) && expiry > Now();
}

int BlessingBuffSystem::GetNormalBlessingBuffActiveCount() {
    if (MonthCard()) return NormalBlessingBuffCount;
    const auto* times = ExpirationTimes();
    if (!times) return 0;
    // Read once, so that all entries are compared with the same instant.
    const std::int64_t now = Now();
    return static_cast<int>(std::count_if(times->begin(), times->end(), [now](const auto& e) { return e.second > now; }));
}

bool BlessingBuffSystem::IsSpecialActive() {
    // With three normal blessings, two running ones leave the special ones off and the third
    // switches them on.
    return MonthCard() || GetNormalBlessingBuffActiveCount() == NormalBlessingBuffCount;
}

const std::vector<BlessingBuffSystem::Data>& BlessingBuffSystem::GetAllActiveBlessingBuffDatas() {
    // This is the table itself rather than the cached list, so callers get the records in file
    // order, special ones included.
    if (MonthCard()) return BlessingBuffDatas;
    cachedActivedAllBuffs.clear();
    // Settled before the loop because it counts through the whole expiry map, and the answer is
    // the same for each special record.
    const bool special = IsSpecialActive();
    for (int id : dicOrder) {
        const Data& data = BlessingBuffDataDic.at(id);
        if (data->IsSpecial ? special : IsNormalBlessingBuffActive(id)) cachedActivedAllBuffs.push_back(data);
    }
    return cachedActivedAllBuffs;
}

void BlessingBuffSystem::OnGetBlessingBuff(int id, std::function<void()> callback) {
    // Returns before the loading screen is raised, and the callback is not called.
    if (MonthCard()) return;
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    json_record::InsertionMap<std::string, int> request;
    request["id"] = id;
    UserData::DoBlessingBuff(kHandler, UserPrefsX::ToJson(request),
                             [callback = std::move(callback)](bool, const std::optional<std::string>&) {
                                 // Lowers the loading screen whatever the outcome; waiting for a
                                 // success would leave it up after a failed request.
                                 EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
                                 if (callback) callback();
                                 RefreshBattleBlessing();
                             });
}

void BlessingBuffSystem::RefreshBattleBlessing() {
    if (GameWorld* world = GameWorld::Instance()) TroopSystem::InitBlessingInfluenceData(world->BlessingProperty);
}

void BlessingBuffSystem::OnUpdate() {
    const auto* times = ExpirationTimes();
    if (!times || MonthCard()) return;
    const std::int64_t now = Now();
    bool added = false;
    for (const auto& [id, expiry] : *times) {
        if (expiry > now) continue;
        // An expired entry can stay in the map, so its id is remembered; otherwise each later
        // frame would rebuild the record again.
        if (std::find(cachedExpirationIds.begin(), cachedExpirationIds.end(), id) != cachedExpirationIds.end()) continue;
        cachedExpirationIds.push_back(id);
        // Several blessings running out in the same frame share one rebuild after the loop.
        added = true;
    }
    // Inside a battle a blessing that ran out keeps its effect until the battle ends.
    if (added && MenuContext::GetState() == GameState::Ready) RefreshBattleBlessing();
}
