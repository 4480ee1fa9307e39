/*
 * Mirrors the player's data into the labels of the top bar and turns its buttons into events or a
 * jump to the shop. Awake finds the widgets and subscribes; after that, each currency event
 * rewrites one label through UpdateCurrency, while enabling the bar, Init or a language change
 * rewrites them all. The energy countdown is the exception: Update polls it every frame, and
 * ShowTimer touches the text only when the whole second changes. The static list of screens is
 * separate from any one bar and is emptied when a jump to the energy pop-up or the shop succeeds.
 */
#include "game/ui/hub/bars/MainUITopBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/base/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/MathUtils.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/EnergySystem.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/bars/MainUIBottomBarMenu.h"
#include "game/ui/hub/root/GameMenu.h"

SC_STATIC(MainUITopBar, needCloseUIs);
SC_STATIC(MainUITopBar, needCloseUIsTemp);

namespace {

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal, 1.0f, 1);
}

// Writes the label, or names it in the error log when the layout lacks it.
void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text, const char* missing) {
    // The reference is resolved at each write, so a label that is missing or gone costs a log
    // entry and not a crash.
    if (engine::ui::Text* live = label.Get()) {
        live->text = text;
    } else {
        engine::Debug::LogError(missing);
    }
}

}  // namespace

void MainUITopBar::Awake() {
    using layout_parts::Get;
    using layout_parts::Object;
    // Widgets the layout lacks leave empty references here. The users of these fields test them
    // before use, so a reduced layout still works.
    ImgEnergy = Object(*this, "ImgEnergy");
    TextName = Get<engine::ui::Text>(*this, "TextName");
    TextPlayerLevel = Get<engine::ui::Text>(*this, "TextPlayerLevel");
    TextPlayerLevelExp = Get<engine::ui::Text>(*this, "TextPlayerLevelExp");
    TextEnergy = Get<engine::ui::Text>(*this, "TextEnergy");
    TextEnergyTimer = Get<engine::ui::Text>(*this, "TextEnergyTimer");
    TextTalentPoint = Get<engine::ui::Text>(*this, "TextTalentPoint");
    TextRoleExp = Get<engine::ui::Text>(*this, "TextRoleExp");
    TextCoin = Get<engine::ui::Text>(*this, "TextCoin");
    TextDiamond = Get<engine::ui::Text>(*this, "TextDiamond");
    SliderPlayerLevelExp = Get<engine::ui::Slider>(*this, "SliderPlayerLevelExp");
    ImgHeadIcon = Get<engine::ui::Image>(*this, "ImgHeadIcon");
    GroupEnergy = Object(*this, "GroupEnergy");
    GroupTalentPoint = Object(*this, "GroupTalentPoint");
    GroupRoleExp = Object(*this, "GroupRoleExp");

    engine::Ref<MainUITopBar> self(this);
    // As with the labels, a missing button is passed over. The handler tests its reference to the
    // bar at each press.
    const auto bind = [&](const char* name, void (MainUITopBar::*click)()) {
        engine::ui::Button* button = Get<engine::ui::Button>(*this, name).Get();
        if (!button) return;
        button->onClick.AddListener([self, click] {
            if (MainUITopBar* bar = self.Get()) (bar->*click)();
        });
    };
    bind("BtnUserInfo", &MainUITopBar::OnClickBtnUserInfo);
    bind("BtnAddEnergy", &MainUITopBar::OnClickBtnAddEnergy);
    bind("BtnAddCoin", &MainUITopBar::OnClickBtnAddCoin);
    // Diamonds share the coin handler, because both buttons lead to the same place in the shop.
    bind("BtnAddDiamond", &MainUITopBar::OnClickBtnAddCoin);

    // The handlers' parameters come from the event: UpdateCurrency receives the currency type, the
    // two Show handlers a flag.
    GameEventManager::AddEventListener(GameEvents::UpdateCurrency, this, &MainUITopBar::UpdateCurrency);
    GameEventManager::AddEventListener(GameEvents::UpdateCurrencyAll, this, &MainUITopBar::UpdateCurrencyAll);
    GameEventManager::AddEventListener(GameEvents::ShowTalentPointCurrency, this, &MainUITopBar::ShowTalentPointCurrency);
    GameEventManager::AddEventListener(GameEvents::ShowRoleExpCurrency, this, &MainUITopBar::ShowRoleExpCurrency);
    EventDispatcher::AddEventListener(Texts::EventOnChangeLanguage, this, &MainUITopBar::UpdateCurrencyAll);
    EventDispatcher::AddEventListener(Texts::EventUpdateUserName, this, &MainUITopBar::UpdateUserName);
    EventDispatcher::AddEventListener(Texts::EventUpdateUserHeadIcon, this, &MainUITopBar::UpdateUserHeadIcon);
}

