#pragma once
// The blessings: timed bonuses the player takes outside battles, kept by the server as expiry times in
// the activity record. Answers which are in force, asks the server for one, and rebuilds the battle's
// blessing record when a grant arrives or a blessing runs out outside a battle. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/battle/flow/BlessingBuffData.h"

class BlessingBuffSystem {
public:
    using Data = std::shared_ptr<const BlessingBuffData>;

    // The table in file order, by id, and the number of its records that are not special.
    static std::vector<Data> BlessingBuffDatas;
    static std::unordered_map<int, Data> BlessingBuffDataDic;
    static int NormalBlessingBuffCount;

    // Reads "Datas/Actors/BlessingBuffDatas" (a missing table leaves none), and has every reply that
    // replaces the activity record rebuild the battle's blessing record.
    static void LoadStaticDatas();
    // Replaces the table with these records (what the loader does with the file's).
    static void SetStaticDatas(std::vector<BlessingBuffData> records);

    // The expiry watch, once a frame.
    static void OnUpdate();

    // False and 0 without an expiry map or without an entry for the id.
    static bool GetBlessingBuffExpirationTime(int id, std::int64_t& timestamp);
    static bool IsNormalBlessingBuffActive(int id);
    static int GetNormalBlessingBuffActiveCount();
    static bool IsSpecialActive();
    // Every blessing in force; the list is reused by the next call.
    static const std::vector<Data>& GetAllActiveBlessingBuffDatas();

    // Asks the server for the blessing ("blessing_buff", handler "OnGetBlessingBuff", payload {"id":N});
    // with a month card nothing happens. The callback runs once the reply is merged, whether the request
    // succeeded or not.
    static void OnGetBlessingBuff(int id, std::function<void()> callback);

    // Rebuilds the running battle's blessing record (nothing without a battle scene): after a grant, an
    // expiry, or a reply that replaced the activity record.
    static void RefreshBattleBlessing();

    // "Now" for the expiry times: the server-synced clock, in milliseconds since 1970-01-01 UTC.
    static std::int64_t Now();

    // ---- State, public for the statics registry; only this system touches it ----
    // The ids of the table map in the order first met.
    static std::vector<int> dicOrder;
    static std::vector<Data> cachedActivedAllBuffs;
    static std::vector<int> cachedExpirationIds;
};
