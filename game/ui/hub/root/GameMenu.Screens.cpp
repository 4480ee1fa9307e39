#include <utility>

#include "engine/base/Debug.h"
#include "game/battle/hud/BlessingBuffUI.h"
#include "game/core/GameEventManager.h"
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

// Opening a screen: its placed object shown, then its Init with the event's arguments.
template <class Screen, class... Args>
void OpenScreen(Screen* screen, Args&&... args) {
    if (!screen) return;
    screen->gameObject()->SetActive(true);
    screen->Init(std::forward<Args>(args)...);
}

bool IsShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* live = object.Get();
    return live && live->activeSelf();
}

}  // namespace

template <class T>
T* GameMenu::FetchScreen(const engine::Ref<engine::GameObject>& object, engine::Ref<T>& cache, const char* name) {
    if (T* screen = cache.Get()) return screen;
    engine::GameObject* placed = object.Get();
    T* screen = placed ? placed->GetComponent<T>() : nullptr;
    if (!screen) {
        if (warnedUnplaced.insert(name).second) engine::Debug::LogWarning(std::string("GameMenu: the screen ") + name + " is not placed");
        return nullptr;
    }
    cache = engine::Ref<T>(screen);
    return screen;
}

#define SC_MENU_SCREEN(Property, Type) \
    ::Type* GameMenu::Property() { return FetchScreen(Property##Object, Property##Cache, #Property); }
#include "game/ui/hub/root/GameMenu.Screens.inc"
#undef SC_MENU_SCREEN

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

bool GameMenu::isShowActivitySRole() { return IsShown(SRoleUIButtonBarMenuObject); }
bool GameMenu::isShowActivitySWeapon() { return IsShown(ActivityUIButtonBarMenuUIObject); }
bool GameMenu::isShowActivitySignin() { return IsShown(SigninBiweeklyUIObject); }
bool GameMenu::isShowActivityCumulativeRecharge() { return IsShown(CumulativeRechargeObject); }

// ---- Events whose handler opens the screen of its name with the event's arguments ----
void GameMenu::OpenPatrolPopUpUI() { OpenScreen(PatrolPopUpUI()); }
void GameMenu::OpenSummerMission() { OpenScreen(SummerMission()); }
void GameMenu::OpenSummerExchange() { OpenScreen(SummerExchange()); }
void GameMenu::OpenPatrolUI() { OpenScreen(PatrolUI()); }
void GameMenu::OpenSelectMapUI() { OpenScreen(SelectMapUI()); }
void GameMenu::OpenServiceRewardsUI() { OpenScreen(ServiceRewardsUI()); }
void GameMenu::OpenSummerShopUI() { OpenScreen(SummerShopUI()); }
void GameMenu::OpenSettingUI() { OpenScreen(SettingUI()); }
void GameMenu::OpenMissionUI() { OpenScreen(MissionUI()); }
void GameMenu::OpenChapterChestUI() { OpenScreen(ChapterChestUI()); }
void GameMenu::OpenNewbieSevenUI() { OpenScreen(NewbieSevenUI()); }
void GameMenu::OpenLuckSpinUI() { OpenScreen(LuckSpinUI()); }
void GameMenu::OpenRightRightTouchUI() { OpenScreen(RightRightTouchUI()); }
void GameMenu::OpenEnergyPopUpUI() { OpenScreen(EnergyPopUpUI()); }
void GameMenu::OpenGoldenPigUI() { OpenScreen(GoldenPigUI()); }
void GameMenu::OpenAddFriendPopUpUI() { OpenScreen(AddFriendPopUpUI()); }
void GameMenu::OpenFriendPopUpUI() { OpenScreen(FriendPopUpUI()); }
void GameMenu::OpenHalloweenUI() { OpenScreen(HalloweenUI()); }
void GameMenu::OpenCumulativeRecharge() { OpenScreen(CumulativeRecharge()); }
void GameMenu::OpenMailUI() { OpenScreen(MailUI()); }
void GameMenu::OpenHopelessUI() { OpenScreen(HopelessUI()); }
void GameMenu::OpenExpeditionUI() { OpenScreen(ExpeditionUI()); }
void GameMenu::OpenExpeditionRefreshUI() { OpenScreen(ExpeditionRefreshUI()); }
void GameMenu::OpenExpeditionShopUI() { OpenScreen(ExpeditionShopUI()); }
void GameMenu::OpenFunctionPreviewUI() { OpenScreen(FunctionPreviewUI()); }
void GameMenu::OpenBagPopUpUI() { OpenScreen(BagPopUpUI()); }
void GameMenu::OpenSpecialPackageUI() { OpenScreen(SpecialPackageUI()); }
void GameMenu::OpenWorldBossUI() { OpenScreen(WorldBossUI()); }
void GameMenu::OpenMainRankingUI() { OpenScreen(MainRankingUI()); }
void GameMenu::OpenPlayerInfoUI() { OpenScreen(PlayerInfoUI()); }
void GameMenu::OpenRenamePopUpUI() { OpenScreen(RenamePopUpUI()); }
void GameMenu::OpenBlessingBuffUI() { OpenScreen(BlessingBuffUI()); }
void GameMenu::OpenRechargeGiftFirstUI() { OpenScreen(RechargeGiftFirstUI()); }
void GameMenu::OpenCustomerServiceUI() { OpenScreen(CustomerServiceUI()); }
void GameMenu::OpenCNewYearShopUI() { OpenScreen(CNewYearShopUI()); }
void GameMenu::OpenCNewYearTaskUI() { OpenScreen(CNewYearTaskUI()); }
void GameMenu::OpenCNewYearExchangeUI() { OpenScreen(CNewYearExchangeUI()); }
void GameMenu::OpenCNewYearGiftMoreUI() { OpenScreen(CNewYearGiftMoreUI()); }
void GameMenu::OpenMakePopUpUI() { OpenScreen(MakePopUpUI()); }
void GameMenu::OpenDefendModeUI() { OpenScreen(DefendModeUI()); }
void GameMenu::OpenSkinGiftUI() { OpenScreen(SkinGiftActivityUI()); }
void GameMenu::OpenActivityTaskUI(int a0) { OpenScreen(ActivityTaskUI(), std::move(a0)); }
void GameMenu::OpenActivityShopUI(int a0) { OpenScreen(ActivityShopUI(), std::move(a0)); }
void GameMenu::OpenSWeaponOnTrialUI(int a0) { OpenScreen(SWeaponOnTrialUI(), std::move(a0)); }
void GameMenu::OpenSWeaponTicketPopUpUI(int a0) { OpenScreen(SWeaponTicketPopUpUI(), std::move(a0)); }
void GameMenu::OpenSRoleActivityTaskUI(int a0) { OpenScreen(SRoleActivityTaskUI(), std::move(a0)); }
void GameMenu::OpenSRoleActivityShopUI(int a0) { OpenScreen(SRoleActivityShopUI(), std::move(a0)); }
void GameMenu::OpenSRoleOnTrialUI(int a0) { OpenScreen(SRoleOnTrialUI(), std::move(a0)); }
void GameMenu::OpenActivityBattlePassUI(int a0) { OpenScreen(ActivityBattlePassUI(), std::move(a0)); }
void GameMenu::OpenSigninBiweeklyUI(int a0) { OpenScreen(SigninBiweeklyUI(), std::move(a0)); }
void GameMenu::OpenSWeaponWheelUI(int a0, bool a1) { OpenScreen(SWeaponWheelUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenSRoleWheelUI(int a0, bool a1) { OpenScreen(SRoleWheelUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenSRoleUIButtonBarMenu(int a0, int a1) { OpenScreen(SRoleUIButtonBarMenu(), std::move(a0), std::move(a1)); }
void GameMenu::OpenSWeaponOddsTipUI(int a0) { OpenScreen(SWeaponOddsTipUI(), std::move(a0)); }
void GameMenu::OpenSWeaponObtainUI(int a0) { OpenScreen(SWeaponObtainUI(), std::move(a0)); }
void GameMenu::OpenSRoleObtainUI(int a0) { OpenScreen(SRoleObtainUI(), std::move(a0)); }
void GameMenu::OpenRoleShowInfoUI(int a0) { OpenScreen(RoleShowInfoUI(), std::move(a0)); }
void GameMenu::OpenSpyIsUnlockUI(int a0) { OpenScreen(SpyIsUnlockUI(), std::move(a0)); }
void GameMenu::OpenSpyObtainUI(int a0) { OpenScreen(SpyObtainUI(), std::move(a0)); }
void GameMenu::OpenRoleShowInfoNewUI(int a0) { OpenScreen(RoleShowInfoNewUI(), std::move(a0)); }
void GameMenu::OpenSpySkinIsUnlockUI(int a0) { OpenScreen(SpySkinIsUnlockUI(), std::move(a0)); }
void GameMenu::OpenSpySkinObtainUI(int a0) { OpenScreen(SpySkinObtainUI(), std::move(a0)); }
void GameMenu::OpenWeaponSkinIsUnlockUI(int a0) { OpenScreen(WeaponSkinIsUnlockUI(), std::move(a0)); }
void GameMenu::OpenRightRightTouchUIButton(int a0) { OpenScreen(RightRightTouchUIButton(), std::move(a0)); }
void GameMenu::OpenDefenseBeamRewardUI(int a0) { OpenScreen(DefendBeamRewardUI(), std::move(a0)); }
void GameMenu::OpenCNewYearUIButtonBarMenuUI(int a0) { OpenScreen(CNewYearUIButtonBarMenu(), std::move(a0)); }
void GameMenu::OpenCNewYearGiftUI(int a0) { OpenScreen(CNewYearGiftButtonBarMenu(), std::move(a0)); }
void GameMenu::OpenDiscountGiftFirstUI(int a0) { OpenScreen(DiscountGiftFirstUI(), std::move(a0)); }
void GameMenu::OpenDiscountGiftSecondUI(int a0) { OpenScreen(DiscountGiftSecondUI(), std::move(a0)); }
void GameMenu::OpenCNewYearTrainUI(bool a0) { OpenScreen(CNewYearTrainUI(), std::move(a0)); }
void GameMenu::OpenCNewYearGiftShowUI(bool a0) { OpenScreen(CNewYearGiftShowUI(), std::move(a0)); }
void GameMenu::OpenShowEquipmentPopUpUI(RewardInfo a0) { OpenScreen(ShowEquipmentPopUpUI(), std::move(a0)); }
void GameMenu::OpenSelectPropUI(RewardInfo a0) { OpenScreen(SelectPropUI(), std::move(a0)); }
void GameMenu::OpenResetRoleUI(RewardInfo a0) { OpenScreen(ResetRoleUI(), std::move(a0)); }
void GameMenu::OpenSummerKingBlockUI(RewardInfo a0, bool a1) { OpenScreen(SummerKingBlockUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenEquipmentMergeUI(std::function<void()> a0) { OpenScreen(EquipmentMergeUI(), std::move(a0)); }
void GameMenu::OpenHaloSkillUI(std::function<void()> a0) { OpenScreen(HaloSkillUI(), std::move(a0)); }
void GameMenu::OpenMonthCardPopUpUI(std::function<void(std::string)> a0) { OpenScreen(MonthCardPopUpUI(), std::move(a0)); }
void GameMenu::OpenDressUpUI(int a0, std::function<void()> a1) { OpenScreen(DressUpUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenDressSkinInfoUI(int a0, int a1, TFromUIType a2) { OpenScreen(DressSkinInfoUI(), std::move(a0), std::move(a1), std::move(a2)); }
void GameMenu::OpenSkinMergeUI(std::shared_ptr<SkinInfo> a0, std::function<void()> a1) { OpenScreen(SkinMergeUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenSkinMergeSucceedUI(std::shared_ptr<SkinInfo> a0, std::vector<RewardInfo> a1, std::shared_ptr<MergeSkinResponse> a2) { OpenScreen(SkinMergeSucceedUI(), std::move(a0), std::move(a1), std::move(a2)); }
void GameMenu::OpenEquipmentInfoUI(EquipDynamicData a0, EquipInfoUIMode a1) { OpenScreen(EquipmentInfoUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenEquipmentDowngradeUI(EquipDynamicData a0) { OpenScreen(EquipmentDowngradeUI(), std::move(a0)); }
void GameMenu::OpenEquipmentMergeSucceedUI(EquipDynamicData a0, std::vector<RewardInfo> a1) { OpenScreen(EquipmentMergeSucceedUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenShowDetailsPopUpUI(int a0, std::vector<std::shared_ptr<ChestRewardInfo>> a1) { OpenScreen(ShowDetailsPopUpUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenRolesPopUpUI(FriendData a0, bool a1) { OpenScreen(RolesPopUpUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenChallengePopUpUI(std::shared_ptr<BigMapInfo> a0, int a1) { OpenScreen(ChallengePopUpUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenHopelessPopUpUI(std::shared_ptr<BigMapInfo> a0) { OpenScreen(HopelessPopUpUI(), std::move(a0)); }
void GameMenu::OpenUnlockModulesUI(std::vector<int> a0) { OpenScreen(UnlockModulesUI(), std::move(a0)); }
void GameMenu::OpenDefendChooseRoleUI(std::shared_ptr<PlayerRoleData> a0, std::shared_ptr<OnDefenseSelectDelegate> a1) { OpenScreen(DefendChooseRoleUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenDefendChooseWeaponUI(std::shared_ptr<PlayerRoleData> a0, std::shared_ptr<OnDefenseSelectDelegate> a1) { OpenScreen(DefendChooseWeaponUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenDefendChooseEquipUI(std::shared_ptr<PlayerRoleData> a0, std::shared_ptr<OnDefenseSelectDelegate> a1) { OpenScreen(DefendChooseEquipUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenBossRankingUI(RankingType a0) { OpenScreen(BossRankingUI(), std::move(a0)); }
void GameMenu::OpenOpenChestUI(std::vector<RewardInfo> a0, ChestStyle a1) { OpenScreen(OpenChestUI(), std::move(a0), std::move(a1)); }
void GameMenu::OpenBuildingChoiceUI(std::vector<std::shared_ptr<ChoiceData>> a0, std::function<void(std::shared_ptr<ChoiceData>)> a1, std::string a2) { OpenScreen(BuildingChoiceUI(), std::move(a0), std::move(a1), std::move(a2)); }

// ---- Events with handlers of their own ----
void GameMenu::ShowLoading(bool show) {
    if (engine::GameObject* mask = LoadingMask.Get()) mask->SetActive(show);
}

void GameMenu::ShowBlackLoading(bool show) {
    if (engine::GameObject* mask = BlackLoadingMask.Get()) mask->SetActive(show);
}

void GameMenu::OnPanelClose(engine::GameObject* go, bool) {
    if (go) go->SetActive(false);
}

void GameMenu::ShowRewardUI(std::vector<RewardInfo> rewardInfos) { ShowRewardUI(std::move(rewardInfos), nullptr); }

void GameMenu::ShowRewardUI(std::vector<RewardInfo> rewardInfos, std::function<void()> callback) {
    OpenScreen(ObtainUI(), std::move(rewardInfos), std::move(callback));
}

namespace {

// The activity records come with the activity system's table; until then no id has one.
bool HasActivityRecord(int) { return false; }

}  // namespace

void GameMenu::OpenActivityUIButtonBarMenuUI(int activityId, int tabIndex) {
    if (!HasActivityRecord(activityId)) return;
    OpenScreen(ActivityUIButtonBarMenuUI(), activityId, tabIndex);
}

void GameMenu::OpenRechargeActivityUI() {
    isShowingFirstRecharge = true;
    OpenScreen(RechargeUI(), true);
}

void GameMenu::OpenBattlePassUI() { OpenScreen(BattlePassUI(), false); }

void GameMenu::OpenEquipmentMergeAllSucceedUI(std::vector<RewardInfo> rewards) {
    ::EquipmentMergeSucceedUI* screen = EquipmentMergeSucceedUI();
    if (!screen) return;
    screen->gameObject()->SetActive(true);
    screen->InitMergeAll(std::move(rewards));
}

namespace {

void RefreshTopBar(GameMenu& menu) {
    if (::MainUITopBar* bar = menu.MainUITopBar()) bar->Init();
}

}  // namespace

void GameMenu::OpenFundUI() {
    OpenScreen(FundUI());
    RefreshTopBar(*this);
}

void GameMenu::OpenMonthCardUI() {
    OpenScreen(MonthCardUI());
    RefreshTopBar(*this);
}

void GameMenu::OpenSecretRealmUI() {
    OpenScreen(SecretRealmUI());
    RefreshTopBar(*this);
}

void GameMenu::OpenSpyUI(std::function<void()> callback) {
    OpenScreen(SpyUI());
    if (callback) callback();
    GameEventManager::TriggerEvent(GameEvents::ShowRoleExpCurrency, true);
}

void GameMenu::OpenWeaponSkinUI(std::function<void()> callback) {
    OpenScreen(WeaponSkinUI());
    if (callback) callback();
}

void GameMenu::OpenSigninUI() {
    isShowingLoginReward = true;
    OpenScreen(SigninUI());
}

void GameMenu::CloseSigninUI() { isShowingLoginReward = false; }

void GameMenu::OpenAddUpRechargeUI() {
    isShowNewRoleAccRecharge = true;
    OpenScreen(AddUpRechargeUI());
}

void GameMenu::CloseNewRoleRechargeActivityUI() { isShowNewRoleAccRecharge = false; }

void GameMenu::OpenAddUpMonthCardUI() {
    OpenScreen(AddUpMonthCardUI());
    isShowingAddUpMonthCardUI = true;
}

void GameMenu::OpenChristmasGiftUI() {
    OpenScreen(ChristmasGiftUI());
    isShowSkinGiftRecharge = true;
}

void GameMenu::CloseisShowSkinGiftRechargeUI() { isShowSkinGiftRecharge = false; }
void GameMenu::CloseRechargeActivityUI() { isShowingFirstRecharge = false; }

// The level-up and unlocked-skill steps of the start-up pop-up chain; the chain's next steps come with it.
void GameMenu::OpenLevelUpUI() {
    isShowingLevelUpUI = true;
    OpenScreen(LevelUpUI());
}

void GameMenu::CloseLevelUpUI() { isShowingLevelUpUI = false; }
void GameMenu::CloseUnlockSkillsUI() { isShowingUnlockSkillsUI = false; }
void GameMenu::ClosePatrolUI() { OnRefreshMainMenu(false); }
void GameMenu::CloseSWeaponUI() { OnRefreshMainMenu(false); }
void GameMenu::CloseChapterChestUI() { OnRefreshMainMenu(false); }
void GameMenu::CloseSecretRealmUI() { OnRefreshMainMenu(false); }
void GameMenu::CloseAddUpMonthCardUI() { isShowingAddUpMonthCardUI = false; }

void GameMenu::OpenLuckyTrainUI(PropInfo prop) {
    if (state != GameState::Playing) return;
    OpenScreen(LuckyTrainUI(), std::move(prop));
}

void GameMenu::OpenDefenseResultUI(bool win) {
    ::DefenseResultUI* screen = DefenseResultUI();
    if (!screen) return;
    state = win ? GameState::Win : GameState::Lost;
    HideSkillChoice();
    OpenScreen(screen, win);
}

// ---- The bottom tabs ----
void GameMenu::SwitchBottomMenu(MainUIBottomMenuType type, int shopIndex) {
    if (::MainUIBottomBarMenu* bar = MainUIBottomBarMenu()) bar->ChangeTab(type);
    for (auto& [page, object] : mainMenuUIs) {
        engine::GameObject* live = object.Get();
        if (!live) continue;
        const auto home = mainMenuUIPos.find(page);
        live->transform()->SetLocalPosition(page == type && home != mainMenuUIPos.end() ? home->second : mainPanelOutPos);
    }
    NotifyMainUIMenuHide(type);
    switch (type) {
        case MainUIBottomMenuType::ShopUI:
            if (::ShopUI* shop = ShopUI()) shop->Init(shopIndex);
            break;
        case MainUIBottomMenuType::EquipmentUI:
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
    GameEventManager::TriggerEvent(GameEvents::ShowTalentPointCurrency, type == MainUIBottomMenuType::TalentUI);
    UpdateRedDot();
}

void GameMenu::NotifyMainUIMenuHide(MainUIBottomMenuType ignoreType) {
    const auto hide = [&](MainUIBottomMenuType page, auto* screen) {
        if (page != ignoreType && screen) screen->OnHide();
    };
    hide(MainUIBottomMenuType::ShopUI, ShopUI());
    hide(MainUIBottomMenuType::EquipmentUI, EquipmentUI());
    hide(MainUIBottomMenuType::MainUI, MainUI());
    hide(MainUIBottomMenuType::ChallengeUI, ChallengeUI());
    hide(MainUIBottomMenuType::TalentUI, TalentUI());
}
