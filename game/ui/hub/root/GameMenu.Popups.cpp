// The main menu's refresh each time it comes to the front: newly unlocked features, a pending
// level-up or unlocked-skills screen, a pending jump target, the guide, and at most one promotional
// pop-up of the day's chain, then the rate prompt after a won battle.

#include "engine/math/Random.h"
#include "game/battle/hud/DefeatUI.h"
#include "game/battle/hud/ReliveUI.h"
#include "game/battle/hud/SkillChoiceUI.h"
#include "game/battle/hud/SuspendUI.h"
#include "game/battle/hud/VictoryUI.h"
#include "game/battle/flow/GuideManager.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/player/UserShopData.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLoader.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/events/EventScreens.h"
#include "game/ui/hub/CommentPanel.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/hub/missions/MissionScreens.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "game/ui/shop/ShopScreens.h"

namespace {

// Tested by every stage and by the rate prompt. The guide event is sent before them in a refresh,
// so a guide that starts there already holds them back.
bool Guiding() { return GuideManager::Instance().IsGuiding; }

// Looks at the object's own active flag, while Live asks about the hierarchy. A null screen counts
// as not shown in both.
template <class Screen>
bool Shown(Screen* screen) {
    return screen && screen->gameObject()->activeSelf();
}

// Active in the scene, as the battle's popup set counts its screens.
template <class Screen>
bool Live(Screen* screen) {
    return screen && screen->gameObject()->activeInHierarchy();
}

// An absent table counts as 0 entries. The login stage then shows nothing, because a count of 0
// taken rewards fails 0 < 0.
template <class Map>
int Entries(const std::optional<Map>& table) {
    return table ? static_cast<int>(table->size()) : 0;
}

// The New Year gift's activity has an end time while it runs.
bool NewYearGiftRunning() {
    return ActivitySystem::GetActivityEndTime(std::optional<std::string>(StaticDatas::CNewYearGiftTimeAct)).has_value();
}

constexpr int kNewRoleTroopId = 105;
constexpr int kNewYearGiftMaxBuys = 3;

}  // namespace

// Covers just these four activities. Level-up, login reward, first recharge and the month card
// have flags of their own, which callers must test separately.
bool GameMenu::AnyActivityShown() {
    return isShowActivitySRole() || isShowActivitySWeapon() || isShowActivitySignin() || isShowActivityCumulativeRecharge();
}

void GameMenu::OnRefreshMainMenu(bool popupGifts) {
    // Rolled ahead of the early return, so even a refresh that is stopped there can change which
    // limited-time panel comes next.
    RandomLimitPanelIndex();
    if (Shown(PatrolUI()) || Shown(PatrolPopUpUI()) || Shown(ActivityBattlePassUI()) || state != GameState::Ready) return;
    TryPlayUnlockModuleAnim();
    // Level-up goes first and the two never open in the same refresh. Unlocked skills can get
    // their turn when CloseLevelUpUI refreshes again.
    if (UserLevelSystem::HasNewLevelToShowCount() >= 1) {
        OpenLevelUpUI();
    } else if (IsCanOpenUnlockSkillsUI()) {
        OpenUnlockSkillsUI();
    }
    if (GameLoader* loader = GameLoader::Instance(); loader && !loader->CardId.empty()) {
        // The target is copied before CardId is cleared, and cleared before the jump, so a refresh
        // set off by the jump does not repeat it. The return skips the guide, gifts and rate
        // prompt.
        const std::string target = loader->CardId;
        loader->CardId.clear();
        GameHelper::GotoScene(target, "");
        return;
    }
    // The guide hears of the main menu only when none of these screens covers it, including a
    // level-up or skills screen whose flag was set just above.
    if (!isShowingLevelUpUI && !isShowingUnlockSkillsUI && !isShowActivityCumulativeRecharge() && !isShowingFirstRecharge &&
        !isShowingLoginReward && !isShowActivitySRole() && !isShowActivitySWeapon() && !isShowActivitySignin() &&
        !isShowSkinGiftRecharge && !isShowingAddUpMonthCardUI) {
        GuideManager::Instance().OnGuideEvent(GuideEvent::UpdateMainMenu);
    }
    if (popupGifts) {
        // The value handed from stage to stage means a pop-up is already up. The login stage runs
        // even with IsPopGift off; the others need it.
        bool shown = CheckOpenLoginRewardPanel(false);
        if (StaticDatas::IsPopGift) {
            shown = CheckOpenSkinGiftPanel(shown);
            shown = CheckOpenFristRechargePanel(shown);
            shown = CheckOpenNewRoleAccRechargePanel(shown);
            shown = CheckOpenAddUpMonthCardUI(shown);
            CheckOpenLimitTimePanel(shown);
        }
    }
    // The sign-in pop-up adds 1 to the counter and still passes this test, while the first
    // recharge adds 99 and fails it.
    if (GameDataManager::IsFromWin && beforeRateShowPopupCount <= 1) CheckRateShown();
}

