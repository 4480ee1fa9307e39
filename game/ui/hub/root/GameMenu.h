#pragma once
// The one UI root: it owns every screen (each placed inactive under it), opens them on their events,
// switches the five bottom tab pages, notices a new day, plays the pending haptic pulse, shows the
// privacy agreement, and takes the player into a battle and back.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/AsyncOperation.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Scene.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/data/EquipInfo.h"
#include "game/data/MapCategory.h"
#include "game/data/SkillGroup.h"
#include "game/data/GameState.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapHyper.h"
#include "game/battle/spawn/DefenseLevelState.h"
#include "game/startup/platform/IronSourceEvents.h"
#include "game/core/DateTime.h"
#include "game/meta/progress/FriendData.h"
#include "game/player/GuideInfo.h"
#include "engine/math/Color.h"
#include "game/data/MainUIBottomMenuType.h"
#include "game/data/PropInfo.h"
#include "game/data/RewardInfo.h"
#include "game/data/ScreenArguments.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/server/GameHelper.h"

class SurvivalHUDPanel;
class ReliveUI;
class IViewTipItem;
class PropInViewPosTips;
class AutoBattleSettingUI;
class GuidePanel;
class SkillChoiceUI;
class VictoryUI;
class DefeatUI;
class WorldBossResultUI;
class SuspendUI;
class MessageBoxUI;
class CommentPanel;
struct MessageBoxUIModel;
class BlessingBuffUI;
#define SC_MENU_SCREEN(Property, Type) class Type;
#include "game/ui/hub/root/GameMenu.Screens.inc"
#undef SC_MENU_SCREEN

class GameMenu : public engine::MonoBehaviour {
public:
    GameMenu();
    GameMenu(const GameMenu& other) = default;

    // The live menu; reads as null before the menu exists and once it is gone.
    static inline engine::Ref<GameMenu> Instance;

    // The category of the map being played or last selected.
    MapCategory CurrentMapCategory = MapCategory::Main;
    GameState state = GameState::Ready;
    // The map of the battle being played, its difficulty set and its 1-based level.
    std::shared_ptr<BigMapInfo> CurrentBigMapInfo;
    std::optional<MapHyper> CurrentMapHyper;
    int CurrentMapLevel = 1;
    // The expedition card chosen for the battle being played.
    int CurrentExpeditionCardIndex = 0;
    // Whether a screen of the battle's popup set is shown (relive, victory, defeat, skill choice, chest
    // lottery, pause, month card): the battle waits while one is.
    bool IsShowingBattlePopup();

    // ---- The road of one battle (GameMenu.Battle.cpp) ----
    // At once: the map recorded, its scene loaded on the spot and the battle world told to build the
    // battle (a battle being played is replaced). False, with the menu left Ready, when the world
    // refuses the map or a scene is loading.
    bool PlayWithSoul(std::shared_ptr<BigMapInfo> map, MapCategory category);
    // A mode's start: the battle recorded and handed to the world, the menu music stopped, the map
    // scene loaded over the next frames (masks shown) and then the battle entered. False, with
    // nothing changed, while a battle is being entered or played, or for a map the world refuses.
    bool PlayWithSoul(std::shared_ptr<EquipInfo> soul, int mainEquipId, MapCategory category,
                      std::shared_ptr<BigMapInfo> map, std::string battleId,
                      std::shared_ptr<PlayerRoleData> playerRoleData = nullptr,
                      std::optional<DefenseLevelState> levelState = std::nullopt);
    // The two routines of scene loading, resumed once a frame.
    engine::Routine LoadSurvialSceneBG(bool isRestore, std::shared_ptr<PlayerRoleData> playerRoleData,
                                       std::optional<DefenseLevelState> levelState);
    engine::Routine SetSceneActive(std::shared_ptr<engine::AsyncOperation> operation, std::shared_ptr<BigMapInfo> map,
                                   bool isRestore, std::shared_ptr<PlayerRoleData> playerRoleData,
                                   std::optional<DefenseLevelState> levelState);
    void UpdateLoadingProgress(float progress);
    // A scene still loading after this much real time is given up: back to Ready, masks off, and the
    // server told that the battle was broken off.
    float SceneLoadLimitSeconds = 20;
    // How the map scene is loaded; the engine's additive load unless set.
    std::function<std::shared_ptr<engine::AsyncOperation>(const std::string&)> LoadSceneAsync;
    // Menu hidden: bars, tab pages parked, the screen the battle was started from.
    void HideAndMoveMainUI();
    // The battle is on: Playing, masks off, badges refreshed.
    void Initialize();
    void PlayInitializeInterstitialAd();
    // Leaves the battle: the sound back on, the battle screens hidden, the pause lifted, the battle
    // left, the player data saved and the map scene unloading behind the black mask; the menu is
    // rebuilt BackToMainSeconds of real time later. Once per battle.
    void DoBackToMain();
    float BackToMainSeconds = 0.5f;
    // Whether the menu's rebuild after a battle is still to come.
    bool IsReturnPending() const { return returnPending; }
    // The end handlers of a rewarded video.
    void OnVideoEnd();
    void OnVideoFailed(IronSourceError error);
    // The hero is in the battle: the loading indicator goes.
    void OnPlayerEnter();

