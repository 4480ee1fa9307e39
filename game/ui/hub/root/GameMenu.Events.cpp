/*
 * Binds the hub root's member functions to the events that open, close or report its screens. One
 * pass over the table either subscribes or unsubscribes, depending on the flag given, so the two
 * directions share the same rows. Named events go through EventDispatcher and battle events
 * through GameEventManager, each by way of a small local lambda. Other code then raises an event
 * without holding the menu: the gift chain, for instance, triggers the limited-time gift events
 * and control comes back to this object through the table. A pass with true needs a later pass
 * with false on the same object, since the rows register the raw this pointer.
 */
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/data/Texts.h"
#include "game/ui/hub/root/GameMenu.h"

// Every listener of the root in one table, so that destruction removes exactly what creation added.
void GameMenu::Listen(bool add) {
    // The handler parameter is auto because the handlers differ in signature: each row gives its
    // own member-pointer type, and the listener call sees that exact type. Both lambdas run only
    // while Listen is executing, so capturing this and add directly is enough.
    const auto visit = [this, add](const char* eventName, auto handler) {
        if (add) {
            EventDispatcher::AddEventListener(eventName, this, handler);
        } else {
            // Removal passes the same three values as the add: event name, object and handler. A
            // row changed between the two directions, for example by branching on add outside the
            // lambda, would leave a listener behind that still points at this menu.
            EventDispatcher::RemoveEventListener(eventName, this, handler);
        }
    };
    // The same switch for events identified by a GameEvents value instead of a name. It is a
    // separate lambda because these events go through a different manager; a row placed under the
    // wrong one would not reach the intended dispatcher.
    const auto visitGame = [this, add](GameEvents event, auto handler) {
        if (add) {
            GameEventManager::AddEventListener(event, this, handler);
        } else {
            GameEventManager::RemoveEventListener(event, this, handler);
        }
    };
    using RewardsOnly = void (GameMenu::*)(std::vector<RewardInfo>);
    using RewardsAndCallback = void (GameMenu::*)(std::vector<RewardInfo>, std::function<void()>);

    // Opened with no arguments, each the screen of its name.
    visit(Texts::EventOpenPatrolPopUpUI, &GameMenu::OpenPatrolPopUpUI);
    visit(Texts::EventOpenSummerMission, &GameMenu::OpenSummerMission);
    visit(Texts::EventOpenSummerExchange, &GameMenu::OpenSummerExchange);
    // While the patrol screen is shown, OnRefreshMainMenu returns early, so opening it also holds
    // back level-up screens, jumps, the guide and the gift chain. The patrol pop-up opened by the
    // first row has the same effect.
    visit(Texts::EventOpenPatrolUI, &GameMenu::OpenPatrolUI);
    visit(Texts::EventOpenSelectMapUI, &GameMenu::OpenSelectMapUI);
    visit(Texts::EventOpenServiceRewardsUI, &GameMenu::OpenServiceRewardsUI);
    visit(Texts::EventOpenSummerShopUI, &GameMenu::OpenSummerShopUI);
    visit(Texts::EventOpenSettingUI, &GameMenu::OpenSettingUI);
    visit(Texts::EventOpenMissionUI, &GameMenu::OpenMissionUI);
    visit(Texts::EventOpenChapterChestUI, &GameMenu::OpenChapterChestUI);
    visit(Texts::EventOpenNewbieSevenUI, &GameMenu::OpenNewbieSevenUI);
    visit(Texts::EventOpenLuckSpinUI, &GameMenu::OpenLuckSpinUI);
    visit(Texts::EventOpenRightRightTouchUI, &GameMenu::OpenRightRightTouchUI);
    visit(Texts::EventOpenEnergyPopUpUI, &GameMenu::OpenEnergyPopUpUI);
    visit(Texts::EventOpenGoldenPigUI, &GameMenu::OpenGoldenPigUI);
    visit(Texts::EventOpenAddFriendPopUpUI, &GameMenu::OpenAddFriendPopUpUI);
    visit(Texts::EventOpenFriendPopUpUI, &GameMenu::OpenFriendPopUpUI);
    visit(Texts::EventOpenHalloweenUI, &GameMenu::OpenHalloweenUI);
    visit(Texts::EventOpenCumulativeRecharge, &GameMenu::OpenCumulativeRecharge);
    // The suspend and relive screens are among those IsShowingBattlePopup looks at, so either one
    // being live makes that query true.
    visit(Texts::EventOpenSuspendUI, &GameMenu::OpenSuspendUI);
    visit(Texts::EventOpenReliveUI, &GameMenu::OpenReliveUI);
    visit(Texts::EventOpenMailUI, &GameMenu::OpenMailUI);
    visit(Texts::EventOpenHopelessUI, &GameMenu::OpenHopelessUI);
    visit(Texts::EventOpenExpeditionUI, &GameMenu::OpenExpeditionUI);
    visit(Texts::EventOpenExpeditionRefreshUI, &GameMenu::OpenExpeditionRefreshUI);
    visit(Texts::EventOpenExpeditionShopUI, &GameMenu::OpenExpeditionShopUI);
    visit(Texts::EventOpenFunctionPreviewUI, &GameMenu::OpenFunctionPreviewUI);
    visit(Texts::EventOpenBagPopUpUI, &GameMenu::OpenBagPopUpUI);
    visit(Texts::EventOpenSpecialPackageUI, &GameMenu::OpenSpecialPackageUI);
    visit(Texts::EventOpenWorldBossUI, &GameMenu::OpenWorldBossUI);
    visit(Texts::EventOpenMainRankingUI, &GameMenu::OpenMainRankingUI);
    visit(Texts::EventOpenPlayerInfoUI, &GameMenu::OpenPlayerInfoUI);
    visit(Texts::EventOpenRenamePopUpUI, &GameMenu::OpenRenamePopUpUI);
    visit(Texts::EventOpenAutoBattleSettingUI, &GameMenu::OpenAutoBattleSettingUI);
    visit(Texts::EventOpenBlessingBuffUI, &GameMenu::OpenBlessingBuffUI);
    visit(Texts::EventOpenRechargeGiftFirstUI, &GameMenu::OpenRechargeGiftFirstUI);
    visit(Texts::EventOpenCustomerServiceUI, &GameMenu::OpenCustomerServiceUI);
    visit(Texts::EventOpenCNewYearShopUI, &GameMenu::OpenCNewYearShopUI);
    visit(Texts::EventOpenCNewYearTaskUI, &GameMenu::OpenCNewYearTaskUI);
    visit(Texts::EventOpenCNewYearExchangeUI, &GameMenu::OpenCNewYearExchangeUI);
    visit(Texts::EventOpenCNewYearGiftMoreUI, &GameMenu::OpenCNewYearGiftMoreUI);
    // The event constant carries a doubled word that the handler lacks. The pairing is made by
    // this row alone, so search for both spellings when tracing it.
    visit(Texts::EventOpenOpenMakePopUpUI, &GameMenu::OpenMakePopUpUI);
    // Event and handler are spelled differently here, Defense against Defend, as they are for the
    // three choose screens further down. The compiler checks that both names exist, not that they
    // belong together.
    visit(Texts::EventOpenDefenseUI, &GameMenu::OpenDefendModeUI);
    visit(Texts::EventOpenSkinGiftUI, &GameMenu::OpenSkinGiftUI);
    // Opened with the event's arguments.
    visit(Texts::EventOpenActivityTaskUI, &GameMenu::OpenActivityTaskUI);
    visit(Texts::EventOpenActivityShopUI, &GameMenu::OpenActivityShopUI);
    visit(Texts::EventOpenSWeaponOnTrialUI, &GameMenu::OpenSWeaponOnTrialUI);
    visit(Texts::EventOpenSWeaponTicketPopUpUI, &GameMenu::OpenSWeaponTicketPopUpUI);
    visit(Texts::EventOpenSRoleActivityTaskUI, &GameMenu::OpenSRoleActivityTaskUI);
    visit(Texts::EventOpenSRoleActivityShopUI, &GameMenu::OpenSRoleActivityShopUI);
    visit(Texts::EventOpenSRoleOnTrialUI, &GameMenu::OpenSRoleOnTrialUI);
    // This is the third screen that stops OnRefreshMainMenu while it is shown, beside the two
    // patrol ones.
    visit(Texts::EventOpenActivityBattlePassUI, &GameMenu::OpenActivityBattlePassUI);
    visit(Texts::EventOpenSigninBiweeklyUI, &GameMenu::OpenSigninBiweeklyUI);
    visit(Texts::EventOpenSWeaponWheelUI, &GameMenu::OpenSWeaponWheelUI);
    visit(Texts::EventOpenSRoleWheelUI, &GameMenu::OpenSRoleWheelUI);
    visit(Texts::EventOpenSRoleUIButtonBarMenu, &GameMenu::OpenSRoleUIButtonBarMenu);
    visit(Texts::EventOpenSWeaponOddsTipUI, &GameMenu::OpenSWeaponOddsTipUI);
    visit(Texts::EventOpenSWeaponObtainUI, &GameMenu::OpenSWeaponObtainUI);
    visit(Texts::EventOpenSRoleObtainUI, &GameMenu::OpenSRoleObtainUI);
    visit(Texts::EventOpenRoleShowInfoUI, &GameMenu::OpenRoleShowInfoUI);
    visit(Texts::EventOpenSpyIsUnlockUI, &GameMenu::OpenSpyIsUnlockUI);
    visit(Texts::EventOpenSpyObtainUI, &GameMenu::OpenSpyObtainUI);
    visit(Texts::EventOpenRoleShowInfoNewUI, &GameMenu::OpenRoleShowInfoNewUI);
    visit(Texts::EventOpenSpySkinIsUnlockUI, &GameMenu::OpenSpySkinIsUnlockUI);
    visit(Texts::EventOpenSpySkinObtainUI, &GameMenu::OpenSpySkinObtainUI);
    visit(Texts::EventOpenWeaponSkinIsUnlockUI, &GameMenu::OpenWeaponSkinIsUnlockUI);
    visit(Texts::EventOpenRightRightTouchUIButton, &GameMenu::OpenRightRightTouchUIButton);
    visit(Texts::EventOpenDefenseBeamRewardUI, &GameMenu::OpenDefenseBeamRewardUI);
    visit(Texts::EventOpenCNewYearUIButtonBarMenuUI, &GameMenu::OpenCNewYearUIButtonBarMenuUI);
    // CheckOpenSkinGiftPanel calls this handler directly with 1 instead of raising the event, so a
    // change to its parameter affects both routes.
    visit(Texts::EventOpenCNewYearGiftUI, &GameMenu::OpenCNewYearGiftUI);
    // The limited-time gift event leads to the first discount gift screen. CheckOpenLimitTimePanel
    // raises it with 0 when the rolled panel index is 0, and raises the event of the next row with
    // 1 otherwise.
    visit(Texts::EventOpenLimitedTimeGiftUI, &GameMenu::OpenDiscountGiftFirstUI);
    visit(Texts::EventOpenDiscountGiftSecondUI, &GameMenu::OpenDiscountGiftSecondUI);
    visit(Texts::EventOpenCNewYearTrainUI, &GameMenu::OpenCNewYearTrainUI);
    visit(Texts::EventOpenCNewYearGiftShowUI, &GameMenu::OpenCNewYearGiftShowUI);
    visit(Texts::EventOpenShowEquipmentPopUpUI, &GameMenu::OpenShowEquipmentPopUpUI);
    visit(Texts::EventOpenSelectPropUI, &GameMenu::OpenSelectPropUI);
    visit(Texts::EventOpenResetRoleUI, &GameMenu::OpenResetRoleUI);
    visit(Texts::EventOpenSummerKingBlockUI, &GameMenu::OpenSummerKingBlockUI);
    visit(Texts::EventOpenEquipmentMergeUI, &GameMenu::OpenEquipmentMergeUI);
    visit(Texts::EventOpenHaloSkillUI, &GameMenu::OpenHaloSkillUI);
    // This pop-up counts as a battle pop-up in IsShowingBattlePopup. The month card screen bound
    // further down under a similar name is a different handler and does not appear in that query.
    visit(Texts::EventOpenMonthCardPopUpUI, &GameMenu::OpenMonthCardPopUpUI);
    visit(Texts::EventOpenDressUpUI, &GameMenu::OpenDressUpUI);
    visit(Texts::EventOpenDressSkinInfoUI, &GameMenu::OpenDressSkinInfoUI);
    visit(Texts::EventOpenSkinMergeUI, &GameMenu::OpenSkinMergeUI);
    visit(Texts::EventOpenSkinMergeSucceedUI, &GameMenu::OpenSkinMergeSucceedUI);
    visit(Texts::EventOpenEquipmentInfoUI, &GameMenu::OpenEquipmentInfoUI);
    visit(Texts::EventOpenEquipmentDowngradeUI, &GameMenu::OpenEquipmentDowngradeUI);
    visit(Texts::EventOpenEquipmentMergeSucceedUI, &GameMenu::OpenEquipmentMergeSucceedUI);
    visit(Texts::EventOpenShowDetailsPopUpUI, &GameMenu::OpenShowDetailsPopUpUI);
    visit(Texts::EventOpenRolesPopUpUI, &GameMenu::OpenRolesPopUpUI);
    visit(Texts::EventOpenChallengePopUpUI, &GameMenu::OpenChallengePopUpUI);
    visit(Texts::EventOpenHopelessPopUpUI, &GameMenu::OpenHopelessPopUpUI);
    // Raised by TryPlayUnlockModuleAnim with a std::vector<int> of the newly unlocked ids, and
    // only when there is at least one, so from that route the handler does not get an empty list.
    visit(Texts::EventOpenUnlockModulesUI, &GameMenu::OpenUnlockModulesUI);
    visit(Texts::EventOpenDefenseChooseRoleUI, &GameMenu::OpenDefendChooseRoleUI);
    visit(Texts::EventOpenDefenseChooseWeaponUI, &GameMenu::OpenDefendChooseWeaponUI);
    visit(Texts::EventOpenDefenseChooseEquipUI, &GameMenu::OpenDefendChooseEquipUI);
    visit(Texts::EventOpenBossRankingUI, &GameMenu::OpenBossRankingUI);
    visit(Texts::EventOpenOpenChestUI, &GameMenu::OpenOpenChestUI);
    // The generic choice event opens the building choice. The battle's skill choice does not use
    // it and comes in through the GameEvents rows at the end.
    visit(Texts::EventOpenChoiceUI, &GameMenu::OpenBuildingChoiceUI);
    // With handlers of their own.
    visit(Texts::EventShowLoading, &GameMenu::ShowLoading);
    visit(Texts::EventShowBlackLoading, &GameMenu::ShowBlackLoading);
    visit(Texts::EventOnPanelClose, &GameMenu::OnPanelClose);
    // ShowRewardUI is overloaded, and an auto parameter cannot deduce a type from an overloaded
    // name, so the cast picks the version. This row takes the one with rewards alone; the next row
    // takes the one that also receives a callback. Without the casts neither row compiles.
    visit(Texts::EventShowRewardUI, static_cast<RewardsOnly>(&GameMenu::ShowRewardUI));
    visit(Texts::EventShowRewardUIWithCallback, static_cast<RewardsAndCallback>(&GameMenu::ShowRewardUI));
    visit(Texts::EventOpenActivityUIButtonBarMenuUI, &GameMenu::OpenActivityUIButtonBarMenuUI);
    visit(Texts::EventOpenRechargeActivityUI, &GameMenu::OpenRechargeActivityUI);
    visit(Texts::EventOpenBattlePassUI, &GameMenu::OpenBattlePassUI);
    visit(Texts::EventOpenEquipmentMergeAllSucceedUI, &GameMenu::OpenEquipmentMergeAllSucceedUI);
    visit(Texts::EventOpenFundUI, &GameMenu::OpenFundUI);
    visit(Texts::EventOpenMonthCardUI, &GameMenu::OpenMonthCardUI);
    visit(Texts::EventOpenSecretRealmUI, &GameMenu::OpenSecretRealmUI);
    visit(Texts::EventOpenSpyUI, &GameMenu::OpenSpyUI);
    visit(Texts::EventOpenWeaponSkinUI, &GameMenu::OpenWeaponSkinUI);
    // The login stage of the gift chain also calls this handler directly, without going through
    // the event, so both routes must keep working when it changes.
    visit(Texts::EventOpenSigninUI, &GameMenu::OpenSigninUI);
    visit(Texts::EventCloseSigninUI, &GameMenu::CloseSigninUI);
    visit(Texts::EventOpenAddUpRechargeUI, &GameMenu::OpenAddUpRechargeUI);
    visit(Texts::EventCloseNewRoleRechargeActivityUI, &GameMenu::CloseNewRoleRechargeActivityUI);
    // Also called directly, by CheckOpenAddUpMonthCardUI. The flag isShowingAddUpMonthCardUI then
    // matters to the other stages, which refuse to open anything while it is set.
    visit(Texts::EventOpenAddUpMonthCardUI, &GameMenu::OpenAddUpMonthCardUI);
    visit(Texts::EventOpenChristmasGiftUI, &GameMenu::OpenChristmasGiftUI);
    visit(Texts::EventCloseisShowSkinGiftRechargeUI, &GameMenu::CloseisShowSkinGiftRechargeUI);
    visit(Texts::EventCloseRechargeActivityUI, &GameMenu::CloseRechargeActivityUI);
    // OnRefreshMainMenu calls this handler directly when there is a new level to show; the event
    // is the route for other callers.
    visit(Texts::EventOpenLevelUpUI, &GameMenu::OpenLevelUpUI);
    // Closing does more than hide a screen: CloseLevelUpUI clears its showing flag and refreshes
    // the main menu with gifts allowed, so this event can bring up the next pop-up.
    visit(Texts::EventCloseLevelUpUI, &GameMenu::CloseLevelUpUI);
    // Clears its flag and refreshes too, but with gifts off. The table has no row that opens this
    // screen, because OnRefreshMainMenu calls OpenUnlockSkillsUI itself.
    visit(Texts::EventCloseUnlockSkillsUI, &GameMenu::CloseUnlockSkillsUI);
    visit(Texts::EventClosePatrolUI, &GameMenu::ClosePatrolUI);
    visit(Texts::EventCloseSWeaponUI, &GameMenu::CloseSWeaponUI);
    // The lucky train, victory and defeat screens opened by this row and the next two all count in
    // IsShowingBattlePopup.
    visit(Texts::EventOpenLuckyTrainUI, &GameMenu::OpenLuckyTrainUI);
    visit(Texts::EventOpenVictoryUI, &GameMenu::OpenVictoryUI);
    visit(Texts::EventOpenDefeatUI, &GameMenu::OpenDefeatUI);
    visit(Texts::EventOpenWorldBossResultUI, &GameMenu::OpenWorldBossResultUI);
    visit(Texts::EventOpenDefenseResultUI, &GameMenu::OpenDefenseResultUI);
    // The battle's skill choice.
    visitGame(GameEvents::LevelUp, &GameMenu::OpenPlayerSkillChoiceUI);
    // Two battle events share one handler, the reward at battle start and the wave reward. They
    // are still two registrations, so both rows are needed for removal as well. Level-up goes to a
    // different handler.
    visitGame(GameEvents::ShowBattleRewardOnStart, &GameMenu::OpenSkillChoiceUI);
    visitGame(GameEvents::WaveRewardSkills, &GameMenu::OpenSkillChoiceUI);
}