void GameMenu::RandomLimitPanelIndex() {
    if (UserData::IsLimintTimeGiftShow()) LimitTimeGiftShowPanelIndex = engine::Random::Range(0, 2);
}

void GameMenu::TryPlayUnlockModuleAnim() {
    const std::vector<int>& ids = FunctionOpenSystem::GetNewFunctionUnlockedIds();
    // The event gets its own copy of the ids, so a handler does not depend on the system's list
    // staying unchanged.
    if (!ids.empty()) EventDispatcher::TriggerEvent(Texts::EventOpenUnlockModulesUI, std::vector<int>(ids));
}

bool GameMenu::IsCanOpenUnlockSkillsUI() {
    const auto& skills = GameDataManager::UnlockSkillInfoDic;
    // The table is keyed one past the last passed map: with PassedBigMapIndex at 4, entry 5 must
    // exist. A missing table gives false.
    return UserData::HasNewUnlockSkillsToShow && skills && skills->count(UserData::PassedBigMapIndex + 1) > 0;
}

void GameMenu::CloseLevelUpUI() {
    // The flag must drop before the refresh, because the stages and the guide check refuse to act
    // while it is set.
    isShowingLevelUpUI = false;
    OnRefreshMainMenu(true);
}

void GameMenu::CloseUnlockSkillsUI() {
    isShowingUnlockSkillsUI = false;
    // Passing false leaves out the whole gift chain, so closing this screen leads to no promotion.
    OnRefreshMainMenu(false);
}

// ---- The stages: each passes on a pop-up already shown, else shows its own or not ----
bool GameMenu::CheckOpenLoginRewardPanel(bool shown) {
    if (shown) return true;
    if (!GameHelper::CheckModuleOpen(ModuleType::Sign)) return false;
    // Every refresh gets this far; the quests hear of the day's login only once.
    const DateTime today = UserData::Today().Date();
    if (loginReportedDay != today) {
        // Stored before the quests are told, so a refresh triggered by their handling finds the
        // day already reported.
        loginReportedDay = today;
        SurvivalQuestsManager::OnQuestEvent(SurvivalCompleteType::Login, -1, 1, QuestsOperator::Add);
        SurvivalQuestsManager::OnQuestNewbie(SurvivalCompleteType::Login, UserData::NewbieSevenDays(), 1, QuestsOperator::Add);
    }
    // These checks come before the stage counter moves, so a blocked stage keeps its turn for a
    // later refresh.
    if (Guiding() || isShowingLevelUpUI || isShowingUnlockSkillsUI || isShowingAddUpMonthCardUI || isShowActivityCumulativeRecharge())
        return false;
    // IsFristGame works as the position in the chain: 0 login, 1 skin gift, 2 first recharge, 3
    // new role, 4 past them. A stage that advances it without showing anything lets the next one
    // run in the same refresh, so 0 can become 1 and then 2.
    if (UserData::IsFristGame != 0) return false;
    UserData::IsFristGame = 1;
    // Needs rewards left and none taken today. With 7 entries and 7 taken, 7 < 7 fails and nothing
    // opens.
    if (UserData::LoginRewardTimes() < Entries(GameDataManager::rewardInfoList) &&
        UserData::LastLoginRewardData().Date() != UserData::Now().Date()) {
        OpenSigninUI();
        ++beforeRateShowPopupCount;
        return true;
    }
    return false;
}

bool GameMenu::CheckOpenSkinGiftPanel(bool shown) {
    if (shown) return true;
    if (Guiding() || isShowingLevelUpUI || isShowingUnlockSkillsUI || isShowingAddUpMonthCardUI || isShowingLoginReward ||
        isShowingFirstRecharge || isShowNewRoleAccRecharge || AnyActivityShown())
        return false;
    if (UserData::IsFristGame != 1) return false;
    // The turn is used up even if the gift turns out not to be running, so the chain moves on.
    UserData::IsFristGame = 2;
    if (UserData::userShopData && UserData::userShopData->BuyNewYearGiftTimes > kNewYearGiftMaxBuys) return false;
    if (!NewYearGiftRunning() || !StaticDatas::IsCNewYearGiftOpen) return false;
    OpenCNewYearGiftUI(1);
    return true;
}

