/*
 * Offers a dead hero a way back for a video, a revival coin or diamonds, while a countdown runs
 * toward defeat. Init suspends the battle and starts the countdown; a payment stops it and marks
 * the screen pending until the answer leads to Revive or frees the buttons again. Closing or
 * running out of time leads to Defeat. The pair of opening and pending decides, through Awaited,
 * whether an answer still counts.
 */
#include "game/battle/hud/ReliveUI.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/RewardInfo.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

void PlayClick() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
}

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* live = button.Get()) live->gameObject()->SetActive(shown);
}

// The reply's payload as the server's grant: a JSON list of at least one reward.
bool GrantsRewards(const std::string& payload) {
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // array and so counts as no grant.
    const nlohmann::json parsed = nlohmann::json::parse(payload, nullptr, false);
    if (!parsed.is_array() || parsed.empty()) return false;
    // Valid JSON can still hold entries that do not read as rewards; such an error is logged and
    // treated as a refusal instead of escaping into the reply callback.
    try {
        std::vector<RewardInfo> rewards;
        json_record::detail::ReadValue(parsed, rewards);
        return !rewards.empty();
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("ReliveUI: unreadable reward list: ") + error.what());
        return false;
    }
}

}  // namespace

void ReliveUI::Init() {
    // Outdates every request of an earlier showing, since Awaited compares the number it was sent
    // under.
    ++opening;
    SetPending(false);
    if (AudioController* audio = AudioController::Instance.Get()) audio->BGMPause();
    FreshAdFreeShow();
    if (GameWorld* world = GameWorld::Instance()) world->IsSuspended = true;
    // One coin is enough to offer the coin button in place of the diamond one; the two are not
    // offered together.
    const bool noCoin = UserData::ReliveCoin < 1;
    SetShown(BtnDiamondBuy, noCoin);
    SetShown(BtnReliveCoinBuy, !noCoin);
    if (noCoin) {
        if (TextDIamondPrice) TextDIamondPrice->text = std::to_string(StaticDatas::ReliveDiamondCost);
    } else if (TextReliveCoinPrice) {
        // Price over stock: with three coins it reads "1/3".
        TextReliveCoinPrice->text = "1/" + std::to_string(UserData::ReliveCoin);
    }
    // Unscaled time keeps the countdown running whatever the battle's time scale is.
    waitToReliveStartTime = engine::Time::unscaledTime();
    isWaitToRelive = true;
    // No countdown value is -1, so the first ShowTimer call writes the text even if the last
    // showing ended on the same number.
    shownSeconds = -1;
    ShowTimer(static_cast<int>(std::ceil(StaticDatas::PlayerReliveWaitTime)));
}

void ReliveUI::FreshAdFreeShow() { GameHelper::FreshAdFreeShow(ImgAdWatch.Get(), ImgAdFree.Get(), TextAdFreeCount.Get()); }

void ReliveUI::ShowTimer(int seconds) {
    // Update calls this each frame, but the text is rewritten only when the whole second changes.
    if (seconds == shownSeconds || !TextTimer) return;
    shownSeconds = seconds;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", seconds);
    TextTimer->text.assign(digits);
}

void ReliveUI::Update() {
    if (!isWaitToRelive) return;
    const float elapsed = engine::Time::unscaledTime() - waitToReliveStartTime;
    // No payment can be pending here, because each one stops the countdown before it sets pending.
    if (StaticDatas::PlayerReliveWaitTime <= elapsed) {
        isWaitToRelive = false;
        gameObject()->SetActive(false);
        Defeat();
        return;
    }
    // Rounded up: with 5 seconds to wait and 3.2 gone, 1.8 remain and 2 is shown. The last second
    // shows 1, and the timeout above takes over before 0.
    ShowTimer(static_cast<int>(std::ceil(StaticDatas::PlayerReliveWaitTime - elapsed)));
}