    // ---- Battle screens ----
    // The battle panel and the relive screen, placed inactive in the menu scene; the interface camera.
    engine::Ref<::SurvivalHUDPanel> SurvivalHUDPanel;
    engine::Ref<::ReliveUI> ReliveUI;
    engine::Ref<engine::Camera> UICamera;
    // Revivals in the battle being played; entering a battle resets it.
    int LevelADReliveCount = 0;
    // Times the current map was entered in this session, 1 on its first entry.
    int CurrentMapEnterTimes() const;
    // Once the scene is in (nothing while it loads): the map's music, the battle panel shown, which
    // starts the battle, the menu hidden, Initialize.
    void GoToPlaySurvival();
    // The relive screen, on the battle's relive event.
    void OpenReliveUI();
    // The result and pause screens, placed inactive in the menu scene, and the two-button dialog.
    engine::Ref<::VictoryUI> VictoryUI;
    engine::Ref<::DefeatUI> DefeatUI;
    engine::Ref<::WorldBossResultUI> WorldBossResultUI;
    engine::Ref<::SuspendUI> SuspendUI;
    engine::Ref<::MessageBoxUI> MessageBoxUI;
    // ---- The rate-the-game panel (CommentPanel.cpp): placed inactive; CheckRateShown opens it ----
    engine::Ref<::CommentPanel> CommentPanel;
    // On the battle's result events: the state, the result screen, the analytics event. A defeat
    // first raises the map's best survival time. Nothing happens outside a battle or without the screen.
    void OpenVictoryUI();
    // A result ends the battle: its skill choice goes.
    void HideSkillChoice();
    void OpenDefeatUI();
    void OpenWorldBossResultUI(bool bossBeaten);
    // On the pause event.
    void OpenSuspendUI();
    // An analytics event of the current battle: "scene_lev", "battle_type", "map_id", "map_name", then `extra`.
    void LogBattleEvent(const char* eventName, std::vector<std::pair<std::string, std::string>> extra = {}) const;
    // Forwarded to the battle panel; nothing (none, false) without one.
    PropInViewPosTips* ShowPropTip(IViewTipItem* item, engine::GameObject* tipTemplate, bool ignoreScale);
    void RemovePropTip(PropInViewPosTips* tip);
    bool IsPropTipExist(int uniqueId) const;

    // Greys what it is put on once its "_Gray" is 1.
    std::shared_ptr<engine::Material> UIGrayMat;

