/*
 * Runs the main hub: it finds its parts by name, turns their clicks into events, and shows, hides
 * or labels them from player data, switches and module gates. Awake binds the clicks and
 * subscribes through Listen, which OnDestroy runs again to unsubscribe. Init fills the screen, and
 * later events rerun the same refresh methods. Starting a battle goes from OnClickBtnPlay through
 * UserData::DoMapStart to OnMapStarted, which hands the map to GameMenu; starting_ blocks a second
 * start while the reply is awaited.
 */
#include "game/ui/hub/hub/MainUI.h"

#include <cstdio>
#include <algorithm>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/animation/Animation.h"
#include "engine/base/Debug.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/GuideManager.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/data/GuideEvent.h"
#include "game/data/GuideObject.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/EnergySystem.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/RedDotSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserBattlePassData.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/server/MapStartRequest.h"
#include "game/server/MapStartResponse.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/player/ServiceNotice.h"

namespace {

using Flags = std::vector<const bool*>;

// An entry button that only plays the sound and raises its screen's open event, with its badge.
struct Entry {
    const char* button;
    const char* event;
    // Null for an entry without a badge; UpdateRedDot then skips the row.
    const char* badge;
    // Holds the addresses of the RedDotSystem flags, not their values, so a table built once still
    // reads the current state on each refresh.
    Flags flags;
    // Closes the rewards panel after the event.
    bool closesRewards = false;
};

const std::vector<Entry>& Entries() {
    using R = RedDotSystem;
    // Built on the first call and kept until the program ends. Awake takes the buttons and events
    // from it, UpdateRedDot the badges, so a new plain entry needs just a row here. A row with
    // several flags, such as BtnFristRecharge, lights its badge when one of them is set.
    static const std::vector<Entry> entries = {
        {"BtnChangMap", Texts::EventOpenSelectMapUI, nullptr, {}},
        {"BtnChChapterChest", Texts::EventOpenChapterChestUI, "ImgChapterChestRedDot", {&R::HasChapterChestRedDot}},
        {"BtnFunctionPreview", Texts::EventOpenFunctionPreviewUI, "ImgFunctionPreviewRedDot", {&R::HasFunctionPreviewRedDot}},
        {"BtnBattlePass", Texts::EventOpenBattlePassUI, "ImgBattlePassRedDot", {&R::HasBattlePassSeasonMainRedDot}},
        {"BtnBag", Texts::EventOpenBagPopUpUI, "ImgBagRedDot", {&R::HasBagRedDot}},
        {"BtnSign", Texts::EventOpenSigninUI, "ImgSignRedDot", {&R::HasSignRedDot}, true},
        {"BtnMission", Texts::EventOpenMissionUI, "ImgMissionRedDot", {&R::HasMissionRedDot}, true},
        {"BtnDay", Texts::EventOpenServiceRewardsUI, "ImgDayRedDot", {&R::HasDayRedDot}, true},
        {"BtnLuckSpin", Texts::EventOpenLuckSpinUI, "ImgLuckSpinRedDot", {&R::HasLuckyMainRedDot}, true},
        {"BtnRanking", Texts::EventOpenMainRankingUI, "ImgRankingRedDot", {&R::HasRankingRedDot}},
        {"BtnAccRecharge", Texts::EventOpenCumulativeRecharge, "ImgAccRechargeRedDot", {&R::HasCumulativeRechargeRedDot}},
        {"BtnNewRole", Texts::EventOpenAddUpRechargeUI, nullptr, {}},
        {"BtnMonthCard", Texts::EventOpenMonthCardUI, "ImgMonthCardRedDot", {&R::HasMonthCardRedDot}},
        {"BtnMonthCardAcc", Texts::EventOpenAddUpMonthCardUI, "ImgMonthCardAccRedDot", {&R::HasAddupMonthCardRedDot}},
        {"BtnFund", Texts::EventOpenFundUI, "ImgFundRedDot", {&R::HasFundRedDot}},
        {"BtnNewbieSeven", Texts::EventOpenNewbieSevenUI, "ImgNewbieSevenRedDot", {&R::HasNewbieMainRedDot}},
        {"BtnFristRecharge", Texts::EventOpenRechargeActivityUI, "ImgFristRechargeRedDot",
         {&R::HasFristRechargeRedDot, &R::HasSecondRechargeRedDot, &R::HasThirdRechargeRedDot}},
        {"BtnRechargeGift", Texts::EventOpenRechargeGiftFirstUI, nullptr, {}},
        {"BtnGoldPig", Texts::EventOpenGoldenPigUI, "ImgGoldPigRedDot", {&R::HasGoldPigRedDot}},
        {"BtnOfferChest", Texts::EventOpenSpecialPackageUI, "ImgOfferChestRedDot", {&R::HasSpecialPackageRedDot}},
        {"BtnHalloween", Texts::EventOpenHalloweenUI, nullptr, {}},
        {"BtnChristmasGift", Texts::EventOpenChristmasGiftUI, nullptr, {}},
        {"BtnSkinGift", Texts::EventOpenSkinGiftUI, nullptr, {}},
        {"BtnSummerShop", Texts::EventOpenSummerShopUI, nullptr, {}},
        {"BtnSetting", Texts::EventOpenSettingUI, nullptr, {}},
        {"BtnMail", Texts::EventOpenMailUI, "ImgMailRedDot", {&R::HasMailRedDot}},
        {"BtnFriend", Texts::EventOpenFriendPopUpUI, "ImgFriendRedDot", {&R::HasFriendMain}},
        {"BtnService", Texts::EventOpenCustomerServiceUI, nullptr, {}},
    };
    return entries;
}

// Badges of buttons with handlers of their own.
const std::vector<std::pair<const char*, Flags>>& OtherBadges() {
    using R = RedDotSystem;
    // One flag may feed several badges: HasMissionRedDot lights ImgRewardsRedDot here and
    // ImgMissionRedDot in Entries, so the player sees the hint on the closed panel's button as
    // well as on the entry itself.
    static const std::vector<std::pair<const char*, Flags>> badges = {
        {"ImgRewardsRedDot", {&R::HasSignRedDot, &R::HasMissionRedDot, &R::HasDayRedDot, &R::HasActivitySignRedDot, &R::HasLuckySpinRedDot}},
        {"ImgActivitySignRedDot", {&R::HasActivitySignRedDot}},
        {"ImgExpeditionRedDot", {&R::HasExpeditionRedDot}},
        {"ImgWorldBossRedDot", {&R::HasWorldBossRedDot}},
        {"ImgDefenseRedDot", {&R::HasDefendModeRedDot}},
        {"ImgPatrolRedDot", {&R::HasPatrolRedDot}},
        {"ImgCNewYearRedDot", {&R::HasCNewYearRedDot}},
        {"ImgCNewYearGiftRedDot", {&R::HasCNewYearGiftRedDot}},
        {"ImgSummerRedDot", {&R::HasSummerMainRedDot}},
        {"ImgActivitySRedDot", {&R::HasActivitySRedDot}},
        {"ImgSRoleRedDot", {&R::HasRoleActivityRedDot}},
        {"ImgSettingGroupRedDot", {&R::HasSettingGroupRedDot}},
        {"ImgNoticeRedDot", {&R::HasNoticeRedDot}},
    };
    return badges;
}

// An empty list gives false, so a badge listed without flags would be hidden on each refresh.
bool Any(const Flags& flags) {
    for (const bool* flag : flags) {
        if (*flag) return true;
    }
    return false;
}

void PlaySound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal, 1.0f, 1);
}