// The bar subscribes with two separate dispatchers, so both have to forget it; leaving one out
// would keep a subscription to a destroyed object.
void MainUITopBar::OnDestroy() {
    GameEventManager::RemoveAllEventListeners(this);
    EventDispatcher::RemoveAllEventListeners(this);
}

void MainUITopBar::OnEnable() { UpdateCurrencyAll(); }

void MainUITopBar::Init() {
    // The text and shownTimerSecond_ are reset together, since -1 stands for an empty text. If the
    // text were cleared while the field still held 90, ShowTimer would take second 90 as already
    // shown and leave the label blank until 89.
    if (engine::ui::Text* timer = TextEnergyTimer.Get()) timer->text.clear();
    shownTimerSecond_ = -1;
    UpdateCurrencyAll();
}

void MainUITopBar::UpdateCurrencyAll() {
    UpdateUserHeadIcon();
    UpdateUserLevel();
    UpdateUserName();
    // UserExp is absent from the list because UpdateUserLevel has already run above.
    for (CurrencyType type : {CurrencyType::Coin, CurrencyType::Diamond, CurrencyType::Energy, CurrencyType::TalentPoint, CurrencyType::RoleExp})
        UpdateCurrency(type);
}

void MainUITopBar::UpdateCurrency(CurrencyType type) {
    switch (type) {
        // Coins go through GetSpecialUnitNumber, while the other amounts are written out as plain
        // numbers.
        case CurrencyType::Coin: SetLabel(TextCoin, MathUtils::GetSpecialUnitNumber(UserData::Coin(), 4), "TextCoin is null"); break;
        case CurrencyType::Diamond: SetLabel(TextDiamond, std::to_string(UserData::Diamond), "TextDiamond is null"); break;
        case CurrencyType::Energy:
            SetLabel(TextEnergy, std::to_string(EnergySystem::Energy()) + "/" + std::to_string(StaticDatas::MaxEnergy()), "TextEnergy is null");
            break;
        // Account experience has no label of its own; it moves the level, the slider and the
        // experience text together.
        case CurrencyType::UserExp: UpdateUserLevel(); break;
        case CurrencyType::TalentPoint:
            SetLabel(TextTalentPoint, std::to_string(UserData::TalentPoint()), "TextTalentPoint is null");
            break;
        case CurrencyType::RoleExp: SetLabel(TextRoleExp, std::to_string(UserData::RoleExp()), "TextRoleExp is null"); break;
        default: break;
    }
}

// With 30 surplus experience and a need of 120, the slider goes to 0.25 and the text reads
// "30/120". A need of 0 is raised to 1, and the text shows that raised value too.
void MainUITopBar::UpdateUserLevel() {
    const int level = UserLevelSystem::UserLevel();
    const int surplus = UserLevelSystem::UserLevelSurplusExp();
    // A level whose need reads 0 would divide the bar by zero.
    const int need = std::max(1, UserLevelSystem::GetUserLevelExp(level));
    if (engine::ui::Text* text = TextPlayerLevel.Get()) text->text = std::to_string(level);
    // Set without notifying, so a refresh from data is not taken for the player moving the slider.
    if (engine::ui::Slider* slider = SliderPlayerLevelExp.Get())
        slider->SetValueWithoutNotify(static_cast<float>(surplus) / static_cast<float>(need));
    if (engine::ui::Text* text = TextPlayerLevelExp.Get()) text->text = std::to_string(surplus) + "/" + std::to_string(need);
}

void MainUITopBar::UpdateUserName() {
    if (engine::ui::Text* text = TextName.Get()) text->text = UserData::UserName;
}

// The picture changes only when the image, the lookup, a path for the head id and a loaded sprite
// are all there. If one of them is missing, the previous picture stays.
void MainUITopBar::UpdateUserHeadIcon() {
    engine::ui::Image* image = ImgHeadIcon.Get();
    const auto& lookup = Texts::IconRecords.PlayerHead;
    if (!image || !lookup) return;
    const std::optional<std::string> path = lookup(UserData::HeadIconId);
    if (!path) return;
    if (auto sprite = engine::Sprite::Load(*path)) image->sprite = sprite;
}

// Talent points and energy share one place, so the two groups get opposite states;
// ShowRoleExpCurrency does the same with its own group.
void MainUITopBar::ShowTalentPointCurrency(bool show) {
    layout_parts::SetShown(GroupTalentPoint, show);
    layout_parts::SetShown(GroupEnergy, !show);
}

