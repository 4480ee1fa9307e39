/*
 * Runs the life of the hub menu, from set-up through each frame to tear-down. Awake publishes the
 * menu, installs the hooks through which lower layers reach it and collects the tab pages; Start
 * then lays out the pages and, once the compliance routine has finished, refreshes the main menu.
 * Update reports online time, limits shakes, watches for a new day and drives the guide and the
 * blessing buffs. Returning from a battle goes through Restart, which repeats the layout and
 * reopens the screen that belongs to the last map category. OnDestroy saves, stops listening and
 * removes the hooks if they still belong to this menu.
 */
#include "game/ui/hub/root/GameMenu.h"

#include "engine/object/SceneManager.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/battle/hud/ReliveUI.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/flow/GuideManager.h"
#include "game/battle/flow/GuidePanel.h"
#include "game/battle/hud/AutoBattleSettingUI.h"
#include "game/battle/hud/SkillChoiceUI.h"
#include "game/battle/actor/Agent.h"
#include "game/core/GameEventManager.h"
#include "game/battle/hud/DefeatUI.h"
#include "game/battle/hud/SuspendUI.h"
#include "game/battle/hud/VictoryUI.h"
#include "game/battle/hud/WorldBossResultUI.h"
#include "engine/audio/AudioListener.h"
#include "game/data/GameDataManager.h"
#include "game/meta/RedDotSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"
#include "game/ui/hub/MessageBoxUI.h"
#include "game/ui/hub/CommentPanel.h"
#include "game/core/EventDispatcher.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/GameLoader.h"
#include "game/startup/ByteDanceAD.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/core/AudioController.h"
#include "game/core/MessageBoxModel.h"
#include "game/core/ShakeManager.h"
#include "engine/base/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/account/AccountScreens.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "game/ui/equipment/EquipmentScreens.h"
#include "game/ui/shop/ShopScreens.h"
#include "game/ui/defense/DefenseScreens.h"

// The grey material is made once with the menu and shared by pointer. MenuContext hands out this
// same object, so changing its properties shows wherever it is used.
GameMenu::GameMenu() : UIGrayMat(std::make_shared<engine::Material>("UIGray", "UI/Gray")) {}