    // The frame-rate display.
    engine::Ref<engine::GameObject> GroupTextFps;
    // After the saved game configuration is applied: the frame-rate display shows in the test build
    // or when the configuration asks for it.
    void OnUpdateConfig();
    // The skill choice panel, placed inactive. Opened only while a battle plays; with the level-up
    // prop switch on, the hero gets prop 808 when hurt (else 1010) instead of the panel.
    engine::Ref<::SkillChoiceUI> SkillChoiceUI;
    void OpenSkillChoiceUI(SkillGroup group, std::vector<int> ids, std::function<void(int)> callback);
    void OpenPlayerSkillChoiceUI();

    // The auto-battle settings screen, placed inactive; opened on its event.
    engine::Ref<::AutoBattleSettingUI> AutoBattleSettingUI;
    void OpenAutoBattleSettingUI();

    // The tutorial's layer, set in the scene before the menu wakes.
    engine::Ref<::GuidePanel> GuidePanel;
    // Closes the screens that would cover a tutorial step's target.
    void CloseUIByGuide();
    void CloseUIByGuide(const GuideInfo& info);
    // ---- The start-up pop-up chain (GameMenu.Popups.cpp) ----
    // The main menu comes to the front: unlocked features, a pending level-up or unlocked-skills
    // screen, a pending jump target, the guide, then (with `popupGifts`) at most one pop-up of the
    // day's chain, and the rate prompt after a won battle. Nothing but the gift draw outside Ready.
    void OnRefreshMainMenu(bool popupGifts);
    // Whether the rating panel opened; never while a tutorial step or another pop-up is shown.
    bool CheckRateShown();
    void RandomLimitPanelIndex();
    void TryPlayUnlockModuleAnim();
    bool IsCanOpenUnlockSkillsUI();
    void OpenUnlockSkillsUI();
    // The chain's stages in order; each takes and returns whether a pop-up is already shown.
    bool CheckOpenLoginRewardPanel(bool shown);
    bool CheckOpenSkinGiftPanel(bool shown);
    bool CheckOpenFristRechargePanel(bool shown);
    bool CheckOpenNewRoleAccRechargePanel(bool shown);
    bool CheckOpenAddUpMonthCardUI(bool shown);
    bool CheckOpenLimitTimePanel(bool shown);
    // The recharge screen on its rewards page.
    void OpenRechargeRewardTab();
    // Any of the four activity containers shown.
    bool AnyActivityShown();
    // 1 once the limited-time gift was offered; kept while the root lives.
    int LimitTimeGiftOpen = 0;
    // The game day whose login the quests last heard of.
    DateTime loginReportedDay;

    // Nothing to refresh on the hub.
    void UpdateBtnActivity();

    // ---- Lifecycle (GameMenu.cpp) ----
    // Calls RedDotSystem's full refresh through the live root; nothing before the menu exists.
    static void UpdateRedDot();
    // The steps of starting the main menu; Restart is both, as after a battle.
    void OnStart();
    void OnStartEnd();
    void InitMainMenu();
    void Restart();
    // The first login's verification (or every start's, when the configuration asks), then `success`.
    engine::Routine DoComplianceProgress(std::function<void()> success);
    void VerifyUserCode(std::function<void()> success);
    // Once a second: whether the local or the universal date moved on since the last look.
    void OnlineDateChecker();
    void CheckNewDay();
    // On a touch outside a battle: after a new day, the resume request and the day's refreshes.
    void CheckNewDayToServer();
    // The agreement dialog; `success` once agreed, `close` once refused where refusing is allowed.
    void StartPrivateAgree(std::function<void()> success, std::function<void()> close);
    void PrivateQuitTip(std::function<void()> cancelHanlder);