// RefreshModeGroups picks the locked or unlocked look with this same check that the mode clicks
// use, so look and click agree as long as both go through it.
bool Open(ModuleType module) { return GameHelper::CheckModuleOpen(module); }

// The pointer is borrowed from the dictionary, which keeps the row alive. Callers use it at once
// and must not store it; null means the module has no row.
const FunctionOpenInfo* ModuleRow(ModuleType module) {
    const auto found = FunctionOpenSystem::FunctionOpenInfoDic.find(module);
    return found == FunctionOpenSystem::FunctionOpenInfoDic.end() ? nullptr : found->second.get();
}

// A locked mode's click: the toast of the module's description; nothing without a row.
void ToastLocked(ModuleType module) {
    if (const FunctionOpenInfo* row = ModuleRow(module)) EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, row->RealDesc());
}

void Guide(GuideEvent event) { GuideManager::Instance().OnGuideEvent(event); }

// The activity records come with the activity system; until then no activity of a type runs.
std::optional<int> CurrentActivityId(const char*) { return std::nullopt; }

}  // namespace

// Callers must allow for null, since a layout need not contain each name used in this class.
engine::GameObject* MainUI::Part(const char* name) const { return layout_parts::Find(*this, name); }

// A name the layout lacks is passed over without a message, so a misspelt name shows itself only
// as a part that never changes.
void MainUI::Show(const char* name, bool shown) const {
    if (engine::GameObject* part = Part(name)) part->SetActive(shown);
}

// Does nothing when the part is missing or carries no Text component, so the label keeps what the
// layout gave it.
void MainUI::SetText(const char* name, const std::string& text) const {
    engine::GameObject* part = Part(name);
    if (auto* label = part ? part->GetComponent<engine::ui::Text>() : nullptr) label->text = text;
}

