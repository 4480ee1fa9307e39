#pragma once
// The relive screen: a countdown in real time during which the player revives the hero by a
// rewarded video, a relive coin, or (without coins) diamonds; giving up or running out of time loses
// the battle. While a video or purchase is on its way the paying buttons take no input, and a reply
// that arrives after the player gave up, or for an earlier opening, is dropped.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ReliveUI : public engine::MonoBehaviour {
public:
    // Builds the screen under `parent`, inactive, with every reference set.
    static ReliveUI* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::ui::Text> TextTitle, TextTimer;
    engine::Ref<engine::ui::Button> BtnClose, BtnVideoBuy, BtnDiamondBuy, BtnReliveCoinBuy;
    engine::Ref<engine::GameObject> ImgAdWatch, ImgAdFree;
    engine::Ref<engine::ui::Text> TextAdFreeCount, TextDIamondPrice, TextReliveCoinPrice;

    bool isWaitToRelive = false;
    float waitToReliveStartTime = 0.0f;

    // On the relive event, after the menu shows the screen: music paused, battle suspended, the coin
    // or diamond offer, and the countdown from now.
    void Init();
    void OnClickBtnClose();
    void OnClickBtnVideoBuy();
    void OnClickBtnReliveCoinBuy();
    void OnClickBtnDiamondBuy();
    // The video button's ad-free display: the free picture and the ticket count while the player holds a
    // ticket, else the watch picture.
    void FreshAdFreeShow();
    // A video or purchase is on its way.
    bool IsPending() const { return pending; }

protected:
    void Update() override;

private:
    void Purchase(const char* productName, const char* source, const char* reliveType);
    void OnPurchaseReply(int opening, bool success, const std::string& payload, const char* reliveType);
    // Whether a reply for `opening` still counts: the same opening, waiting, and the screen shown.
    bool Awaited(int opening) const;
    void SetPending(bool waiting);
    void Revive(const char* reliveType);
    void Defeat();
    void ShowTimer(int seconds);

    int opening = 0;
    bool pending = false;
    int shownSeconds = -1;
};
