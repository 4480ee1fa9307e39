/*
 * Shows the two energy offers and carries out their purchases. Awake finds the parts by name and
 * wires the buttons, Init fills the labels from UserData, and each click checks the day's limit
 * locally before a request goes out through UserData::DoPurchase. The replies update the labels
 * and send an event that starts the icon flight. Button and purchase callbacks hold the pop-up
 * through a Ref, because it may be gone when they run.
 */
#include "game/ui/hub/energy/EnergyPopUpUI.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "game/core/AudioController.h"
#include "game/core/EasyDiamondParameter.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/Format.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/bars/MainUITopBar.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr const char* kTitle = "购买体力";
constexpr const char* kRemain = "今日剩余次数：{0}";
constexpr const char* kNoDiamond = "钻石不足";
constexpr const char* kUsedUp = "次数已经耗尽";
constexpr const char* kFree = "免费";
constexpr const char* kDiamondSource = "钻石购买体力";
constexpr const char* kVideoSource = "激励购买体力";
// Diamonds added to the price with each purchase of the day: 100, 200, 300 and so on.
constexpr int kPriceStep = 100;

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal, 1.0f, 1);
}

void Toast(const char* text) { EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, Extensions::ToLocale(text)); }

void ShowLoading(bool show) { EventDispatcher::TriggerEvent(Texts::EventShowLoading, show); }

}  // namespace

void EnergyPopUpUI::Awake() {
    using layout_parts::Get;
    using layout_parts::Object;
    TextTitle = Get<engine::ui::Text>(*this, "TextTitle");
    TextCost = Get<engine::ui::Text>(*this, "TextCost");
    TextCostRemain = Get<engine::ui::Text>(*this, "TextCostRemain");
    TextAdShow = Get<engine::ui::Text>(*this, "TextAdShow");
    TextVideoRemain = Get<engine::ui::Text>(*this, "TextVideoRemain");
    BtnCost = Object(*this, "BtnCost");
    BtnVideo = Object(*this, "BtnVideo");
    ImgAdWatch = Object(*this, "ImgAdWatch");
    ImgAdFree = Object(*this, "ImgAdFree");
    engine::Ref<EnergyPopUpUI> self(this);
    // Looks up a button by name and ties it to a member function; a layout without that button
    // simply goes without the click.
    const auto bind = [&](const char* name, void (EnergyPopUpUI::*click)()) {
        engine::ui::Button* button = Get<engine::ui::Button>(*this, name).Get();
        if (!button) return;
        button->onClick.AddListener([self, click] {
            if (EnergyPopUpUI* popup = self.Get()) (popup->*click)();
        });
    };
    bind("BtnClose", &EnergyPopUpUI::OnClickBtnClose);
    bind("BtnCost", &EnergyPopUpUI::OnClickBtnCost);
    bind("BtnVideo", &EnergyPopUpUI::OnClickBtnVideo);
}

void EnergyPopUpUI::Init() {
    if (engine::ui::Text* title = TextTitle.Get()) title->text = Extensions::ToLocale(kTitle);
    FreshDiamond();
    FreshAdFreeShow();
    ShowRemain(TextCostRemain, StaticDatas::EnergyMaxDiamondCount - UserData::DiamondBuyEnergyAmount());
    // This value is already the number left, unlike the diamond count above, which is the number
    // bought and has to be subtracted from the limit.
    ShowRemain(TextVideoRemain, UserData::VideoBugEnergy());
}

void EnergyPopUpUI::ShowRemain(const engine::Ref<engine::ui::Text>& label, int count) {
    if (engine::ui::Text* text = label.Get()) text->text = Format(Extensions::ToLocale(kRemain), count);
}

void EnergyPopUpUI::FreshDiamond() {
    // Capped so that the label never shows a price beyond the last purchase: with a limit of 3 and
    // 3 bought, it stays at x300 instead of x400.
    const int n = std::min(StaticDatas::EnergyMaxDiamondCount, UserData::DiamondBuyEnergyAmount() + 1);
    if (engine::ui::Text* cost = TextCost.Get()) cost->text = "x" + std::to_string(kPriceStep * n);
}

