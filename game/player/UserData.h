#pragma once
// The player's whole state. So far the name of the downloaded update set in use; the player's record
// blocks come with the login.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/AudioSwitches.h"
#include "game/player/GuideInfo.h"

class UserData {
public:
    // The version folder of the downloaded update set; empty until the login sets it.
    static std::string UpdateDataVersion;
    // The player's music and sound-effect switches; both on until the settings say otherwise.
    static inline bool& EnableSound = AudioSwitches::EnableSound;
    static inline bool& EnableVoice = AudioSwitches::EnableVoice;
    // The player's double-speed switch, and whether a month card or a speed-up ticket is active to
    // honour it (kept by the progression systems).
    static inline bool UsingQuicklyBattle = false;
    static inline bool HasSpeedUpRight = false;
    // Main maps passed, and the one selected for play.
    static inline int PassedBigMapIndex = 0;
    static inline int SelectedBigMapIndex = 0;
    // The furthest main map opened; enemy growth over waves starts from a level of it.
    static inline int OpenBigMapIndex = 0;
    // Whether the hero aims by itself on hopeless maps.
    static inline bool IsAUTOAimInHopeless = true;
    // The mount the hero takes into battles; 0 for none.
    static inline int SelectedMountId = 0;

    // ---- Held counts and switches the battle screens read ----
    // Relive coins and diamonds held; they change only through the record blocks of server replies.
    static int ReliveCoin;
    static int Diamond;
    // Damage numbers are off; saved with the player record.
    static bool IsHideDamage;
    // The senior month card flag of the player's shop record.
    static bool IsBugSeniorMonthCard;
    // Experience the hero needs at `level` to reach the next one.
    static int GetPlayerUpdateExp(int level);
    // The player's level as the battle analytics report it.
    static int BattleUserLevel;
    // Writes the player record to the local store: so far the tutorial progress; the rest is counted
    // until the store's blocks come with the login.
    static void SaveUserData();
    static int SaveCount;
    // Only refreshes the menu's red dots, which come with the hub.
    static void PayReliveCoin(int /*count*/, const std::string& /*reason*/) {}

    // ---- Purchases ----
    // Called by the purchase flow after a purchase succeeded (product id, price) or was cancelled.
    static std::function<void(const std::string&, float)> OnPurchaseSuccess;
    static std::function<void(const std::string&)> OnPurchaseCancel;
    using PurchaseReply = std::function<void(bool success, const std::string& payload)>;
    // Seconds a request for one product blocks a second one while it waits for its reply.
    static float TimeoutSeconds;
    // Asks the server to buy `productName`; the reply (success and its payload text, a JSON list of
    // rewards) comes back through `reply`, exactly once. A second request for a product still waiting
    // is refused at once (false, no text).
    static void DoPurchase(const std::string& productName, const std::string& payload, const std::string& source,
                           PurchaseReply reply);
    // The server's answer to a purchase, until the game-server connection answers it: scripted by
    // tests and the headless client. Without one every purchase fails, logged.
    static std::function<void(const std::string& productName, const std::string& payload,
                              const std::string& source, PurchaseReply reply)>
        PurchaseServer;
    static bool IsPurchasePending(const std::string& productName);
    // Product name -> real time the request went out; only the purchase request touches it.
    static std::map<std::string, float> pendingPurchases;

    // The tutorial progress, one entry per step in the order the steps were first known (the order
    // the guide walks them).
    static std::vector<GuideInfo> GuideInfoDic;
    static GuideInfo* FindGuideInfo(int id);
    // Reads the progress saved under "PPKey_GuideInfoDic" and fits it to the current steps: new steps
    // join, removed ones go, and every unfinished step restarts from its predecessor's state. An
    // unreadable save is logged and starts afresh.
    static void LoadGuideInfoDic();
};