// The flag blocks a second payment and also marks an answer as awaited. The close button is left
// out, so the player can give up while a request is on its way.
void ReliveUI::SetPending(bool waiting) {
    pending = waiting;
    for (auto* button : {&BtnVideoBuy, &BtnDiamondBuy, &BtnReliveCoinBuy}) {
        if (engine::ui::Button* live = button->Get()) live->interactable = !waiting;
    }
}

// All three must hold: same showing, request still open, screen still visible. An answer that
// arrives after closing, reopening or an earlier settlement fails at least one.
bool ReliveUI::Awaited(int replyOpening) const {
    return replyOpening == opening && pending && gameObject()->activeInHierarchy();
}

void ReliveUI::OnClickBtnClose() {
    PlayClick();
    isWaitToRelive = false;
    // A reply still on its way finds the screen closed and is dropped.
    SetPending(false);
    gameObject()->SetActive(false);
    Defeat();
}

void ReliveUI::OnClickBtnVideoBuy() {
    PlayClick();
    if (pending) return;
    // Stopped so that time cannot run out during the video. It is not started again if no reward
    // comes; the player then leaves by the close button or pays.
    isWaitToRelive = false;
    SetPending(true);
    engine::Ref<ReliveUI> self(this);
    const int asked = opening;
    // Serves both of the video's callbacks without a reward. If one of them follows a success,
    // Revive has already cleared pending and nothing happens.
    auto settled = [self, asked] {
        // No reward came: the player may try again or give up.
        if (ReliveUI* screen = self.Get(); screen && screen->Awaited(asked)) screen->SetPending(false);
    };
    GameHelper::PlayRewardVideo(
        [self, asked] {
            if (ReliveUI* screen = self.Get(); screen && screen->Awaited(asked)) screen->Revive("广告复活");
        },
        settled, settled, Texts::VideoContinueGame, VideoType::Normal);
}

void ReliveUI::OnClickBtnReliveCoinBuy() {
    PlayClick();
    // Tests the stock again at the click, as the button's visibility was decided back in Init.
    if (pending || UserData::ReliveCoin < 1) return;
    Purchase("PayReliveCoin", "复活", "复活币复活");
}

void ReliveUI::OnClickBtnDiamondBuy() {
    PlayClick();
    if (pending) return;
    // Too few diamonds only brings a tip; the countdown goes on, since it is Purchase that stops
    // it.
    if (UserData::Diamond < StaticDatas::ReliveDiamondCost) {
        EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, Extensions::ToLocale("钻石不足"));
        return;
    }
    Purchase("PayDiamondRelive", "钻石复活", "钻石复活");
}

void ReliveUI::Purchase(const char* productName, const char* source, const char* reliveType) {
    isWaitToRelive = false;
    SetPending(true);
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    engine::Ref<ReliveUI> self(this);
    const int asked = opening;
    // The reply keeps reliveType as a bare pointer, so callers must pass text that outlives the
    // request, as the string literals here do.
    UserData::DoPurchase(productName, {}, source, [self, asked, reliveType](bool success, const std::string& payload) {
        // Done before looking for the screen, so the loading display ends even when the screen no
        // longer exists.
        EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
        if (ReliveUI* screen = self.Get()) screen->OnPurchaseReply(asked, success, payload, reliveType);
    });
}

void ReliveUI::OnPurchaseReply(int asked, bool success, const std::string& payload, const char* reliveType) {
    if (!Awaited(asked)) {
        engine::Debug::Log(std::string("ReliveUI: a late reply for ") + reliveType + " is dropped");
        return;
    }
    // Success alone is not enough: the payload must also hold a reward. Otherwise the buttons are
    // freed for another try.
    if (!success || !GrantsRewards(payload)) {
        SetPending(false);
        return;
    }
    // Compares the text, not the pointers, and must match the literal in OnClickBtnReliveCoinBuy.
    // The coin is taken from the count only once the grant has been confirmed.
    if (std::string_view(reliveType) == "复活币复活") UserData::PayReliveCoin(-1, "复活");
    Revive(reliveType);
}