void EnergyPopUpUI::FreshAdFreeShow() {
    const bool free = GameHelper::FreshAdFreeShow(ImgAdWatch.Get(), ImgAdFree.Get(), TextAdShow.Get());
    // Runs after the helper, which is handed the same label, so the text set here is the one that
    // stays when the helper returns false.
    if (engine::ui::Text* show = TextAdShow.Get(); show && !free) show->text = Extensions::ToLocale(kFree);
}

void EnergyPopUpUI::OnClickBtnClose() {
    PlayButtonSound();
    gameObject()->SetActive(false);
}

void EnergyPopUpUI::OnClickBtnCost() {
    const int bought = UserData::DiamondBuyEnergyAmount();
    // Purchases count from 1: with 2 already bought this is the third, which needs 300 diamonds.
    // There is no cap as in FreshDiamond, since the limit is tested separately.
    const int n = bought + 1;
    const bool remains = bought < StaticDatas::EnergyMaxDiamondCount;
    if (remains && UserData::Diamond >= kPriceStep * n) {
        PlayButtonSound();
        ShowLoading(true);
        engine::Ref<EnergyPopUpUI> self(this);
        UserData::DoPurchase("PayEnergy", std::nullopt, kDiamondSource, [self, n](bool success, const std::string&) {
            // Comes first so that the loading screen also goes away when the purchase failed.
            ShowLoading(false);
            if (!success) return;
            // The server charged the purchase its own count names; the record it sent back says which.
            const int charged = std::max(n, UserData::DiamondBuyEnergyAmount());
            // Done before the pop-up is looked up, so the diamonds are deducted even if it was
            // destroyed in the meantime.
            UserData::PayDiamond(-kPriceStep * charged, kDiamondSource, true);
            EnergyPopUpUI* popup = self.Get();
            if (!popup) return;
            popup->ShowRemain(popup->TextCostRemain, StaticDatas::EnergyMaxDiamondCount - UserData::DiamondBuyEnergyAmount());
            popup->FlyEnergyFrom(popup->BtnCost);
        });
        FreshDiamond();
        return;
    }
    // The used-up limit takes precedence: the missing-diamonds message appears only while
    // purchases remain.
    Toast(remains ? kNoDiamond : kUsedUp);
    FreshDiamond();
}

void EnergyPopUpUI::OnClickBtnVideo() {
    if (UserData::VideoBugEnergy() < 1) {
        Toast(kUsedUp);
        return;
    }
    engine::Ref<EnergyPopUpUI> self(this);
    // The request is sent from the reward callback, not from the click, so starting a video alone
    // buys nothing.
    GameHelper::PlayRewardVideo(
        [self] {
            ShowLoading(true);
            UserData::DoPurchase("VideoEnergy", std::nullopt, kVideoSource, [self](bool success, const std::string&) {
                ShowLoading(false);
                if (!success) return;
                PlayButtonSound();
                EnergyPopUpUI* popup = self.Get();
                if (!popup) return;
                // The helper decides the picture and the label anew, as the way of paying may have
                // changed with this purchase.
                popup->FreshAdFreeShow();
                popup->ShowRemain(popup->TextVideoRemain, UserData::VideoBugEnergy());
                popup->FlyEnergyFrom(popup->BtnVideo);
            });
        },
        nullptr, nullptr, Texts::VideoEnergyPopReward, VideoType::Normal);
}

// Purely visual: it reads the two positions and sends the spawn event. Without the menu, its top
// bar, the energy icon or the offer, the flight is skipped and the purchase stands.
void EnergyPopUpUI::FlyEnergyFrom(const engine::Ref<engine::GameObject>& offer) {
    GameMenu* menu = GameMenu::Instance.Get();
    MainUITopBar* bar = menu ? menu->MainUITopBar() : nullptr;
    engine::GameObject* target = bar ? bar->ImgEnergy.Get() : nullptr;
    engine::GameObject* from = offer.Get();
    if (!target || !from) return;
    EasyDiamondParameter flight;
    flight.SpawnPosition = from->transform()->position();
    flight.TargetPosition = target->transform()->position();
    flight.Type = CurrencyType::Energy;
    flight.Count = 0;
    EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds, flight);
}