void MainUI::Awake() {
    engine::Ref<MainUI> self(this);
    // The listener keeps a Ref to the hub instead of a bare `this`, so a click that arrives after
    // the hub is gone does nothing. A missing part or one without a Button is left unbound, and
    // the remaining binds go on.
    const auto bind = [&](const char* name, std::function<void(MainUI&)> click) {
        engine::GameObject* part = Part(name);
        auto* button = part ? part->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([self, click] {
            if (MainUI* hub = self.Get()) click(*hub);
        });
    };
    for (const Entry& entry : Entries()) {
        const char* event = entry.event;
        const bool closes = entry.closesRewards;
        bind(entry.button, [event, closes](MainUI& hub) {
            PlaySound();
            EventDispatcher::TriggerEvent(event);
            if (closes) hub.Show("GroupRewardsPanel", false);
        });
    }
    bind("BtnPlay", [](MainUI& hub) { hub.OnClickBtnPlay(); });
    bind("BtnRewards", [](MainUI& hub) {
        PlaySound();
        hub.Show("GroupRewardsPanel", true);
    });
    bind("BtnCloseRewardsPanel", [](MainUI& hub) {
        PlaySound();
        hub.Show("GroupRewardsPanel", false);
    });
    bind("BtnSettingGroup", [](MainUI& hub) {
        PlaySound();
        hub.Show("GroupSettingPanel", true);
    });
    bind("BtnCloseSettingPanel", [](MainUI& hub) {
        PlaySound();
        hub.Show("GroupSettingPanel", false);
    });
    bind("BtnExchange", [](MainUI& hub) {
        PlaySound();
        hub.Show("ExchangePopUpUI", true);
    });
    bind("BtnEntry", [](MainUI&) { PlaySound(); });
    bind("BtnNotice", [](MainUI& hub) {
        PlaySound();
        hub.ShowNoticeUI(true);
    });
    bind("BtnActivitySign", [](MainUI&) {
        const std::optional<int> id = CurrentActivityId("BiweeklySignin");
        if (!id) return;
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenSigninBiweeklyUI, *id);
    });
    bind("BtnExpedition", [](MainUI&) {
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenExpeditionUI);
        Guide(GuideEvent::OnClickExpeditionBtn);
    });
    bind("BtnWorldBoss", [](MainUI&) {
        PlaySound();
        if (Open(ModuleType::WorldBoss)) {
            EventDispatcher::TriggerEvent(Texts::EventOpenWorldBossUI);
        } else {
            ToastLocked(ModuleType::WorldBoss);
        }
    });
    bind("BtnHopelessMode", [](MainUI&) {
        // The locked case returns before PlaySound, so a locked tap here gives the toast alone,
        // while the world boss and defense buttons sound in both cases.
        if (!Open(ModuleType::Hopeless)) {
            ToastLocked(ModuleType::Hopeless);
            return;
        }
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenHopelessUI);
    });
    bind("BtnDefense", [](MainUI&) {
        PlaySound();
        if (Open(ModuleType::Defense)) {
            EventDispatcher::TriggerEvent(Texts::EventOpenDefenseUI);
        } else {
            ToastLocked(ModuleType::Defense);
        }
    });
    // There is no module check in this click: RefreshModeGroups makes the button non-interactable
    // while the BossParty module is closed, and that is what keeps the screen shut.
    bind("BtnBossParty", [](MainUI&) {
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenSecretRealmUI);
        Guide(GuideEvent::OnClickSecretBtn);
    });
    bind("BtnPatrol", [](MainUI&) {
        // The guide hears of the click before the open event goes out; the expedition, boss party
        // and blessing buttons tell it afterwards.
        Guide(GuideEvent::OnClickPatrolBtn);
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenPatrolUI);
    });
    bind("BtnBlessingBuff", [](MainUI&) {
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenBlessingBuffUI);
        Guide(GuideEvent::OnClickBlessBtn);
    });
    bind("BtnLimitTimeGift", [](MainUI&) {
        PlaySound();
        const GameMenu* menu = GameMenu::Instance.Get();
        // A missing menu is treated like an index other than 1 and leads to the limited-time gift
        // screen.
        if (menu && menu->LimitTimeGiftShowPanelIndex == 1) {
            EventDispatcher::TriggerEvent(Texts::EventOpenDiscountGiftSecondUI, 1);
        } else {
            EventDispatcher::TriggerEvent(Texts::EventOpenLimitedTimeGiftUI, 0);
        }
    });
    bind("BtnCNewYear", [](MainUI&) {
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenCNewYearUIButtonBarMenuUI, 1);
    });
    bind("BtnCNewYearGift", [](MainUI&) {
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenCNewYearGiftUI, 1);
    });
    bind("BtnSummer", [](MainUI&) {
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenRightRightTouchUIButton, 1);
        EventDispatcher::TriggerEvent(Texts::EventOpenRightRightTouchUI);
    });
    bind("BtnActivityS", [](MainUI&) {
        const std::optional<int> id = CurrentActivityId("SWeapon");
        if (!id) return;
        PlaySound();
        EventDispatcher::TriggerEvent(Texts::EventOpenActivityUIButtonBarMenuUI, *id, 2);
        EventDispatcher::TriggerEvent(Texts::EventOpenSWeaponWheelUI, *id, true);
    });
    bind("BtnSRole", [](MainUI&) {
        PlaySound();
        if (const std::optional<int> id = CurrentActivityId("SRole")) EventDispatcher::TriggerEvent(Texts::EventOpenSRoleUIButtonBarMenu, *id, 2);
    });

    Listen(true);
    // Assigning replaces what an earlier hub had entered, so the guide points at the buttons of
    // this instance. The entries are Refs, so the guide does not have to rely on bare pointers to
    // parts that may be destroyed.
    auto& guides = GuideManager::Instance().GuideObjectDic;
    guides[GuideObject::MainPlayBtn] = engine::Ref<engine::GameObject>(Part("BtnPlay"));
    guides[GuideObject::PatrolBtn] = engine::Ref<engine::GameObject>(Part("BtnPatrol"));
    guides[GuideObject::SecretBtn] = engine::Ref<engine::GameObject>(Part("BtnBossParty"));
    guides[GuideObject::ExpeditionBtn] = engine::Ref<engine::GameObject>(Part("BtnExpedition"));
    guides[GuideObject::BlessBtn] = engine::Ref<engine::GameObject>(Part("BtnBlessingBuff"));
    engine::ui::CanvasGroup* group = GetComponent<engine::ui::CanvasGroup>();
    // Init and OnHide show and hide the hub through this group, so one is added when the layout
    // has none; without it both would leave the hub's visibility unchanged.
    if (!group) group = gameObject()->AddComponent<engine::ui::CanvasGroup>();
    group_ = engine::Ref<engine::ui::CanvasGroup>(group);
}