void GameMenu::Awake() {
    Instance = this;
    // The lower layers read the live menu through these; a dead handle reads as the defaults.
    engine::Ref<GameMenu> self(this);
    // Marks whose hooks are installed. OnDestroy compares against it, so it has to be set together
    // with them.
    MenuContext::Owner = this;
    MenuContext::CurrentMapCategory = [self] { return self ? self->CurrentMapCategory : MapCategory::Main; };
    MenuContext::State = [self] { return self ? self->state : GameState::Ready; };
    MenuContext::UIGrayMat = [self] { return self ? self->UIGrayMat : nullptr; };
    MenuContext::SetState = [self](GameState value) {
        if (self) self.Get()->state = value;
    };
    MenuContext::CurrentMapLevel = [self] { return self ? self->CurrentMapLevel : 1; };
    MenuContext::IsShowingPopup = [self] { return self && self.Get()->IsShowingBattlePopup(); };
    StaticDatas::links.MenuUpdateBtnActivity = [self] {
        if (self) self.Get()->UpdateBtnActivity();
    };
    StaticDatas::links.MenuOnUpdateConfig = [self] {
        if (self) self.Get()->OnUpdateConfig();
    };
    GameWorld::links.OnPlayerEnter = [self] {
        if (self) self.Get()->OnPlayerEnter();
    };
    GameWorld::links.CurrentBigMapInfo = [self] { return self ? self->CurrentBigMapInfo : nullptr; };
    GameWorld::links.ShowPropTip = [self](IViewTipItem* item) {
        if (self) self.Get()->ShowPropTip(item, nullptr, false);
    };
    GameWorld::links.ReserveChestTips = [self](int count) {
        if (!self) return;
        if (::SurvivalHUDPanel* panel = self.Get()->SurvivalHUDPanel.Get()) panel->ReservePropTips(count);
    };
    onlineEventName = Texts::StatisticsEventOnlineTime;
    GameWorld::links.KeepSkillChoiceRoom = [self] {
        if (!self) return;
        if (::SkillChoiceUI* panel = self.Get()->SkillChoiceUI.Get()) panel->KeepRoom();
    };
    GuideManager::Instance().Panel = GuidePanel;
    GuideManager::links.CloseUIByGuide = [self] {
        if (self) self.Get()->CloseUIByGuide();
    };
    GuideManager::links.CheckRateShown = [self] {
        if (self) self.Get()->CheckRateShown();
    };
    // Uses activeInHierarchy, so a panel that is switched on under a hidden parent does not hold
    // the pause back.
    GameLauncher::IsPauseHeldBack = [self] {
        if (!self) return false;
        const auto open = [](auto* screen) { return screen && screen->gameObject()->activeInHierarchy(); };
        return open(self->SkillChoiceUI.Get()) || open(self->AutoBattleSettingUI.Get());
    };
    GameHelper::SwitchBottomMenu = [self](MainUIBottomMenuType tab, int subPage) {
        if (self) self.Get()->SwitchBottomMenu(tab, subPage);
    };
    IsSceneLoading = false;
    Listen(true);
    // The tab pages in bar order; enumerations of the map follow it.
    const auto page = [](auto* screen) { return engine::Ref<engine::GameObject>(screen ? screen->gameObject() : nullptr); };
    // A screen that is not placed gives an empty handle, and the loops over this map skip those.
    // Which page an entry shows is settled here, so a page object replaced later is not picked up.
    mainMenuUIs = {{MainUIBottomMenuType::ShopUI, page(ShopUI())},
                   {MainUIBottomMenuType::EquipmentUI, page(EquipmentUI())},
                   {MainUIBottomMenuType::MainUI, page(MainUI())},
                   {MainUIBottomMenuType::ChallengeUI, page(ChallengeUI())},
                   {MainUIBottomMenuType::TalentUI, page(TalentUI())}};
    // Seen as today from the start: the login has just loaded this day's data.
    lastDateCheckDate = UserData::Today();
    lastDateCheckUTCDate = UserData::Today().ToUniversalTime().Date();
    OnUpdateConfig();
}

void GameMenu::Start() {
    // The layout is done at once, while OnStartEnd waits for the routine to succeed. The routine
    // can outlast the menu, hence the weak handle in its callback.
    OnStart();
    engine::Ref<GameMenu> self(this);
    StartRoutine(DoComplianceProgress([self] {
        if (self) self.Get()->OnStartEnd();
    }));
}

