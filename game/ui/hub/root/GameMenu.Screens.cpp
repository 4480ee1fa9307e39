/*
 * Finds the hub's placed screens and opens them in answer to game events. A handler gets its
 * screen from a generated accessor, which goes through FetchScreen and its cache, and passes it
 * with the event's arguments to OpenScreen, which activates the object and runs Init. Handlers
 * with more to do also keep the menu's showing flags, the pop-up count or the battle state, and
 * the close handlers here clear a flag or refresh the main menu without hiding the screen
 * themselves. The bottom tabs work differently: their pages are moved between a stored home
 * position and a place outside the panel, and pages that leave get OnHide before the chosen one is
 * initialised again.
 */
#include <utility>

#include "engine/base/Debug.h"
#include "game/battle/hud/BlessingBuffUI.h"
#include "game/core/GameEventManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/defense/DefenseScreens.h"
#include "game/ui/equipment/EquipmentScreens.h"
#include "game/ui/events/EventScreens.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/missions/MissionScreens.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "game/ui/shop/ShopScreens.h"

namespace {

// Answers from the object's own active flag, so an object switched on under an inactive parent
// still counts as shown. An empty or dead handle reads as not shown.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* live = object.Get();
    return live && live->activeSelf();
}

}  // namespace

// Returns the component of type T on a placed object, looking it up once and then answering from
// the cache. Null means that the object is gone or carries no such component, so callers have to
// test the result.
template <class T>
T* GameMenu::FetchScreen(const engine::Ref<engine::GameObject>& object, engine::Ref<T>& cache) {
    // A cached handle whose screen has died reads as null, so the code falls through and searches
    // the object again instead of returning a stale pointer.
    if (T* screen = cache.Get()) return screen;
    engine::GameObject* placed = object.Get();
    T* screen = placed ? placed->GetComponent<T>() : nullptr;
    // Only a hit is stored. After a miss the cache stays as it was and the next call searches
    // again, so a screen that turns up later is still found.
    if (screen) cache = engine::Ref<T>(screen);
    return screen;
}

// Opening a screen: its placed object shown, then its Init with the event's arguments. An event for a
// screen not placed is named once.
template <class Screen, class... Args>
void GameMenu::OpenScreen(Screen* screen, const char* name, Args&&... args) {
    if (!screen) {
        // insert reports true only the first time a name goes in. Two events for an unplaced
        // MailUI therefore log one warning, while an unplaced PatrolUI still gets its own.
        if (warnedUnplaced.insert(name).second) engine::Debug::LogWarning(std::string("GameMenu: the screen ") + name + " is not placed");
        return;
    }
    screen->gameObject()->SetActive(true);
    // Forwarding keeps moved arguments movable, so a reward list or callback that a handler moves
    // in can reach Init without another copy. The argument types have to match an Init overload of
    // that screen.
    screen->Init(std::forward<Args>(args)...);
}