bool GameMenu::CheckOpenFristRechargePanel(bool shown) {
    if (shown) return true;
    if (Guiding() || isShowingLevelUpUI || isShowingUnlockSkillsUI || isShowingAddUpMonthCardUI || isShowingLoginReward ||
        AnyActivityShown())
        return false;
    // At level 1 the counter stays at 2, so this stage is tried again once the player has levelled
    // up.
    if (UserData::IsFristGame != 2 || UserLevelSystem::UserLevel() <= 1) return false;
    UserData::IsFristGame = 3;
    // A table is finished when its day is past its last entry: 3 entries are done on day 4, not on
    // day 3. The screen is skipped only if all three are finished.
    if (Entries(GameDataManager::FristRechargeRewardDic) < UserData::RechargeDays() &&
        Entries(GameDataManager::SecondRechargeRewardDic) < UserData::RechargeSecondDays() &&
        Entries(GameDataManager::ThirdRechargeRewardDic) < UserData::RechargeThirdDays())
        return false;
    OpenRechargeRewardTab();
    beforeRateShowPopupCount += 99;
    return true;
}

bool GameMenu::CheckOpenNewRoleAccRechargePanel(bool shown) {
    if (shown) return true;
    // IsCumulativeRechargeOpen is tested before the counter moves, so the stage waits at 3 while
    // the activity is closed.
    if (Guiding() || isShowingLevelUpUI || isShowingUnlockSkillsUI || isShowingAddUpMonthCardUI || isShowingLoginReward ||
        isShowingFirstRecharge || AnyActivityShown() || !StaticDatas::IsCumulativeRechargeOpen)
        return false;
    if (UserData::IsFristGame != 3) return false;
    UserData::IsFristGame = 4;
    if (TroopSystem::CheckTroopOwned(kNewRoleTroopId)) return false;
    OpenAddUpRechargeUI();
    return true;
}

bool GameMenu::CheckOpenAddUpMonthCardUI(bool shown) {
    if (shown) return true;
    // This stage ignores the chain counter and depends on the blessing guide being over with at
    // least one fight counted since.
    if (!UserData::IsBlessingGuideOver || UserData::IsBlessingGuideOverFightTimes < 1 || Guiding() || isShowingLevelUpUI ||
        isShowingUnlockSkillsUI)
        return false;
    OpenAddUpMonthCardUI();
    UserData::SetAddUpMonthCardAutoOpen(false);
    return true;
}

bool GameMenu::CheckOpenLimitTimePanel(bool shown) {
    if (shown) return true;
    if (Guiding() || isShowingLevelUpUI || isShowingUnlockSkillsUI || isShowingAddUpMonthCardUI || isShowingLoginReward ||
        isShowingFirstRecharge || isShowNewRoleAccRecharge || isShowSkinGiftRecharge || AnyActivityShown())
        return false;
    if (!UserData::IsLimintTimeGiftShow() || LimitTimeGiftOpen != 0) return false;
    // Once set, later refreshes stop at the test above for as long as it stays nonzero.
    LimitTimeGiftOpen = 1;
    if (LimitTimeGiftShowPanelIndex == 0) {
        EventDispatcher::TriggerEvent(Texts::EventOpenLimitedTimeGiftUI, 0);
    } else {
        EventDispatcher::TriggerEvent(Texts::EventOpenDiscountGiftSecondUI, 1);
    }
    return true;
}

bool GameMenu::CheckRateShown() {
    if (Guiding() || isShowingLevelUpUI || isShowingUnlockSkillsUI || isShowingAddUpMonthCardUI || isShowingLoginReward ||
        isShowingFirstRecharge || AnyActivityShown())
        return false;
    // A null panel is refused here, so the lines below can use it directly.
    if (!StaticDatas::OpenRate || UserData::IsNewRateShown || UserData::IsRateShownToday || !CommentPanel) return false;
    CommentPanel->gameObject()->SetActive(true);
    CommentPanel->Init();
    return true;
}

bool GameMenu::IsShowingBattlePopup() {
    return Live(ReliveUI.Get()) || Live(VictoryUI.Get()) || Live(DefeatUI.Get()) || Live(SkillChoiceUI.Get()) ||
           Live(LuckyTrainUI()) || Live(SuspendUI.Get()) || Live(MonthCardPopUpUI());
}