    float ShakeMinInterval = 0.2f;
    engine::Vector3 mainPanelOutPos{0, 10000, 0};
    // The five tab pages in bar order, and their home positions, recorded on the first start.
    std::vector<std::pair<MainUIBottomMenuType, engine::Ref<engine::GameObject>>> mainMenuUIs;
    std::map<MainUIBottomMenuType, engine::Vector3> mainMenuUIPos;
    bool needCheckNewDayToServer = false;
    DateTime lastDateCheckDate;
    DateTime lastDateCheckUTCDate;
    // The two masks, and the touch effect's parent and template.
    engine::Ref<engine::GameObject> LoadingMask;
    engine::Ref<engine::GameObject> BlackLoadingMask;
    engine::Ref<engine::GameObject> ClickEffectParent;
    engine::Ref<engine::GameObject> ClickEffectTemplate;
    // Colour per equipment quality, read by the equipment screens.
    std::vector<engine::Color> EquipItemBorderQualityColors, EquipInfoBgQualityColors, EquipInfoGlowQualityColors,
        EquipInfoTextQualityColors;
    // The start-up pop-up chain's flags.
    bool isShowingLevelUpUI = false;
    bool isShowingUnlockSkillsUI = false;
    bool isShowingAddUpMonthCardUI = false;
    bool isShowingLoginReward = false;
    bool isShowingFirstRecharge = false;
    bool isShowNewRoleAccRecharge = false;
    bool isShowSkinGiftRecharge = false;
    int beforeRateShowPopupCount = 0;
    bool IsSceneLoading = false;
    // ---- The main hub (hub/MainUI.cpp) ----
    // Which limited-time gift screen the hub's gift button opens (0 or 1), drawn when the menu refreshes.
    int LimitTimeGiftShowPanelIndex = 0;

    // ---- Screen registry (GameMenu.Screens.cpp) ----
    // Each screen's placed object (set by whoever places the root) and its screen, fetched once; none
    // while its object is not placed (an event for it is then named in one warning).
#define SC_MENU_SCREEN(Property, Type) \
    ::Type* Property();                \
    engine::Ref<engine::GameObject> Property##Object;
#include "game/ui/hub/root/GameMenu.Screens.inc"
#undef SC_MENU_SCREEN
    // The top bar's coin and diamond labels, targets of the flying currency.
    engine::GameObject* ImgCoin();
    engine::GameObject* ImgDiamond();
    // Whether these event containers are shown (read by the start-up pop-up chain).
    bool isShowActivitySRole();
    bool isShowActivitySWeapon();
    bool isShowActivitySignin();
    bool isShowActivityCumulativeRecharge();