void MainUI::OnDestroy() { Listen(false); }

// Adding and removing share one list, so a handler put in here is also taken out again. The
// handlers are registered with the bare `this`: one left behind by OnDestroy would be called on a
// destroyed hub.
void MainUI::Listen(bool add) {
    const auto visit = [this, add](const char* eventName, void (MainUI::*handler)()) {
        if (add) {
            EventDispatcher::AddEventListener(eventName, this, handler);
        } else {
            EventDispatcher::RemoveEventListener(eventName, this, handler);
        }
    };
    visit(Texts::EventOnUpdateSelectedBigMap, &MainUI::OnUpdateSelectedBigMap);
    // The map title and the time line are translated texts, so a language change simply reruns the
    // map refresh.
    visit(Texts::EventOnChangeLanguage, &MainUI::OnUpdateSelectedBigMap);
    visit(Texts::EventUpdateRedDot, &MainUI::UpdateRedDot);
    visit(Texts::EventOpenLevelUpUI, &MainUI::OpenLevelUpUI);
    visit(Texts::EventFreshMainSeasonBattlePass, &MainUI::SeasonBattlePassShow);
    // The new level may have opened modules, so the full set of entries is refreshed once the
    // level-up pop-up closes.
    visit(Texts::EventCloseLevelUpUI, &MainUI::UpdateBtns);
}

void MainUI::Init() {
    ++InitCount;
    OnUpdateSelectedBigMap();
    SeasonBattlePassShow();
    UpdateBtns();
    Show("BtnExchange", true);
    // Undoes OnHide: the three values belong together, as a visible group that blocks no raycasts
    // would not react to taps.
    if (engine::ui::CanvasGroup* group = group_.Get()) {
        group->alpha = 1;
        group->blocksRaycasts = true;
        group->interactable = true;
    }
}