void ReliveUI::Revive(const char* reliveType) {
    // Cleared first, so a repeated answer to the same request is no longer awaited and cannot
    // revive twice.
    SetPending(false);
    isWaitToRelive = false;
    GameMenu* menu = GameMenu::Instance.Get();
    if (menu) ++menu->LevelADReliveCount;
    GameWorld* world = GameWorld::Instance();
    if (world) world->ContinueSurviviaGame();
    const MapCategory category = menu ? menu->CurrentMapCategory : MapCategory::Main;
    const auto mode = Texts::String_BattleModeNameDic.find(category);
    const auto map = menu ? menu->CurrentBigMapInfo : nullptr;
    GameHelper::TTLogEvent(Texts::StatisticsEventBattleRelive,
                           {{"scene_lev", std::to_string(UserData::BattleUserLevel)},
                            {"battle_type", mode == Texts::String_BattleModeNameDic.end() ? std::string() : mode->second},
                            {"map_id", map ? std::to_string(map->Id) : std::string()},
                            {"map_name", map ? map->CNShowName : std::string()},
                            {"relive_type", reliveType},
                            {"wave", std::to_string((world ? world->CurrentWaveCount : 0) + 1)}});
    gameObject()->SetActive(false);
}

// The spawner's defeat (the normal time scale back and the loss flag of the menu's map category),
// with the spawner told the battle is decided, so that a hero still lying dead is not offered the
// screen again.
void ReliveUI::Defeat() {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    SurvivalSpawner* spawner = world->agentSpawner.Get();
    // With no spawner to run the defeat, its two effects are set directly here.
    if (!spawner) {
        GameWorld::SetTimeScaleToNormal();
        world->NeedToLose = true;
        return;
    }
    spawner->battleCompleted = true;
    spawner->DoDefeat();
}

ReliveUI* ReliveUI::CreateLayout(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("ReliveUI", parent, {1080, 1920}, engine::Vector3(540, 960, 0));
    // Built hidden. Init does not activate the object, so whoever opens the screen has to.
    root->SetActive(false);
    engine::Transform* r = root->transform();
    auto* screen = root->AddComponent<ReliveUI>();
    screen->TextTitle = RefOf(Make<engine::ui::Text>("TextTitle", r));
    screen->TextTimer = RefOf(Make<engine::ui::Text>("TextTimer", r));
    // The buttons hang under the screen's own root object, so these handlers use the plain
    // pointer; the video and purchase callbacks, which can outlast the screen, hold a Ref.
    screen->BtnClose = RefOf(MakeButton("BtnClose", r, [screen] { screen->OnClickBtnClose(); }));
    screen->BtnVideoBuy = RefOf(MakeButton("BtnVideoBuy", r, [screen] { screen->OnClickBtnVideoBuy(); }));
    engine::Transform* video = screen->BtnVideoBuy->transform();
    // Both pictures are children of the video button and are hidden along with it; FreshAdFreeShow
    // is handed them together with the count label.
    screen->ImgAdWatch = engine::Ref<engine::GameObject>(Group("ImgAdWatch", video));
    screen->ImgAdFree = engine::Ref<engine::GameObject>(Group("ImgAdFree", video));
    screen->TextAdFreeCount = RefOf(Make<engine::ui::Text>("TextAdFreeCount", screen->ImgAdFree->transform()));
    screen->BtnDiamondBuy = RefOf(MakeButton("BtnDiamondBuy", r, [screen] { screen->OnClickBtnDiamondBuy(); }));
    screen->TextDIamondPrice = RefOf(Make<engine::ui::Text>("TextDIamondPrice", screen->BtnDiamondBuy->transform()));
    screen->BtnReliveCoinBuy = RefOf(MakeButton("BtnReliveCoinBuy", r, [screen] { screen->OnClickBtnReliveCoinBuy(); }));
    screen->TextReliveCoinPrice = RefOf(Make<engine::ui::Text>("TextReliveCoinPrice", screen->BtnReliveCoinBuy->transform()));
    return screen;
}