void GameMenu::Update() {
    const float realNow = engine::Time::realtimeSinceStartup();
    // Reports every 300 seconds of real time, which game pauses do not stretch. The last send time
    // lives in UserData, so a new menu carries on the same interval.
    if (realNow - UserData::LastSendOnlineEventTime >= 300) {
        UserData::LastSendOnlineEventTime = realNow;
        const date::year_month_day day = DateTime::UtcNow().YearMonthDay();
        char stamp[16];
        // Writes year, month and day padded to eight digits, so 5 March ends in 0305. The 16 bytes
        // hold that and the terminator.
        std::snprintf(stamp, sizeof stamp, "%04d%02u%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                      static_cast<unsigned>(day.day()));
        // The values are overwritten in place, so onlineEventPairs must already hold two entries
        // in this order: the mode, then the day.
        onlineEventPairs[0].second.assign(state == GameState::Playing ? "battle" : "main");
        onlineEventPairs[1].second.assign(stamp);
        GameHelper::TTLogEvent(onlineEventName, onlineEventPairs);
    }
    const float now = engine::Time::time();
    // At most one DoShake per ShakeMinInterval, however many frames pass in between.
    if (now - lastShakeTime >= ShakeMinInterval) {
        lastShakeTime = now;
        ShakeManager::DoShake();
    }
    OnlineDateChecker();
    // The new-day request waits for a touch outside a running battle, so play is not interrupted
    // by it. After a win or defeat the touch still sends it, but the click effect belongs to the
    // Ready state alone.
    if (engine::ui::Input::GetPointerDown() && state != GameState::Playing) {
        CheckNewDayToServer();
        if (state == GameState::Ready) ShowClickEffect();
    }
    GuideManager::Instance().OnUpdate();
    BlessingBuffSystem::OnUpdate();
}

void GameMenu::ShowClickEffect() {
    engine::GameObject* parent = ClickEffectParent.Get();
    const engine::GameObject* effect = ClickEffectTemplate.Get();
    if (!parent || !effect) return;
    const auto* rect = parent->GetComponent<engine::ui::RectTransform>();
    // Turns the screen position into the parent's own coordinates, using the UI camera. No
    // position comes back when the parent has no RectTransform or the conversion fails, and then
    // no effect is made.
    const std::optional<engine::Vector2> at =
        rect ? engine::ui::ScreenPointToLocalPointInRectangle(*rect, engine::ui::Input::pointerPosition(), UICamera.Get())
             : std::nullopt;
    if (!at) return;
    // The copy is created under the parent first, so the local position set next is measured from
    // the same rectangle. It is destroyed after one second, so quick taps can overlap.
    engine::GameObject* made = engine::Object::Instantiate(effect, parent->transform());
    made->transform()->SetLocalPosition(engine::Vector3(at->x, at->y, 0));
    engine::Object::Destroy(made, 1.0f);
}

void GameMenu::UpdateRedDot() {
    // Without a live menu there are no badges to update, so the request is dropped.
    if (!Instance) return;
    // However many changes ask in a frame, the badges are recomputed once, at its end.
    GameHelper::UpdateRedDot();
}

// Used by both Start and Restart, so each step has to stand being repeated on a menu that has
// already been in use.
void GameMenu::OnStart() {
    // With sound off the music still starts, at volume 0.
    if (AudioController* audio = AudioController::Instance.Get())
        audio->BGMPlay(Texts::SoundPathMenuBGM, UserData::EnableSound ? 1.0f : 0.0f);
    state = GameState::Ready;
    TroopSystem::CurrentTrialRoleId = 0;
    if (::SurvivalHUDPanel* panel = SurvivalHUDPanel.Get()) panel->gameObject()->SetActive(false);
    isShowingLevelUpUI = false;
    isShowingUnlockSkillsUI = false;
    // Home positions are recorded only on the first run, while the pages still sit where they were
    // placed. InitMainMenu moves all but the main page out, so recording again at a Restart would
    // store mainPanelOutPos as their home.
    if (mainMenuUIPos.empty()) {
        for (auto& [type, page] : mainMenuUIs) {
            engine::GameObject* live = page.Get();
            if (!live) continue;
            live->SetActive(true);
            mainMenuUIPos[type] = live->transform()->localPosition();
        }
    }
    if (::MainUITopBar* top = MainUITopBar()) {
        top->gameObject()->SetActive(true);
        top->Init();
    }
    if (::MainUIBottomBarMenu* bottom = MainUIBottomBarMenu()) {
        bottom->gameObject()->SetActive(true);
        bottom->Init();
    }
    InitMainMenu();
    SurvivalQuestsManager::OnQuestEvent(SurvivalCompleteType::Level, -1, UserData::BattleUserLevel, QuestsOperator::Max);
    UpdateRedDot();
}

// Puts the main page at home and the others outside, fills the pages, then tells the four outside
// ones that they are hidden. Reopening the last battle's screen comes last because it may switch
// tabs and must not be undone by this layout.
void GameMenu::InitMainMenu() {
    for (auto& [type, page] : mainMenuUIs) {
        engine::GameObject* live = page.Get();
        if (!live) continue;
        live->SetActive(true);
        const auto home = mainMenuUIPos.find(type);
        live->transform()->SetLocalPosition(type == MainUIBottomMenuType::MainUI && home != mainMenuUIPos.end() ? home->second
                                                                                                               : mainPanelOutPos);
    }
    ::ShopUI* shop = ShopUI();
    ::EquipmentUI* equipment = EquipmentUI();
    ::ChallengeUI* challenge = ChallengeUI();
    ::TalentUI* talent = TalentUI();
    if (shop) shop->Init(0);
    if (equipment) equipment->Init(false, false, false);
    if (::MainUI* main = MainUI()) main->Init();
    if (challenge) challenge->Init();
    if (talent) talent->Init();
    // Hiding comes after every Init, so a page is never told to hide before it has been filled.
    if (shop) shop->OnHide();
    if (equipment) equipment->OnHide();
    if (challenge) challenge->OnHide();
    if (talent) talent->OnHide();
    ReopenLastBattleScreen();
}

void GameMenu::ReopenLastBattleScreen() {
    const auto open = [](auto* screen) {
        if (!screen) return;
        screen->gameObject()->SetActive(true);
        screen->Init();
    };
    switch (CurrentMapCategory) {
        case MapCategory::Main: break;
        case MapCategory::Challenge: {
            // The tab is switched before the map is looked up, so the player lands on the
            // challenge page even when the pop-up cannot be opened.
            SwitchBottomMenu(MainUIBottomMenuType::ChallengeUI, 0);
            if (!CurrentBigMapInfo || !GameDataManager::ChallengeMapInfoDicListByGroupId) break;
            const auto group = GameDataManager::ChallengeMapInfoDicListByGroupId->find(CurrentBigMapInfo->GroupId);
            if (group == GameDataManager::ChallengeMapInfoDicListByGroupId->end()) break;
            const auto& maps = group->second;
            int index = -1;
            for (std::size_t i = 0; i < maps.size(); ++i) {
                // Compares by pointer first and by Id second, so a record of the same map held in
                // another object still matches. The third entry gives index 2; with no match the
                // event goes out with -1.
                if (maps[i] == CurrentBigMapInfo || (maps[i] && maps[i]->Id == CurrentBigMapInfo->Id)) {
                    index = static_cast<int>(i);
                    break;
                }
            }
            EventDispatcher::TriggerEvent(Texts::EventOpenChallengePopUpUI, CurrentBigMapInfo, index);
            break;
        }
        case MapCategory::Hopeless:
            open(HopelessUI());
            EventDispatcher::TriggerEvent(Texts::EventOpenHopelessPopUpUI, CurrentBigMapInfo);
            break;
        case MapCategory::WeaponTrial:
            // The trial's activity is known once the activity system keeps the current one.
            break;
        case MapCategory::BossParty: EventDispatcher::TriggerEvent(Texts::EventOpenSecretRealmUI); break;
        case MapCategory::Expedition: open(ExpeditionUI()); break;
        case MapCategory::WorldBoss: open(WorldBossUI()); break;
        case MapCategory::Defense: open(DefendModeUI()); break;
    }
}

void GameMenu::Restart() {
    // Goes straight from one step to the next, without the compliance routine that Start puts
    // between them.
    OnStart();
    OnStartEnd();
}

engine::Routine GameMenu::DoComplianceProgress(std::function<void()> success) {
    // The check runs only at the first login or when IsVerifyAlways is set. With LoginTimes at 5
    // and the switch off, success is called at once and the advertising SDK is not initialised
    // here.
    if (!StaticDatas::IsVerifyAlways && UserData::LoginTimes != 1) {
        if (success) success();
        co_return;
    }
    // The flag is shared because the verification callback may be called after this routine is
    // gone. The loop below looks at it once a frame.
    auto passed = std::make_shared<bool>(false);
    VerifyUserCode([passed] { *passed = true; });
    while (!*passed) co_await engine::WaitForEndOfFrame();
    if (ByteDanceAD* ad = ByteDanceAD::self.Get()) ad->InitSDK();
    if (success) success();
}

void GameMenu::VerifyUserCode(std::function<void()> success) {
    if (success) success();
}

void GameMenu::OnStartEnd() {
    // Set to zero before the refresh, since the pop-ups that the refresh leads to count upwards
    // from here.
    beforeRateShowPopupCount = 0;
    // After other map categories InitMainMenu has already reopened a screen of their own, so the
    // main menu refresh is kept for the main category.
    if (CurrentMapCategory == MapCategory::Main) OnRefreshMainMenu(true);
    if (GameHelper::CheckInterstitialAdCanPlay()) GameHelper::PlayInterstitialAd(nullptr, Texts::VideoWin);
}

void GameMenu::OnlineDateChecker() {
    const float now = engine::Time::time();
    // Limits the day check to about once a second, although Update calls it every frame.
    if (now - lastDateCheckTime < 1.0f) return;
    CheckNewDay();
    lastDateCheckTime = now;
}

void GameMenu::CheckNewDay() {
    const DateTime today = UserData::Today();
    // The local and the UTC date are followed separately and either change makes a refresh due.
    // The early return leaves the UTC date as it was, so if both turn together the second is
    // noticed at the next check and sets the flag again.
    if (lastDateCheckDate.Date() != today.Date()) {
        needCheckNewDayToServer = true;
        lastDateCheckDate = today;
        return;
    }
    const DateTime universal = today.ToUniversalTime();
    if (lastDateCheckUTCDate.Date() != universal.Date()) {
        needCheckNewDayToServer = true;
        lastDateCheckUTCDate = universal;
    }
}

void GameMenu::CheckNewDayToServer() {
    if (!needCheckNewDayToServer) return;
    GameLoader* loader = GameLoader::Instance();
    if (!loader) return;
    // One request at a time; one that got no answer is sent again at a touch a while later.
    const float realNow = engine::Time::realtimeSinceStartup();
    // A negative time means that no request is waiting. Otherwise touches within
    // kNewDayResumeRetrySeconds of the last send are ignored.
    if (newDayResumeSentAt >= 0 && realNow - newDayResumeSentAt < kNewDayResumeRetrySeconds) return;
    // Stamped before the call: if the answer arrives inside OnAppResume, its reset to -1 must not
    // be overwritten afterwards.
    newDayResumeSentAt = realNow;
    engine::Ref<GameMenu> self(this);
    loader->OnAppResume([self] {
        // Cleared only once the resume came back: a failed one keeps the day's refresh owed.
        if (GameMenu* menu = self.Get()) {
            menu->needCheckNewDayToServer = false;
            menu->newDayResumeSentAt = -1;
        }
        // Runs even if the menu has gone in the meantime, because the new day concerns the
        // player's data and not only this screen.
        UserData::OnNewDayWhileRunning();
        UpdateRedDot();
    });
}

void GameMenu::StartPrivateAgree(std::function<void()> success, std::function<void()> close) {
    const std::optional<std::string> agreement = engine::Resources::LoadText("Datas/agreement");
    // Without the agreement text no box is shown and neither callback runs.
    if (!agreement) return;
    auto model = std::make_shared<MessageBoxModel>();
    model->Title = "温馨提示";
    model->Content = *agreement;
    model->BtnOKText = "同意";
    model->BtnCancelText = "不同意";
    model->Type = MessageBoxType::LongContent;
    // Consent is written to storage before success runs, so what follows can rely on it.
    model->OKCallback = [success] {
        UserData::IsPrivateAgree = true;
        UserData::SaveUserData();
        if (success) success();
    };
    engine::Ref<GameMenu> self(this);
    // With IsPrivateQuit set, refusing leads to the quit question, and cancelling that brings this
    // box back with the same callbacks. The player circles between the two until agreeing or
    // quitting, and close is not called on this path.
    model->CloseCallback = [self, success, close] {
        if (StaticDatas::IsPrivateQuit) {
            if (GameMenu* menu = self.Get()) {
                menu->PrivateQuitTip([self, success, close] {
                    if (GameMenu* again = self.Get()) again->StartPrivateAgree(success, close);
                });
            }
            return;
        }
        // A refusal is no consent: only a yes is recorded.
        if (close) close();
    };
    EventDispatcher::TriggerEvent(Texts::EventShowVerifyMessageBox, true, model);
}

void GameMenu::PrivateQuitTip(std::function<void()> cancelHanlder) {
    auto model = std::make_shared<MessageBoxModel>();
    model->Title = "温馨提示";
    model->Content = "您确定要拒绝《隐私政策》和《服务协议》吗？根据相关规定需要您同意《隐私政策》和《服务协议》，我们才能为您服务";
    // The buttons trade their usual roles: the OK side goes back to the agreement and the cancel
    // side quits the game.
    model->BtnOKText = "取消";
    model->OKCallback = std::move(cancelHanlder);
    model->BtnCancelText = "退出游戏";
    model->CloseCallback = [] {
        engine::Debug::Log("Quit");
        engine::Application::Quit();
    };
    EventDispatcher::TriggerEvent(Texts::EventShowVerifyMessageBox, true, model);
}

void GameMenu::CloseUIByGuide() {
    // Each screen that could cover the target closes on its own event.
    EventDispatcher::TriggerEvent(Texts::EventCloseActivityUIButtonBarMenuUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseCNewYearUIButtonBarMenuUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseActivityUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseAccRecharge);
    EventDispatcher::TriggerEvent(Texts::EventCloseRechargeActivityUI);
    GameEventManager::TriggerEvent(GameEvents::CloseRechargeUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseAddUpRechargeUI);
    EventDispatcher::TriggerEvent(Texts::EventCloseAddUpMonthCardUI);
    // Both discount-gift screens: left open, the second would cover the step's target.
    for (::DiscountGiftFirstUI* gift : {DiscountGiftFirstUI(), DiscountGiftSecondUI()}) {
        // Both gifts share one class, so they are closed directly in one loop. Only a gift that is
        // switched on gets Close, so its closing steps do not run for a screen that was not open.
        if (gift && gift->gameObject()->activeSelf()) gift->Close();
    }
}

// Lets the guide's event, which carries a GuideInfo, reach the same closing steps; the info is not
// used.
void GameMenu::CloseUIByGuide(const GuideInfo&) { CloseUIByGuide(); }

void GameMenu::OnDestroy() {
    UserData::SaveUserData();
    Listen(false);
    // Instance is cleared only if it still names this menu, so a successor that has already taken
    // it over stays published.
    if (Instance.Get() == this) Instance.Reset();
    // The hooks go with the menu that installed them, even when Instance was pointed elsewhere.
    if (MenuContext::Owner.Get() != this) return;
    // Reached only while this menu owns the hooks. If a later menu's Awake has replaced them,
    // Owner names that one and the return above keeps its hooks alive. A hook added in Awake needs
    // its reset here as well.
    GuideManager::links.CloseUIByGuide = nullptr;
    GuideManager::links.CheckRateShown = nullptr;
    GameLauncher::IsPauseHeldBack = nullptr;
    MenuContext::Clear();
    StaticDatas::links.MenuUpdateBtnActivity = nullptr;
    StaticDatas::links.MenuOnUpdateConfig = nullptr;
    GameWorld::links.OnPlayerEnter = nullptr;
    GameWorld::links.CurrentBigMapInfo = nullptr;
    GameWorld::links.ShowPropTip = nullptr;
    GameWorld::links.ReserveChestTips = nullptr;
    GameWorld::links.KeepSkillChoiceRoom = nullptr;
    GameHelper::SwitchBottomMenu = nullptr;
}