// The hub is made invisible but its object stays active, and its event handlers stay registered.
// Transparency alone would not be enough: an invisible group that still takes raycasts would
// swallow the taps meant for the screen behind it.
void MainUI::OnHide() {
    ++HideCount;
    if (engine::ui::CanvasGroup* group = group_.Get()) {
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void MainUI::OnUpdateSelectedBigMap() {
    const auto& maps = GameDataManager::BigMapInfos;
    const int index = UserData::SelectedBigMapIndex;
    // The index comes from the server: one past the list would read past it.
    if (!maps || maps->empty()) return;
    // The index is clamped for display while the stored selection stays as it is. With 10 maps,
    // index 12 shows map 9 under the title number 10, and index -2 shows map 0.
    int shown = index;
    if (index < 0 || index >= static_cast<int>(maps->size())) {
        shown = index < 0 ? 0 : static_cast<int>(maps->size()) - 1;
        engine::Debug::LogWarning("MainUI: selected map index " + std::to_string(index) + " is past the map list; showing " +
                                  std::to_string(shown));
    }
    const auto& map = (*maps)[static_cast<std::size_t>(shown)];
    // A null entry leaves the former scenery and texts in place, since nothing has been cleared
    // yet at this point.
    if (!map) return;
    if (engine::GameObject* parent = Part("GroupBgParent")) {
        // Counting down keeps the remaining indices valid even if a child leaves the parent at
        // once; counting up would then skip every second one.
        for (int i = parent->transform()->childCount() - 1; i >= 0; --i) engine::Object::Destroy(parent->transform()->GetChild(i)->gameObject());
        const std::string& icon = map->MapIconPath;
        // Only the last path segment names the scenery: "a/b/forest" gives "forest", and a path
        // without a slash is taken whole. A path ending in a slash gives an empty name, and then
        // no scenery is loaded.
        const std::size_t slash = icon.find_last_of('/');
        const std::string name = slash == std::string::npos ? icon : icon.substr(slash + 1);
        if (engine::GameObject* scenery = name.empty() ? nullptr : engine::Resources::LoadTemplate(Texts::MapSceneryPath + name))
            engine::Object::Instantiate(scenery, parent->transform());
    }
    // The list counts from 0 and the title from 1, so index 4 is shown as "5." followed by the
    // translated name.
    SetText("TextTitle", std::to_string(shown + 1) + "." + GameDataManager::GetText(map->CNShowName));
    // Maps up to and including the passed index count as cleared. With a passed index of 3, map 3
    // reads as cleared and map 4 shows its best survival time, which is 0 seconds while the
    // dictionary has no record for that map.
    if (UserData::PassedBigMapIndex < shown) {
        const auto best = UserData::LevelAliveTimeDic.find(map->Id);
        const float seconds = best == UserData::LevelAliveTimeDic.end() ? 0.0f : static_cast<float>(best->second);
        SetText("TextLiveTime", GameDataManager::GetText("最高生存时间：") + GameHelper::GetTimeString(seconds));
    } else {
        SetText("TextLiveTime", Texts::String_Cleared());
    }
    // This method also answers the language change, so the unlock text is written here as well as
    // in UpdateBtns.
    if (const FunctionOpenInfo* row = ModuleRow(ModuleType::Hopeless)) SetText("TextHopelessModeLocked", row->RealUnlockDesc());
}

void MainUI::SeasonBattlePassShow() {
    const UserBattlePassData* pass = UserData::GetUserBattlePassData();
    // Without pass data the labels and the bar keep their last state.
    if (!pass) return;
    SetText("TextBattlePassLevel", std::to_string(pass->Level));
    SetText("TextBattlePassSeasonLevel", GameDataManager::GetText(pass->Name));
    const auto& table = pass->GrowthFundStaticDatas;
    const int count = table && table->is_array() ? static_cast<int>(table->size()) : 0;
    int need = 0;
    if (count > 0) {
        // Levels count from 1 and rows from 0. With 30 rows, level 1 reads row 0 and level 35
        // stays on row 29; level 0 is lifted to row 0. The clamp needs at least one row, hence the
        // count test around it.
        const int i = std::clamp(pass->Level - 1, 0, count - 1);
        // A row without "exp" counts as needing 0 and so hides the bar below. The row itself must
        // be a JSON object, because value() throws on other types.
        need = (*table)[static_cast<std::size_t>(i)].value("exp", 0);
    }
    engine::GameObject* sliderObject = Part("SliderBattlePassValue");
    auto* slider = sliderObject ? sliderObject->GetComponent<engine::ui::Slider>() : nullptr;
    // An empty level table or a level needing nothing would divide by zero: no bar then.
    if (need <= 0) {
        SetText("TextBattlePassLevelExp", std::to_string(pass->LevelExp));
        if (sliderObject) sliderObject->SetActive(false);
        return;
    }
    SetText("TextBattlePassLevelExp", std::to_string(pass->LevelExp) + "/" + std::to_string(need));
    // An earlier call may have hidden the bar for a level without a need, so it is switched on
    // again here.
    if (sliderObject) sliderObject->SetActive(true);
    // Both numbers are cast first, since whole-number division would give 0 for an unfinished
    // level: 30 of 120 fills the bar to 0.25. The value is set without notifying the slider's
    // listeners, so a refresh does not look like a player's drag.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(pass->LevelExp) / static_cast<float>(need));
}

// An empty end time means no end, and so does one that cannot be parsed: a badly written date
// keeps its entry visible instead of hiding it. An end equal to `now` already counts as over.
bool MainUI::NotEnded(const std::string& endTime, const DateTime& now) {
    if (endTime.empty()) return true;
    const std::optional<DateTime> end = DateTime::TryParse(endTime);
    return !end || *end > now;
}

std::string MainUI::LimitTimeGiftText(double remainingSeconds) {
    // The fraction and the odd seconds are dropped. For 93784.9 seconds the total is 93784, which
    // gives 26 hours and 3 minutes, shown as " 26时03分"; the last minute before the end reads
    // 00时00分.
    const long long total = static_cast<long long>(remainingSeconds);
    // Whole days count in the hours: dropping them would show 25 hours left as one.
    const long long hours = total / 3600;
    const long long minutes = (total / 60) % 60;
    char text[64];
    std::snprintf(text, sizeof text, " %02lld时%02lld分", hours, minutes);
    return text;
}

// Gives the larger of the two while the low card has at least one day: 10 and 3 give 10, 5 and 30
// give 30. Below one day the senior value is returned whatever it is, so 0 and 20 give 20.
int MainUI::MonthCardDays(int lowDays, int seniorDays) { return lowDays < 1 || lowDays < seniorDays ? seniorDays : lowDays; }

void MainUI::RefreshModeGroups() {
    const bool defense = Open(ModuleType::Defense);
    if (engine::GameObject* unlocked = Part("GroupDefenseUnlocked")) {
        if (auto* animation = unlocked->GetComponent<engine::Animation>()) {
            if (defense) {
                animation->Play();
            } else {
                animation->Stop();
            }
        }
        unlocked->SetActive(defense);
    }
    Show("ContentEff", defense);
    Show("GroupDefenseLocked", !defense);
    const bool hopeless = Open(ModuleType::Hopeless);
    Show("GroupHopelessModeUnlocked", hopeless);
    Show("GroupHopelessModeLocked", !hopeless);
    const bool boss = Open(ModuleType::WorldBoss);
    Show("GroupWorldUnlocked", boss);
    Show("GroupWorldLocked", !boss);
    const bool party = Open(ModuleType::BossParty);
    Show("ContentBosspartyClock", !party);
    if (engine::GameObject* button = Part("BtnBossParty")) {
        if (auto* control = button->GetComponent<engine::ui::Button>()) control->interactable = party;
    }
}

// The mode groups switch over as soon as the level-up event arrives; the other entries wait for
// UpdateBtns, which runs on the close event.
void MainUI::OpenLevelUpUI() { RefreshModeGroups(); }

// Takes a picture of the gates, switches and end times at the moment of the call. Nothing in it
// follows the clock, so an end time that passes while the hub is open takes effect with the next
// run.
void MainUI::UpdateBtns() {
    const DateTime now = UserData::Now();
    RefreshModeGroups();
    for (const auto& [label, module] : {std::pair{"TextHopelessModeLocked", ModuleType::Hopeless},
                                        std::pair{"TextBossPartyModeLocked", ModuleType::BossParty},
                                        std::pair{"TextDefenseLocked", ModuleType::Defense}}) {
        // The text is written whether or not the module is open. A module without a row keeps the
        // label the layout gave it.
        if (const FunctionOpenInfo* row = ModuleRow(module)) SetText(label, row->RealUnlockDesc());
    }
    // The limited-time gift: its countdown is written only here.
    const DateTime giftEnd = UserData::LimintTimeGiftEndTime();
    const double remaining = std::chrono::duration<double>(giftEnd - now).count();
    const bool gift = giftEnd > now && remaining > 0;
    // An ended gift leaves the old text in place, which does not show because the group around it
    // is hidden next.
    if (gift) SetText("TextReaminTime", LimitTimeGiftText(remaining));
    Show("GroupLimitTimeGift", gift);
    // The month card.
    const bool low = UserData::IsBugLowMonthCard();
    const bool senior = UserData::IsBugSeniorMonthCard;
    Show("GroupPurchased", low || senior);
    Show("GroupNotPurchased", !(low || senior));
    if (low || senior) {
        std::string days = Texts::String_ExpiredDays();
        const std::size_t at = days.find("{0}");
        // The 3 is the length of "{0}", and just the first occurrence is replaced: "{0} days" with
        // 12 becomes "12 days". A translation without the placeholder is shown unchanged; the test
        // is needed because replace() throws when given npos as its position.
        if (at != std::string::npos) days.replace(at, 3, std::to_string(MonthCardDays(UserData::LowMonthCardDays(), UserData::SeniorMonthCardDays())));
        SetText("TextMonthCardDays", days);
    }
    // A full refresh also closes the rewards panel, even if the player had it open.
    Show("GroupRewardsPanel", false);
    // The module-gated entries.
    Show("BtnBattlePass", Open(ModuleType::BattlePass) && !StaticDatas::BattlePassSeasonOneEndTime.empty());
    // The button that opens the rewards panel appears as soon as one of these three modules is
    // open; the entries themselves are then gated one by one.
    Show("BtnRewards", Open(ModuleType::Day) || Open(ModuleType::Sign) || Open(ModuleType::Mission));
    Show("BtnSign", Open(ModuleType::Sign));
    Show("BtnMission", Open(ModuleType::Mission));
    Show("BtnDay", Open(ModuleType::Day));
    Show("BtnLuckSpin", Open(ModuleType::LuckSpin));
    Show("BtnExpedition", Open(ModuleType::Expedition));
    Show("BtnHopelessMode", StaticDatas::OpenHopelessMode);
    Show("BtnPatrol", Open(ModuleType::Patrol));
    Show("BtnBlessingBuff", Open(ModuleType::Bless));
    // An owner of either card keeps this entry even while the module is closed.
    Show("BtnMonthCard", Open(ModuleType::MonthCard) || low || senior);
    Show("BtnFund", Open(ModuleType::Fund));
    Show("BtnNewbieSeven", Open(ModuleType::NewbieSeven));
    Show("BtnRechargeGift", !UserData::IsBuyRechargeGiftFirst());
    Show("BtnGoldPig", Open(ModuleType::GoldPig));
    Show("BtnOfferChest", StaticDatas::OpenSpecialPackage);
    CloseAct();
    Show("BtnMonthCardAcc", Open(ModuleType::MonthCard) || senior || ActivitySystem::IsMonthCardOrSuperMonthCard());
    UpdateNoticeUI();
    Show("BtnService", true);
}

// Shows the event entries as well as hiding them. The order of the lines counts: later ones
// overwrite parts set earlier, and the state of GroupRightRightTouch is read back from buttons set
// just before it.
void MainUI::CloseAct() {
    const DateTime now = UserData::Now();
    // BtnSummerShop has to be hidden up front: when the summer switch and module are on but the
    // end time has passed, neither branch below touches it, and it would keep its former state.
    for (const char* name : {"GroupActivity", "BtnSummerShop", "GroupRightRightTouch", "GroupSRole"}) Show(name, false);
    Show("GroupActivity", StaticDatas::IsActivityOpen && Open(ModuleType::InvisibleSwordActivity) && CurrentActivityId("SWeapon"));
    Show("GroupSRole", StaticDatas::IsRoleActivityOpen && Open(ModuleType::SRoleActivity) && CurrentActivityId("SRole"));
    Show("BtnActivitySign", Open(ModuleType::BiweeklySignin) && CurrentActivityId("BiweeklySignin"));
    // The switch and the module must both be on. An unset end time is turned into an empty text
    // below, which NotEnded reads as running without an end.
    const bool summerOn = StaticDatas::IsSpringActivityOpen && Open(ModuleType::SummerChickenActivity);
    if (!summerOn) {
        Show("BtnSummerShop", false);
        Show("BtnSummer", false);
    } else if (NotEnded(StaticDatas::SummerSurfAct.value_or(std::string()), now)) {
        Show("BtnSummerShop", true);
        Show("BtnSummer", true);
    }
    const bool newYearOn = StaticDatas::IsCNewYearOpen && Open(ModuleType::CNewYearActivity);
    const bool newYearRuns = NotEnded(StaticDatas::CNewYearEndTimeAct, now);
    Show("BtnCNewYear", newYearOn && newYearRuns);
    const auto shown = [this](const char* name) {
        const engine::GameObject* part = Part(name);
        // activeSelf is the part's own flag, so the answer does not change when a parent is
        // switched off, as it would with the state in the hierarchy.
        return part && part->activeSelf();
    };
    // Evaluated before BtnCNewYear is written a second time below, so the group follows the
    // module-gated state. With the new year switch on and its time running but the module closed,
    // the group stays hidden unless the summer shop is shown.
    Show("GroupRightRightTouch", shown("BtnCNewYear") || shown("BtnSummerShop"));
    Show("BtnHalloween", StaticDatas::IsHalloweenActivityOpen);
    Show("BtnAccRecharge", StaticDatas::IsCumulativeRechargeOpen);
    // Shares the switch of BtnAccRecharge, and goes away once the player owns troop 105.
    Show("BtnNewRole", StaticDatas::IsCumulativeRechargeOpen && !TroopSystem::CheckTroopOwned(105));
    Show("BtnChristmasGift", StaticDatas::IsChristmasGiftPackOpen && NotEnded(StaticDatas::ChristmasGiftAct, now));
    // The second pass follows the switch and the end time without the module.
    Show("BtnCNewYear", StaticDatas::IsCNewYearOpen && newYearRuns);
    Show("BtnCNewYearGift", StaticDatas::IsCNewYearGiftOpen && NotEnded(StaticDatas::CNewYearGiftTimeAct, now));
    Show("BtnSkinGift", StaticDatas::IsSkinGiftOpen && NotEnded(StaticDatas::SkinGiftTimeAct, now));
}

// Runs on the red-dot event and is not part of Init or UpdateBtns: code that changes a flag has to
// raise that event before the hub shows it.
void MainUI::UpdateRedDot() {
    for (const Entry& entry : Entries()) {
        if (entry.badge) Show(entry.badge, Any(entry.flags));
    }
    for (const auto& [badge, flags] : OtherBadges()) Show(badge, Any(flags));
}

// Without notices the button is greyed and takes no clicks, but this method does not hide it;
// ShowNoticeUI does that when it finds the list empty. The pop-up is closed in both cases.
void MainUI::UpdateNoticeUI() {
    const bool any = !UserData::ServiceNoticeList.empty();
    // A null material takes the grey off again. It is also what a missing menu gives, so the
    // button then keeps its normal colours while still being non-interactable.
    const std::shared_ptr<engine::Material> grey = any ? nullptr : (GameMenu::Instance ? GameMenu::Instance->UIGrayMat : nullptr);
    if (engine::GameObject* notice = Part("BtnNotice")) {
        if (auto* button = notice->GetComponent<engine::ui::Button>()) button->interactable = any;
        if (auto* image = notice->GetComponent<engine::ui::Image>()) image->material = grey;
        // The icon is a child with an Image of its own, which the material of the button's Image
        // does not reach, so it is greyed separately.
        engine::Transform* icon = notice->transform()->Find("Icon");
        if (auto* image = icon ? icon->gameObject()->GetComponent<engine::ui::Image>() : nullptr) image->material = grey;
    }
    Show("NoticePopUpUI", false);
}

void MainUI::ShowNoticeUI(bool isShow) {
    engine::Debug::Log(std::string("ShowNoticeUI: ") + (isShow ? "True" : "False"));
    // The list is tested again because it may have been emptied since the last UpdateNoticeUI;
    // front() below is undefined on an empty list.
    if (UserData::ServiceNoticeList.empty()) {
        Show("BtnNotice", false);
        return;
    }
    if (isShow) {
        if (engine::GameObject* popUp = Part("NoticePopUpUI")) {
            popUp->SetActive(true);
            NoticePopUpUI* notice = popUp->GetComponent<NoticePopUpUI>();
            // The component is added on the first opening if the layout has none, and later
            // openings find and reuse it.
            if (!notice) notice = popUp->AddComponent<NoticePopUpUI>();
            const ServiceNotice& first = UserData::ServiceNoticeList.front();
            notice->Init(first.Title, first.Content);
        }
    }
    Show("BtnNotice", true);
}

void MainUI::OnClickBtnMonthCardPopUp() {
    PlaySound();
    // The hub passes an empty callback. A receiver has to test it before calling, since calling an
    // empty std::function throws.
    EventDispatcher::TriggerEvent(Texts::EventOpenMonthCardPopUpUI, std::function<void(std::string)>());
}

void MainUI::OnClickBtnCreateShortcut() { PlaySound(); }

void MainUI::OnClickBtnPlay() {
    PlaySound();
    const auto& maps = GameDataManager::BigMapInfos;
    const int index = UserData::SelectedBigMapIndex;
    // The stored index is tested here, not the clamped one from OnUpdateSelectedBigMap. With an
    // index outside the list the hub shows a map, but a tap ends here, so no other map than the
    // stored one is started.
    if (!maps || index < 0 || index >= static_cast<int>(maps->size())) return;
    // Two taps before the reply, or a tap while the scene loads or the battle plays, would enter twice.
    const GameMenu* menu = GameMenu::Instance.Get();
    if (starting_ || !menu || menu->IsSceneLoading || menu->state == GameState::Playing || GameWorld::IsInBattle()) return;
    // This is only a check; the energy is taken in OnMapStarted. Having exactly the cost is
    // enough: with a cost of 5, an energy of 5 starts and 4 opens the energy pop-up. The guide is
    // told of the tap in both cases.
    if (EnergySystem::Energy() < StaticDatas::EnergyNormalCost) {
        EventDispatcher::TriggerEvent(Texts::EventOpenEnergyPopUpUI);
        Guide(GuideEvent::StartPlay);
        return;
    }
    // From here on each way out has to take the loading cover down again: OnMapStarted does so
    // first thing, and the callback does it itself when the hub is gone.
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    const auto& map = (*maps)[static_cast<std::size_t>(index)];
    MapStartRequest request;
    request.Category = MapCategory::Main;
    // A null list entry is sent as map id 0 rather than being read.
    request.MapId = map ? map->Id : 0;
    if (const GameWorld* world = GameWorld::Instance()) {
        request.Attack = world->CurrentPanelAttack;
        request.Hp = static_cast<float>(world->GetCurrentPanelHp());
    }
    request.Equips = EquipSystem::GetEquipDynamicDataList();
    request.SelectedSoulId = UserData::SelectedSoulId;
    // Set before the request goes out, because a reply delivered inside DoMapStart clears it; set
    // afterwards, it would stay true and block each later start.
    starting_ = true;
    engine::Ref<MainUI> self(this);
    // The index is captured by value, so a selection changed during the wait does not alter which
    // map this reply belongs to. The pointer made from the reply is valid only during the call, so
    // OnMapStarted must not keep it.
    UserData::DoMapStart(request, [self, index](bool success, const std::optional<MapStartResponse>& reply) {
        if (MainUI* hub = self.Get()) {
            hub->OnMapStarted(success, reply ? &*reply : nullptr, index);
        } else {
            EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
        }
    });
    Guide(GuideEvent::StartPlay);
}

void MainUI::OnMapStarted(bool success, const MapStartResponse* reply, int mapIndex) {
    // Cleared before the success test, so that a refused start can be tried again.
    starting_ = false;
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
    if (!success) {
        // A failure may come without a reply; there is no message to show then, and just the
        // loading cover goes away.
        if (reply) EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, GameDataManager::GetText(reply->Message));
        return;
    }
    // Paid after the success test, so a refused start costs no energy.
    EnergySystem::PayEnergy(-StaticDatas::EnergyNormalCost, "战斗消耗", false, true);
    const auto& maps = GameDataManager::BigMapInfos;
    std::shared_ptr<BigMapInfo> map;
    if (reply && reply->MapInfo) {
        // The map sent with the reply takes precedence over the local list. It is copied into an
        // object of its own, because the reply does not outlive this call.
        map = std::make_shared<BigMapInfo>(*reply->MapInfo);
    } else if (maps && mapIndex < static_cast<int>(maps->size())) {
        // The upper bound is tested again because the list may have changed during the wait; a
        // negative index was already ruled out in OnClickBtnPlay. The entry may still be null,
        // which the test before PlayWithSoul catches.
        map = (*maps)[static_cast<std::size_t>(mapIndex)];
    }
    std::shared_ptr<EquipInfo> soul;
    if (GameDataManager::SoulInfoDict) {
        const auto found = GameDataManager::SoulInfoDict->find(UserData::SelectedSoulId);
        // A selected soul that is not in the dictionary stays null and does not stop the start,
        // whereas a missing map or menu does.
        if (found != GameDataManager::SoulInfoDict->end()) soul = found->second;
    }
    GameMenu* menu = GameMenu::Instance.Get();
    if (!menu || !map) return;
    // A success without a reply still enters the battle, with the map from the list and an empty
    // battle id.
    menu->PlayWithSoul(std::move(soul), UserData::MainEquipId, MapCategory::Main, std::move(map), reply ? reply->BattleId : std::string());
}