// Each entry of the included list becomes one accessor: the property MailUI reads MailUIObject and
// MailUICache, so both members must exist under exactly those names. The leading :: on the type is
// needed because inside GameMenu the plain name finds the accessor, not the screen class. Type is
// a separate argument, so two properties can share one class.
#define SC_MENU_SCREEN(Property, Type) \
    ::Type* GameMenu::Property() { return FetchScreen(Property##Object, Property##Cache); }
#include "game/ui/hub/root/GameMenu.Screens.inc"
#undef SC_MENU_SCREEN

// Looks the child up under the top bar at each call and keeps nothing, so it follows a bar that is
// replaced. The result is null when the bar is not placed or has no child of that name.
engine::GameObject* GameMenu::ImgCoin() {
    ::MainUITopBar* bar = MainUITopBar();
    engine::Transform* found = bar ? bar->transform()->Find("TextCoin") : nullptr;
    return found ? found->gameObject() : nullptr;
}

engine::GameObject* GameMenu::ImgDiamond() {
    ::MainUITopBar* bar = MainUITopBar();
    engine::Transform* found = bar ? bar->transform()->Find("TextDiamond") : nullptr;
    return found ? found->gameObject() : nullptr;
}

// These four ask the placed object itself and do not go through an accessor, so they neither need
// the screen component nor fill its cache.
bool GameMenu::isShowActivitySRole() { return IsShown(SRoleUIButtonBarMenuObject); }
bool GameMenu::isShowActivitySWeapon() { return IsShown(ActivityUIButtonBarMenuUIObject); }
bool GameMenu::isShowActivitySignin() { return IsShown(SigninBiweeklyUIObject); }
bool GameMenu::isShowActivityCumulativeRecharge() { return IsShown(CumulativeRechargeObject); }

// ---- Events whose handler opens the screen of its name with the event's arguments ----
void GameMenu::OpenPatrolPopUpUI() { OpenScreen(PatrolPopUpUI(), "PatrolPopUpUI"); }
// The string passed along is more than log text: it is the key under which OpenScreen remembers
// that it has already warned. Two screens given the same string would share one warning.
void GameMenu::OpenSummerMission() { OpenScreen(SummerMission(), "SummerMission"); }
void GameMenu::OpenSummerExchange() { OpenScreen(SummerExchange(), "SummerExchange"); }
void GameMenu::OpenPatrolUI() { OpenScreen(PatrolUI(), "PatrolUI"); }
void GameMenu::OpenSelectMapUI() { OpenScreen(SelectMapUI(), "SelectMapUI"); }
void GameMenu::OpenServiceRewardsUI() { OpenScreen(ServiceRewardsUI(), "ServiceRewardsUI"); }
void GameMenu::OpenSummerShopUI() { OpenScreen(SummerShopUI(), "SummerShopUI"); }
void GameMenu::OpenSettingUI() { OpenScreen(SettingUI(), "SettingUI"); }
void GameMenu::OpenMissionUI() { OpenScreen(MissionUI(), "MissionUI"); }
void GameMenu::OpenChapterChestUI() { OpenScreen(ChapterChestUI(), "ChapterChestUI"); }
void GameMenu::OpenNewbieSevenUI() { OpenScreen(NewbieSevenUI(), "NewbieSevenUI"); }
void GameMenu::OpenLuckSpinUI() { OpenScreen(LuckSpinUI(), "LuckSpinUI"); }
void GameMenu::OpenRightRightTouchUI() { OpenScreen(RightRightTouchUI(), "RightRightTouchUI"); }
void GameMenu::OpenEnergyPopUpUI() { OpenScreen(EnergyPopUpUI(), "EnergyPopUpUI"); }
void GameMenu::OpenGoldenPigUI() { OpenScreen(GoldenPigUI(), "GoldenPigUI"); }
void GameMenu::OpenAddFriendPopUpUI() { OpenScreen(AddFriendPopUpUI(), "AddFriendPopUpUI"); }
void GameMenu::OpenFriendPopUpUI() { OpenScreen(FriendPopUpUI(), "FriendPopUpUI"); }
void GameMenu::OpenHalloweenUI() { OpenScreen(HalloweenUI(), "HalloweenUI"); }
void GameMenu::OpenCumulativeRecharge() { OpenScreen(CumulativeRecharge(), "CumulativeRecharge"); }
void GameMenu::OpenMailUI() { OpenScreen(MailUI(), "MailUI"); }
void GameMenu::OpenHopelessUI() { OpenScreen(HopelessUI(), "HopelessUI"); }
void GameMenu::OpenExpeditionUI() { OpenScreen(ExpeditionUI(), "ExpeditionUI"); }
void GameMenu::OpenExpeditionRefreshUI() { OpenScreen(ExpeditionRefreshUI(), "ExpeditionRefreshUI"); }
void GameMenu::OpenExpeditionShopUI() { OpenScreen(ExpeditionShopUI(), "ExpeditionShopUI"); }
void GameMenu::OpenFunctionPreviewUI() { OpenScreen(FunctionPreviewUI(), "FunctionPreviewUI"); }
void GameMenu::OpenBagPopUpUI() { OpenScreen(BagPopUpUI(), "BagPopUpUI"); }
void GameMenu::OpenSpecialPackageUI() { OpenScreen(SpecialPackageUI(), "SpecialPackageUI"); }
void GameMenu::OpenWorldBossUI() { OpenScreen(WorldBossUI(), "WorldBossUI"); }
void GameMenu::OpenMainRankingUI() { OpenScreen(MainRankingUI(), "MainRankingUI"); }
void GameMenu::OpenPlayerInfoUI() { OpenScreen(PlayerInfoUI(), "PlayerInfoUI"); }
void GameMenu::OpenRenamePopUpUI() { OpenScreen(RenamePopUpUI(), "RenamePopUpUI"); }
void GameMenu::OpenBlessingBuffUI() { OpenScreen(BlessingBuffUI(), "BlessingBuffUI"); }
void GameMenu::OpenRechargeGiftFirstUI() { OpenScreen(RechargeGiftFirstUI(), "RechargeGiftFirstUI"); }
void GameMenu::OpenCustomerServiceUI() { OpenScreen(CustomerServiceUI(), "CustomerServiceUI"); }
void GameMenu::OpenCNewYearShopUI() { OpenScreen(CNewYearShopUI(), "CNewYearShopUI"); }
void GameMenu::OpenCNewYearTaskUI() { OpenScreen(CNewYearTaskUI(), "CNewYearTaskUI"); }
void GameMenu::OpenCNewYearExchangeUI() { OpenScreen(CNewYearExchangeUI(), "CNewYearExchangeUI"); }
void GameMenu::OpenCNewYearGiftMoreUI() { OpenScreen(CNewYearGiftMoreUI(), "CNewYearGiftMoreUI"); }
void GameMenu::OpenMakePopUpUI() { OpenScreen(MakePopUpUI(), "MakePopUpUI"); }
void GameMenu::OpenDefendModeUI() { OpenScreen(DefendModeUI(), "DefendModeUI"); }
// The event and the screen have different names here: the handler opens SkinGiftActivityUI, and
// that is the name a warning would show.
void GameMenu::OpenSkinGiftUI() { OpenScreen(SkinGiftActivityUI(), "SkinGiftActivityUI"); }
// Moving an int or a bool is a plain copy. The call is written this way so that handlers share one
// shape whatever their argument types.
void GameMenu::OpenActivityTaskUI(int a0) { OpenScreen(ActivityTaskUI(), "ActivityTaskUI", std::move(a0)); }
void GameMenu::OpenActivityShopUI(int a0) { OpenScreen(ActivityShopUI(), "ActivityShopUI", std::move(a0)); }
void GameMenu::OpenSWeaponOnTrialUI(int a0) { OpenScreen(SWeaponOnTrialUI(), "SWeaponOnTrialUI", std::move(a0)); }
void GameMenu::OpenSWeaponTicketPopUpUI(int a0) { OpenScreen(SWeaponTicketPopUpUI(), "SWeaponTicketPopUpUI", std::move(a0)); }
void GameMenu::OpenSRoleActivityTaskUI(int a0) { OpenScreen(SRoleActivityTaskUI(), "SRoleActivityTaskUI", std::move(a0)); }
void GameMenu::OpenSRoleActivityShopUI(int a0) { OpenScreen(SRoleActivityShopUI(), "SRoleActivityShopUI", std::move(a0)); }
void GameMenu::OpenSRoleOnTrialUI(int a0) { OpenScreen(SRoleOnTrialUI(), "SRoleOnTrialUI", std::move(a0)); }
void GameMenu::OpenActivityBattlePassUI(int a0) { OpenScreen(ActivityBattlePassUI(), "ActivityBattlePassUI", std::move(a0)); }
void GameMenu::OpenSigninBiweeklyUI(int a0) { OpenScreen(SigninBiweeklyUI(), "SigninBiweeklyUI", std::move(a0)); }
// Arguments reach Init in the order the event gives them. An int and a bool convert to each other
// silently, so swapping the two would still compile.
void GameMenu::OpenSWeaponWheelUI(int a0, bool a1) { OpenScreen(SWeaponWheelUI(), "SWeaponWheelUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenSRoleWheelUI(int a0, bool a1) { OpenScreen(SRoleWheelUI(), "SRoleWheelUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenSRoleUIButtonBarMenu(int a0, int a1) { OpenScreen(SRoleUIButtonBarMenu(), "SRoleUIButtonBarMenu", std::move(a0), std::move(a1)); }
void GameMenu::OpenSWeaponOddsTipUI(int a0) { OpenScreen(SWeaponOddsTipUI(), "SWeaponOddsTipUI", std::move(a0)); }
void GameMenu::OpenSWeaponObtainUI(int a0) { OpenScreen(SWeaponObtainUI(), "SWeaponObtainUI", std::move(a0)); }
void GameMenu::OpenSRoleObtainUI(int a0) { OpenScreen(SRoleObtainUI(), "SRoleObtainUI", std::move(a0)); }
void GameMenu::OpenRoleShowInfoUI(int a0) { OpenScreen(RoleShowInfoUI(), "RoleShowInfoUI", std::move(a0)); }
void GameMenu::OpenSpyIsUnlockUI(int a0) { OpenScreen(SpyIsUnlockUI(), "SpyIsUnlockUI", std::move(a0)); }
void GameMenu::OpenSpyObtainUI(int a0) { OpenScreen(SpyObtainUI(), "SpyObtainUI", std::move(a0)); }
void GameMenu::OpenRoleShowInfoNewUI(int a0) { OpenScreen(RoleShowInfoNewUI(), "RoleShowInfoNewUI", std::move(a0)); }
void GameMenu::OpenSpySkinIsUnlockUI(int a0) { OpenScreen(SpySkinIsUnlockUI(), "SpySkinIsUnlockUI", std::move(a0)); }
void GameMenu::OpenSpySkinObtainUI(int a0) { OpenScreen(SpySkinObtainUI(), "SpySkinObtainUI", std::move(a0)); }
void GameMenu::OpenWeaponSkinIsUnlockUI(int a0) { OpenScreen(WeaponSkinIsUnlockUI(), "WeaponSkinIsUnlockUI", std::move(a0)); }
void GameMenu::OpenRightRightTouchUIButton(int a0) { OpenScreen(RightRightTouchUIButton(), "RightRightTouchUIButton", std::move(a0)); }
// The event says Defense while the accessor and the screen say Defend. Searching for one spelling
// alone misses half of the pair.
void GameMenu::OpenDefenseBeamRewardUI(int a0) { OpenScreen(DefendBeamRewardUI(), "DefendBeamRewardUI", std::move(a0)); }
void GameMenu::OpenCNewYearUIButtonBarMenuUI(int a0) { OpenScreen(CNewYearUIButtonBarMenu(), "CNewYearUIButtonBarMenu", std::move(a0)); }
// Opens the button bar menu of the gift screens, not a screen named after the event.
// CNewYearGiftShowUI and CNewYearGiftMoreUI have handlers of their own.
void GameMenu::OpenCNewYearGiftUI(int a0) { OpenScreen(CNewYearGiftButtonBarMenu(), "CNewYearGiftButtonBarMenu", std::move(a0)); }
void GameMenu::OpenDiscountGiftFirstUI(int a0) { OpenScreen(DiscountGiftFirstUI(), "DiscountGiftFirstUI", std::move(a0)); }
void GameMenu::OpenDiscountGiftSecondUI(int a0) { OpenScreen(DiscountGiftSecondUI(), "DiscountGiftSecondUI", std::move(a0)); }
void GameMenu::OpenCNewYearTrainUI(bool a0) { OpenScreen(CNewYearTrainUI(), "CNewYearTrainUI", std::move(a0)); }
void GameMenu::OpenCNewYearGiftShowUI(bool a0) { OpenScreen(CNewYearGiftShowUI(), "CNewYearGiftShowUI", std::move(a0)); }
// The reward is taken by value and moved on, so the screen works from the handler's copy and the
// sender's own value is left alone.
void GameMenu::OpenShowEquipmentPopUpUI(RewardInfo a0) { OpenScreen(ShowEquipmentPopUpUI(), "ShowEquipmentPopUpUI", std::move(a0)); }
void GameMenu::OpenSelectPropUI(RewardInfo a0) { OpenScreen(SelectPropUI(), "SelectPropUI", std::move(a0)); }
void GameMenu::OpenResetRoleUI(RewardInfo a0) { OpenScreen(ResetRoleUI(), "ResetRoleUI", std::move(a0)); }
void GameMenu::OpenSummerKingBlockUI(RewardInfo a0, bool a1) { OpenScreen(SummerKingBlockUI(), "SummerKingBlockUI", std::move(a0), std::move(a1)); }
// The callback is only handed to Init. If the screen is not placed, OpenScreen returns early and
// the callback is dropped without being called, so a caller must not count on it to continue a
// sequence.
void GameMenu::OpenEquipmentMergeUI(std::function<void()> a0) { OpenScreen(EquipmentMergeUI(), "EquipmentMergeUI", std::move(a0)); }
void GameMenu::OpenHaloSkillUI(std::function<void()> a0) { OpenScreen(HaloSkillUI(), "HaloSkillUI", std::move(a0)); }
void GameMenu::OpenMonthCardPopUpUI(std::function<void(std::string)> a0) { OpenScreen(MonthCardPopUpUI(), "MonthCardPopUpUI", std::move(a0)); }
void GameMenu::OpenDressUpUI(int a0, std::function<void()> a1) { OpenScreen(DressUpUI(), "DressUpUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenDressSkinInfoUI(int a0, int a1, TFromUIType a2) { OpenScreen(DressSkinInfoUI(), "DressSkinInfoUI", std::move(a0), std::move(a1), std::move(a2)); }
// The SkinInfo is shared, not copied: the screen gets the same object the sender holds, and a
// change made through one pointer is seen through the other.
void GameMenu::OpenSkinMergeUI(std::shared_ptr<SkinInfo> a0, std::function<void()> a1) { OpenScreen(SkinMergeUI(), "SkinMergeUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenSkinMergeSucceedUI(std::shared_ptr<SkinInfo> a0, std::vector<RewardInfo> a1, std::shared_ptr<MergeSkinResponse> a2) { OpenScreen(SkinMergeSucceedUI(), "SkinMergeSucceedUI", std::move(a0), std::move(a1), std::move(a2)); }
void GameMenu::OpenEquipmentInfoUI(EquipDynamicData a0, EquipInfoUIMode a1) { OpenScreen(EquipmentInfoUI(), "EquipmentInfoUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenEquipmentDowngradeUI(EquipDynamicData a0) { OpenScreen(EquipmentDowngradeUI(), "EquipmentDowngradeUI", std::move(a0)); }
void GameMenu::OpenEquipmentMergeSucceedUI(EquipDynamicData a0, std::vector<RewardInfo> a1) { OpenScreen(EquipmentMergeSucceedUI(), "EquipmentMergeSucceedUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenShowDetailsPopUpUI(int a0, std::vector<std::shared_ptr<ChestRewardInfo>> a1) { OpenScreen(ShowDetailsPopUpUI(), "ShowDetailsPopUpUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenRolesPopUpUI(FriendData a0, bool a1) { OpenScreen(RolesPopUpUI(), "RolesPopUpUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenChallengePopUpUI(std::shared_ptr<BigMapInfo> a0, int a1) { OpenScreen(ChallengePopUpUI(), "ChallengePopUpUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenHopelessPopUpUI(std::shared_ptr<BigMapInfo> a0) { OpenScreen(HopelessPopUpUI(), "HopelessPopUpUI", std::move(a0)); }
void GameMenu::OpenUnlockModulesUI(std::vector<int> a0) { OpenScreen(UnlockModulesUI(), "UnlockModulesUI", std::move(a0)); }
// The three defence choosers take the same pair, the role data and the delegate, both by shared
// pointer. Changing the arguments of one event leaves the other two out of step with it.
void GameMenu::OpenDefendChooseRoleUI(std::shared_ptr<PlayerRoleData> a0, std::shared_ptr<OnDefenseSelectDelegate> a1) { OpenScreen(DefendChooseRoleUI(), "DefendChooseRoleUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenDefendChooseWeaponUI(std::shared_ptr<PlayerRoleData> a0, std::shared_ptr<OnDefenseSelectDelegate> a1) { OpenScreen(DefendChooseWeaponUI(), "DefendChooseWeaponUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenDefendChooseEquipUI(std::shared_ptr<PlayerRoleData> a0, std::shared_ptr<OnDefenseSelectDelegate> a1) { OpenScreen(DefendChooseEquipUI(), "DefendChooseEquipUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenBossRankingUI(RankingType a0) { OpenScreen(BossRankingUI(), "BossRankingUI", std::move(a0)); }
// The doubled Open is right: the prefix of the handlers is put before a screen that is itself
// called OpenChestUI.
void GameMenu::OpenOpenChestUI(std::vector<RewardInfo> a0, ChestStyle a1) { OpenScreen(OpenChestUI(), "OpenChestUI", std::move(a0), std::move(a1)); }
void GameMenu::OpenBuildingChoiceUI(std::vector<std::shared_ptr<ChoiceData>> a0, std::function<void(std::shared_ptr<ChoiceData>)> a1, std::string a2) { OpenScreen(BuildingChoiceUI(), "BuildingChoiceUI", std::move(a0), std::move(a1), std::move(a2)); }

// ---- Events with handlers of their own ----
void GameMenu::ShowLoading(bool show) {
    // Without a live mask object the request is ignored, and no warning is logged as it would be
    // for a screen.
    if (engine::GameObject* mask = LoadingMask.Get()) mask->SetActive(show);
}

void GameMenu::ShowBlackLoading(bool show) {
    if (engine::GameObject* mask = BlackLoadingMask.Get()) mask->SetActive(show);
}

void GameMenu::OnPanelClose(engine::GameObject* go, bool) {
    // Hides whatever object the event names and ignores the flag that comes with it. A null object
    // is tolerated.
    if (go) go->SetActive(false);
}

// Passing nullptr makes an empty callback, so the reward screen's Init has to accept one and test
// it before calling.
void GameMenu::ShowRewardUI(std::vector<RewardInfo> rewardInfos) { ShowRewardUI(std::move(rewardInfos), nullptr); }

// The screen behind this event is ObtainUI. The callback travels into its Init and is not run
// here.
void GameMenu::ShowRewardUI(std::vector<RewardInfo> rewardInfos, std::function<void()> callback) {
    OpenScreen(ObtainUI(), "ObtainUI", std::move(rewardInfos), std::move(callback));
}

namespace {

// The activity records come with the activity system's table; until then no id has one.
bool HasActivityRecord(int) { return false; }

}  // namespace

void GameMenu::OpenActivityUIButtonBarMenuUI(int activityId, int tabIndex) {
    if (!HasActivityRecord(activityId)) return;
    OpenScreen(ActivityUIButtonBarMenuUI(), "ActivityUIButtonBarMenuUI", activityId, tabIndex);
}

// The flag goes up before the screen's Init runs and stays up even if the screen is not placed,
// since OpenScreen reports nothing back. CloseRechargeActivityUI lowers it. The true given to Init
// is what sets this call apart from OpenRechargeRewardTab, which opens the same screen with false.
void GameMenu::OpenRechargeActivityUI() {
    isShowingFirstRecharge = true;
    OpenScreen(RechargeUI(), "RechargeUI", true);
}

void GameMenu::OpenBattlePassUI() { OpenScreen(BattlePassUI(), "BattlePassUI", false); }

// Shares its screen with OpenEquipmentMergeSucceedUI but fills it through InitMergeAll, so it
// cannot use OpenScreen, which calls Init. A missing screen is passed over without a warning.
void GameMenu::OpenEquipmentMergeAllSucceedUI(std::vector<RewardInfo> rewards) {
    ::EquipmentMergeSucceedUI* screen = EquipmentMergeSucceedUI();
    if (!screen) return;
    screen->gameObject()->SetActive(true);
    screen->InitMergeAll(std::move(rewards));
}

namespace {

// Runs the top bar's Init again if the bar is placed. Callers do this after opening their screen,
// so the bar is set up with that screen already active.
void RefreshTopBar(GameMenu& menu) {
    if (::MainUITopBar* bar = menu.MainUITopBar()) bar->Init();
}

}  // namespace

void GameMenu::OpenFundUI() {
    // OpenScreen returns normally for an unplaced screen, so the top bar is refreshed in that case
    // too.
    OpenScreen(FundUI(), "FundUI");
    RefreshTopBar(*this);
}

void GameMenu::OpenMonthCardUI() {
    OpenScreen(MonthCardUI(), "MonthCardUI");
    RefreshTopBar(*this);
}

void GameMenu::OpenSecretRealmUI() {
    OpenScreen(SecretRealmUI(), "SecretRealmUI");
    RefreshTopBar(*this);
}

// The callback runs here, after the screen's Init, and it runs even when the screen is not placed.
// The currency event comes last, so what the callback changes is in place before its listeners
// react.
void GameMenu::OpenSpyUI(std::function<void()> callback) {
    OpenScreen(SpyUI(), "SpyUI");
    if (callback) callback();
    GameEventManager::TriggerEvent(GameEvents::ShowRoleExpCurrency, true);
}

// Same order as OpenSpyUI, but without the event that shows the role experience currency.
void GameMenu::OpenWeaponSkinUI(std::function<void()> callback) {
    OpenScreen(WeaponSkinUI(), "WeaponSkinUI");
    if (callback) callback();
}

void GameMenu::OpenSigninUI() {
    // Raised before Init, so code that Init reaches already sees the login reward as showing.
    isShowingLoginReward = true;
    OpenScreen(SigninUI(), "SigninUI");
}

// Only lowers the flag; the screen's object is not touched here.
void GameMenu::CloseSigninUI() { isShowingLoginReward = false; }

void GameMenu::OpenAddUpRechargeUI() {
    isShowNewRoleAccRecharge = true;
    OpenScreen(AddUpRechargeUI(), "AddUpRechargeUI");
}

void GameMenu::CloseNewRoleRechargeActivityUI() { isShowNewRoleAccRecharge = false; }

// Here the flag follows the screen: while Init runs it still has its earlier value, unlike in
// OpenSigninUI.
void GameMenu::OpenAddUpMonthCardUI() {
    OpenScreen(AddUpMonthCardUI(), "AddUpMonthCardUI");
    isShowingAddUpMonthCardUI = true;
}

void GameMenu::OpenChristmasGiftUI() {
    OpenScreen(ChristmasGiftUI(), "ChristmasGiftUI");
    // The Christmas gift screen uses the skin gift flag, which CloseisShowSkinGiftRechargeUI
    // lowers again.
    isShowSkinGiftRecharge = true;
}

void GameMenu::CloseisShowSkinGiftRechargeUI() { isShowSkinGiftRecharge = false; }
void GameMenu::CloseRechargeActivityUI() { isShowingFirstRecharge = false; }

// The screens the start-up pop-up chain opens (GameMenu.Popups.cpp).
void GameMenu::OpenLevelUpUI() {
    OpenScreen(LevelUpUI(), "LevelUpUI");
    isShowingLevelUpUI = true;
    // Counts the pop-ups opened since OnStartEnd set the counter to zero. A start that shows the
    // level-up screen and then the unlocked skills ends at 2.
    ++beforeRateShowPopupCount;
}

void GameMenu::OpenUnlockSkillsUI() {
    // With nothing to unlock, the flag is lowered before the main menu is refreshed, so the
    // refresh does not find this pop-up marked as showing. The counter is left alone because
    // nothing was opened.
    if (!IsCanOpenUnlockSkillsUI()) {
        isShowingUnlockSkillsUI = false;
        OnRefreshMainMenu(false);
        return;
    }
    OpenScreen(UnlockSkillsUI(), "UnlockSkillsUI");
    isShowingUnlockSkillsUI = true;
    ++beforeRateShowPopupCount;
}

void GameMenu::OpenRechargeRewardTab() {
    isShowingFirstRecharge = true;
    OpenScreen(RechargeUI(), "RechargeUI", false);
}

// These four do not hide a screen; they let the main menu refresh once it has closed. They pass
// false, where the refresh after a start passes true.
void GameMenu::ClosePatrolUI() { OnRefreshMainMenu(false); }
void GameMenu::CloseSWeaponUI() { OnRefreshMainMenu(false); }
void GameMenu::CloseChapterChestUI() { OnRefreshMainMenu(false); }
void GameMenu::CloseSecretRealmUI() { OnRefreshMainMenu(false); }
void GameMenu::CloseAddUpMonthCardUI() { isShowingAddUpMonthCardUI = false; }

void GameMenu::OpenLuckyTrainUI(PropInfo prop) {
    // Outside a running battle the event is ignored and its prop is dropped.
    if (state != GameState::Playing) return;
    OpenScreen(LuckyTrainUI(), "LuckyTrainUI", std::move(prop));
}

void GameMenu::OpenDefenseResultUI(bool win) {
    ::DefenseResultUI* screen = DefenseResultUI();
    // Tested before anything is changed: without the screen the battle keeps its state and no
    // result is logged.
    if (!screen) return;
    // The state leaves Playing before the skill choice is hidden and the result screen's Init
    // runs, so both find the battle already decided. IsFromWin is written only after that Init,
    // which must rely on its own argument for the outcome.
    state = win ? GameState::Win : GameState::Lost;
    HideSkillChoice();
    OpenScreen(screen, "DefenseResultUI", win);
    GameDataManager::IsFromWin = win;
    LogBattleEvent(win ? Texts::StatisticsEventBattleVictory : Texts::StatisticsEventBattleDefeat);
}

// ---- The bottom tabs ----
void GameMenu::SwitchBottomMenu(MainUIBottomMenuType type, int shopIndex) {
    // The bar is told first, then the pages move. A missing bar does not stop the switch.
    if (::MainUIBottomBarMenu* bar = MainUIBottomBarMenu()) bar->ChangeTab(type);
    for (auto& [page, object] : mainMenuUIs) {
        engine::GameObject* live = object.Get();
        if (!live) continue;
        const auto home = mainMenuUIPos.find(page);
        // Pages stay active and only change place. Choosing TalentUI puts that page at its stored
        // home and sends the other live pages to mainPanelOutPos. A page without a stored home
        // also goes out, even when it is the chosen one, so OnStart must have recorded the homes
        // before the first switch.
        live->transform()->SetLocalPosition(page == type && home != mainMenuUIPos.end() ? home->second : mainPanelOutPos);
    }
    // The pages being left get OnHide before the chosen page is initialised, so their clean-up
    // cannot undo what the new page sets up.
    NotifyMainUIMenuHide(type);
    switch (type) {
        case MainUIBottomMenuType::ShopUI:
            // The shop is the one page that uses shopIndex; for the other tabs the value has no
            // effect.
            if (::ShopUI* shop = ShopUI()) shop->Init(shopIndex);
            break;
        case MainUIBottomMenuType::EquipmentUI:
            // A real switch passes true three times, while InitMainMenu prepares the hidden page
            // with false three times.
            if (::EquipmentUI* equipment = EquipmentUI()) equipment->Init(true, true, true);
            break;
        case MainUIBottomMenuType::MainUI:
            if (::MainUI* main = MainUI()) main->Init();
            break;
        case MainUIBottomMenuType::ChallengeUI:
            if (::ChallengeUI* challenge = ChallengeUI()) challenge->Init();
            break;
        case MainUIBottomMenuType::TalentUI:
            if (::TalentUI* talent = TalentUI()) talent->Init();
            break;
    }
    // Sent on each switch, not only on the way to the talent page: going from TalentUI to ShopUI
    // sends false, which is how the talent currency learns that its page was left.
    GameEventManager::TriggerEvent(GameEvents::ShowTalentPointCurrency, type == MainUIBottomMenuType::TalentUI);
    UpdateRedDot();
}

// Calls OnHide on each placed page except the ignored one, without checking which was in view.
// Switching from ShopUI to TalentUI also reaches the equipment, main and challenge pages, so
// OnHide has to bear being called on a page that is already hidden.
void GameMenu::NotifyMainUIMenuHide(MainUIBottomMenuType ignoreType) {
    // The parameter is auto* because the pages are separate classes, and the lambda needs nothing
    // from them but an OnHide method.
    const auto hide = [&](MainUIBottomMenuType page, auto* screen) {
        if (page != ignoreType && screen) screen->OnHide();
    };
    hide(MainUIBottomMenuType::ShopUI, ShopUI());
    hide(MainUIBottomMenuType::EquipmentUI, EquipmentUI());
    hide(MainUIBottomMenuType::MainUI, MainUI());
    hide(MainUIBottomMenuType::ChallengeUI, ChallengeUI());
    hide(MainUIBottomMenuType::TalentUI, TalentUI());
}
