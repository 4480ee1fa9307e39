#pragma once
// The unlock table and whether each feature is open now (worked out from the player's progress at
// every ask, never stored), the features that opened since they were last shown, and the preview
// rewards claimed.

#include <map>
#include <memory>
#include <vector>

#include "game/data/ModuleType.h"
#include "game/meta/FunctionOpenInfo.h"

class Condition;

class FunctionOpenSystem {
public:
    using Row = std::shared_ptr<const FunctionOpenInfo>;

    // ---- Table ----
    // "Datas/FunctionOpenInfo", once per process (a later call does nothing).
    static void LoadStaticDatas();
    // Builds the lists and maps from rows in table order (what the table load does with its rows).
    static void Load(std::vector<FunctionOpenInfo> rows);
    static std::vector<Row> FunctionOpenInfos;
    // By the module it opens (rows opening None left out; a later row replaces an earlier one).
    static std::map<ModuleType, Row> FunctionOpenInfoDic;
    static std::map<int, Row> FunctionOpenInfoDicById;
    // The rows the feature preview lists and the rows whose opening is animated, in table order.
    static std::vector<Row> FunctionOpenPreviewInfos;
    static std::vector<Row> FunctionOpenAnimInfos;

    // ---- Openness ----
    // True when any of the row's conditions holds (first to last, stopping at one); a row without
    // conditions never opens. A row asked about while its own conditions are being tested counts as
    // closed (a table fault, logged once).
    static bool CheckModuleOpen(const FunctionOpenInfo& info);
    // The module's row tested so; a module without a row is closed.
    static bool CheckModuleOpen(ModuleType module);
    // Whether a condition on the player's state holds now: a module's opening, or a player value
    // (left) compared with the condition's CompareId.
    static bool IsConditionSatisfied(const Condition& condition);

    // ---- Openings to animate ----
    // Row ids whose opening counts as shown; memory only.
    static std::vector<int> HasOpenedAnimModuleIds;
    // At login: every row open now counts as shown, so nothing already open animates.
    static void LoadConditionCompletedIds();
    // The animated rows open now and not yet shown, in table order (the same reused list each call).
    static const std::vector<int>& GetNewFunctionUnlockedIds();
    // The unlock pop-up marks what it shows.
    static void AddHasShownFunctionOpenIds(const std::vector<int>& ids);

    // ---- Preview rewards ----
    // The activity block's claimed list; a fresh empty list (each call) without it.
    static std::vector<int>& GotFunctionOpenRewardIds();
    static void AddGotFunctionOpenRewardId(int id);

    // Nothing of this system is kept in the local store.
    static void LoadUserDatas() {}
    static void SaveUserDatas() {}

    // Working state: the reused answer of GetNewFunctionUnlockedIds, the rows whose conditions are being
    // tested, the looping rows already logged, the stand-in claimed list.
    static std::vector<int> newUnlockedFunctionToAnim;
    static std::vector<const FunctionOpenInfo*> evaluating;
    static std::vector<int> reportedLoops;
    static std::vector<int> noRewardIds;
    static bool isLoaded;
};
