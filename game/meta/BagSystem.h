#pragma once
// The items the bag knows (the prop table), the contents of the choice and random chests, and the
// marks of what is new to the player (kept in the local store) that light the bag's badge.

#include <map>
#include <vector>

#include "game/data/RewardInfo.h"
#include "game/meta/PropItemInfo.h"

class BagSystem {
public:
    // ---- Tables ----
    // "Datas/Rewards/PropItemInfos" and "Datas/Rewards/ChoiceAndRandomChestDatas", read again at each
    // load of the game data.
    static void LoadStaticDatas();
    // The prop rows in table order, and by reward type (a later row wins).
    static std::vector<PropItemInfo> PropInfos;
    static std::map<RewardType, PropItemInfo> PropInfoDic;
    // The chest definitions (Icon: the chest's picture, Name: its name, GiftBagReward: what it may
    // hold), in table order and by Id (a later row wins); looked up by a reward's ItemId.
    static std::vector<RewardInfo> ChoiceAndRandomChestDatas;
    static std::map<int, RewardInfo> ChoiceAndRandomChestDataDic;

    // ---- New marks ----
    // The owned chests not yet seen ("NCCs") and whether a hero-reset item arrived unseen ("HNRR").
    static std::vector<int> NewChoiceChests;
    static bool HasNewResetRole;
    static void LoadUserData();
    static void SaveUserData();
    // Each refreshes the badges. The counts are not used.
    // A granted chest: marked new once, saved.
    static void AddChoiceChest(int chestId, int count);
    // Its cell tapped while badged: unmarked, saved.
    static void RemoveNewChoiceChest(int chestId);
    // The bag closed: every chest unmarked, saved.
    static void ClearNewChoiceChests();
    // A chest's choice used: EventOnUseConsumableItem with the id; its new mark stays.
    static void RemoveChoiceChest(int chestId, int count);
    // A reset item granted, or seen; in memory until the next save.
    static void AddResetRole();
    static void ClearNewResetRole();
    // A hero reset used: EventOnUseResetRole with the id.
    static void RemoveResetRole(int rewardId);

    // ---- Owned, from the equipment block ----
    // Chest id to owned count; none without the block.
    static const std::map<int, int>* OwnedChoiceChests();
    // 0 without the block.
    static int OwnedResetRole();
};