    // ---- Opening screens (GameMenu.Screens.cpp): one handler per event, named after it ----
    void OpenPatrolPopUpUI();
    void OpenSummerMission();
    void OpenSummerExchange();
    void OpenPatrolUI();
    void OpenSelectMapUI();
    void OpenServiceRewardsUI();
    void OpenSummerShopUI();
    void OpenSettingUI();
    void OpenMissionUI();
    void OpenChapterChestUI();
    void OpenNewbieSevenUI();
    void OpenLuckSpinUI();
    void OpenRightRightTouchUI();
    void OpenEnergyPopUpUI();
    void OpenGoldenPigUI();
    void OpenAddFriendPopUpUI();
    void OpenFriendPopUpUI();
    void OpenHalloweenUI();
    void OpenCumulativeRecharge();
    void OpenMailUI();
    void OpenHopelessUI();
    void OpenExpeditionUI();
    void OpenExpeditionRefreshUI();
    void OpenExpeditionShopUI();
    void OpenFunctionPreviewUI();
    void OpenBagPopUpUI();
    void OpenSpecialPackageUI();
    void OpenWorldBossUI();
    void OpenMainRankingUI();
    void OpenPlayerInfoUI();
    void OpenRenamePopUpUI();
    void OpenBlessingBuffUI();
    void OpenRechargeGiftFirstUI();
    void OpenCustomerServiceUI();
    void OpenCNewYearShopUI();
    void OpenCNewYearTaskUI();
    void OpenCNewYearExchangeUI();
    void OpenCNewYearGiftMoreUI();
    void OpenMakePopUpUI();
    void OpenDefendModeUI();
    void OpenSkinGiftUI();
    void OpenActivityTaskUI(int);
    void OpenActivityShopUI(int);
    void OpenSWeaponOnTrialUI(int);
    void OpenSWeaponTicketPopUpUI(int);
    void OpenSRoleActivityTaskUI(int);
    void OpenSRoleActivityShopUI(int);
    void OpenSRoleOnTrialUI(int);
    void OpenActivityBattlePassUI(int);
    void OpenSigninBiweeklyUI(int);
    void OpenSWeaponWheelUI(int, bool);
    void OpenSRoleWheelUI(int, bool);
    void OpenSRoleUIButtonBarMenu(int, int);
    void OpenSWeaponOddsTipUI(int);
    void OpenSWeaponObtainUI(int);
    void OpenSRoleObtainUI(int);
    void OpenRoleShowInfoUI(int);
    void OpenSpyIsUnlockUI(int);
    void OpenSpyObtainUI(int);
    void OpenRoleShowInfoNewUI(int);
    void OpenSpySkinIsUnlockUI(int);
    void OpenSpySkinObtainUI(int);
    void OpenWeaponSkinIsUnlockUI(int);
    void OpenRightRightTouchUIButton(int);
    void OpenDefenseBeamRewardUI(int);
    void OpenCNewYearUIButtonBarMenuUI(int);
    void OpenCNewYearGiftUI(int);
    void OpenDiscountGiftFirstUI(int);
    void OpenDiscountGiftSecondUI(int);
    void OpenCNewYearTrainUI(bool);
    void OpenCNewYearGiftShowUI(bool);
    void OpenShowEquipmentPopUpUI(RewardInfo);
    void OpenSelectPropUI(RewardInfo);
    void OpenResetRoleUI(RewardInfo);
    void OpenSummerKingBlockUI(RewardInfo, bool);
    void OpenEquipmentMergeUI(std::function<void()>);
    void OpenHaloSkillUI(std::function<void()>);
    void OpenMonthCardPopUpUI(std::function<void(std::string)>);
    void OpenDressUpUI(int, std::function<void()>);
    void OpenDressSkinInfoUI(int, int, TFromUIType);
    void OpenSkinMergeUI(std::shared_ptr<SkinInfo>, std::function<void()>);
    void OpenSkinMergeSucceedUI(std::shared_ptr<SkinInfo>, std::vector<RewardInfo>, std::shared_ptr<MergeSkinResponse>);
    void OpenEquipmentInfoUI(EquipDynamicData, EquipInfoUIMode);
    void OpenEquipmentDowngradeUI(EquipDynamicData);
    void OpenEquipmentMergeSucceedUI(EquipDynamicData, std::vector<RewardInfo>);
    void OpenShowDetailsPopUpUI(int, std::vector<std::shared_ptr<ChestRewardInfo>>);
    void OpenRolesPopUpUI(FriendData, bool);
    void OpenChallengePopUpUI(std::shared_ptr<BigMapInfo>, int);
    void OpenHopelessPopUpUI(std::shared_ptr<BigMapInfo>);
    void OpenUnlockModulesUI(std::vector<int>);
    void OpenDefendChooseRoleUI(std::shared_ptr<PlayerRoleData>, std::shared_ptr<OnDefenseSelectDelegate>);
    void OpenDefendChooseWeaponUI(std::shared_ptr<PlayerRoleData>, std::shared_ptr<OnDefenseSelectDelegate>);
    void OpenDefendChooseEquipUI(std::shared_ptr<PlayerRoleData>, std::shared_ptr<OnDefenseSelectDelegate>);
    void OpenBossRankingUI(RankingType);
    void OpenOpenChestUI(std::vector<RewardInfo>, ChestStyle);
    void OpenBuildingChoiceUI(std::vector<std::shared_ptr<ChoiceData>>, std::function<void(std::shared_ptr<ChoiceData>)>, std::string);
    void ShowLoading(bool show);
    void ShowBlackLoading(bool show);
    void OnPanelClose(engine::GameObject* go, bool removeFromStack);
    void ShowRewardUI(std::vector<RewardInfo> rewardInfos);
    void ShowRewardUI(std::vector<RewardInfo> rewardInfos, std::function<void()> callback);
    void OpenActivityUIButtonBarMenuUI(int activityId, int tabIndex);
    void OpenRechargeActivityUI();
    void OpenBattlePassUI();
    void OpenEquipmentMergeAllSucceedUI(std::vector<RewardInfo> rewards);
    void OpenFundUI();
    void OpenMonthCardUI();
    void OpenSecretRealmUI();
    void OpenSpyUI(std::function<void()> callback);
    void OpenWeaponSkinUI(std::function<void()> callback);
    void OpenSigninUI();
    void CloseSigninUI();
    void OpenAddUpRechargeUI();
    void CloseNewRoleRechargeActivityUI();
    void OpenAddUpMonthCardUI();
    void OpenChristmasGiftUI();
    void CloseisShowSkinGiftRechargeUI();
    void CloseRechargeActivityUI();
    void OpenLevelUpUI();
    void CloseLevelUpUI();
    void CloseUnlockSkillsUI();
    void ClosePatrolUI();
    void CloseSWeaponUI();
    void OpenLuckyTrainUI(PropInfo prop);
    void OpenDefenseResultUI(bool win);
    void CloseChapterChestUI();
    void CloseSecretRealmUI();
    void CloseAddUpMonthCardUI();
    // The bottom tabs: the page of `type` to the front, the others parked, each told, the chosen one
    // initialised (`shopIndex` is the shop's own tab).
    void SwitchBottomMenu(MainUIBottomMenuType type, int shopIndex);
    void NotifyMainUIMenuHide(MainUIBottomMenuType ignoreType);

protected:
    // Adds (true) or removes every listener of the screen events.
    void Listen(bool add);
    void Awake() override;
    void Start() override;
    void Update() override;
    void UnloadMapScene();
    bool CanEnterBattle() const;
    void RecordBattle(const std::shared_ptr<BigMapInfo>& map, MapCategory category);
    // The scene did not load or the world refused it once loaded.
    void FailBattleEntry();
    // The menu's rebuild after a battle, now: when its time comes, or when a battle is entered first.
    void FinishPendingReturn();
    bool battleEntered = false;
    bool returnPending = false;
    int returnToken = 0;
    engine::Scene* menuScene = nullptr;
    std::string mapSceneName;
    std::map<int, int> mapEnterTimes;
    // The five-minute online event's name (set on waking) and parameters, written over at each
    // send: it may come in a battle frame.
    std::string onlineEventName;
    std::vector<std::pair<std::string, std::string>> onlineEventPairs{{"state", ""}, {"utc_time", ""}};
    // Game time of the last haptic pulse and of the last date check.
    float lastShakeTime = 0;
    float lastDateCheckTime = 0;
    // Real time of the last resume request sent for a new day (a failed one is sent again later).
    float newDayResumeSentAt = -1;
    static constexpr float kNewDayResumeRetrySeconds = 10;
    // The touch effect at the pointer, gone a second later.
    void ShowClickEffect();
    // After a battle: the screen of the category it was played from.
    void ReopenLastBattleScreen();
#define SC_MENU_SCREEN(Property, Type) engine::Ref<::Type> Property##Cache;
#include "game/ui/hub/root/GameMenu.Screens.inc"
#undef SC_MENU_SCREEN
    std::set<std::string> warnedUnplaced;
    template <class T>
    T* FetchScreen(const engine::Ref<engine::GameObject>& object, engine::Ref<T>& cache);
    template <class Screen, class... Args>
    void OpenScreen(Screen* screen, const char* name, Args&&... args);

    void OnDestroy() override;
};