void MainUITopBar::ShowRoleExpCurrency(bool show) {
    layout_parts::SetShown(GroupRoleExp, show);
    layout_parts::SetShown(GroupEnergy, !show);
}

void MainUITopBar::Update() {
    // The countdown runs only below the energy maximum and with time left. Otherwise -1 is passed
    // on, which ShowTimer turns into an empty text.
    const bool counting = EnergySystem::Energy() < StaticDatas::MaxEnergy() && EnergySystem::RunningTimer > 0;
    ShowTimer(counting ? EnergySystem::RunningTimer : -1.0f);
}

void MainUITopBar::ShowTimer(float seconds) {
    // Fractions are dropped: 75.9 gives 75, shown as "01:15", and 0.4 gives 0, shown as "00:00".
    // Zero or less gives -1, the empty text. The field starts at -2, which no input produces, so
    // the first call with a label present always writes.
    const long long second = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : -1;
    // Most frames end here, as the second has not changed.
    if (second == shownTimerSecond_) return;
    engine::ui::Text* label = TextEnergyTimer.Get();
    // Leaves before the field is updated, so a second that was not written is not recorded as
    // shown.
    if (!label) return;
    shownTimerSecond_ = second;
    ++TimerTextWrites;
    if (second < 0) {
        label->text.clear();
        return;
    }
    // "mm:ss" with the hours counted into the minutes, written in place (a frame allocates nothing).
    char buffer[24];
    // 3725 seconds give 62 minutes and the text "62:05"; the minutes take as many digits as they
    // need.
    char* end = std::to_chars(buffer, buffer + 16, second / 60).ptr;
    // A single digit is moved right before the zero is put in front: "7" becomes "07". Swapping
    // the two assignments would lose the digit.
    if (second / 60 < 10) {
        buffer[1] = buffer[0];
        buffer[0] = '0';
        end = buffer + 2;
    }
    *end++ = ':';
    *end++ = static_cast<char>('0' + second % 60 / 10);
    *end++ = static_cast<char>('0' + second % 10);
    label->text.assign(buffer, end);
}

void MainUITopBar::AddNeedCloseUI(engine::GameObject* screen) {
    if (!screen) return;
    // Compares the objects behind the references, so an entry whose screen is gone never matches a
    // live one.
    const auto same = [screen](const engine::Ref<engine::GameObject>& held) { return held.Get() == screen; };
    if (std::none_of(needCloseUIs.begin(), needCloseUIs.end(), same)) needCloseUIs.emplace_back(screen);
}

void MainUITopBar::RemoveNeedCloseUI(engine::GameObject* screen) {
    if (!screen) return;
    const auto same = [screen](const engine::Ref<engine::GameObject>& held) { return held.Get() == screen; };
    const auto found = std::find_if(needCloseUIs.begin(), needCloseUIs.end(), same);
    // Erasing one entry is enough, since AddNeedCloseUI does not store a screen twice. A screen
    // that is not on the list is ignored.
    if (found != needCloseUIs.end()) needCloseUIs.erase(found);
}

void MainUITopBar::DoCloseNeedCloseUIs() {
    needCloseUIsTemp.clear();
    needCloseUIsTemp = needCloseUIs;
    // Hiding runs each screen's disable handler, which takes it off needCloseUIs; the copy stays put.
    for (const engine::Ref<engine::GameObject>& screen : needCloseUIsTemp)
        if (engine::GameObject* live = screen.Get()) live->SetActive(false);
    needCloseUIsTemp.clear();
    // Also drops entries whose screen is gone and those whose screen did not take itself off while
    // being hidden.
    needCloseUIs.clear();
}

// Only asks for the player info screen; the registered screens stay open.
void MainUITopBar::OnClickBtnUserInfo() {
    PlayButtonSound();
    EventDispatcher::TriggerEvent(Texts::EventOpenPlayerInfoUI);
}

void MainUITopBar::OnClickBtnAddEnergy() {
    PlayButtonSound();
    EventDispatcher::TriggerEvent(Texts::EventOpenEnergyPopUpUI);
    DoCloseNeedCloseUIs();
}

void MainUITopBar::OnClickBtnAddCoin() {
    PlayButtonSound();
    // A locked shop gives only the tip and returns before the closing step, so the player keeps
    // the screens they had open.
    if (!GameHelper::CheckModuleOpen(ModuleType::Shop)) {
        MainUIBottomBarMenu::ShowLockedTip(ModuleType::Shop);
        return;
    }
    // Passes 2 as the second argument, where the bottom bar's own switch passes 0.
    if (GameMenu* menu = GameMenu::Instance.Get()) menu->SwitchBottomMenu(MainUIBottomMenuType::ShopUI, 2);
    DoCloseNeedCloseUIs();
}
