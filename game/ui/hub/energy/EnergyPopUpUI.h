#pragma once
// The energy refill pop-up: buy energy with diamonds at a price that rises with each purchase of the
// day, or watch a rewarded video (or spend an ad ticket); both are limited per day and settled by the
// server, which also sends the energy. A success flies energy icons to the top bar.

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class EnergyPopUpUI : public engine::MonoBehaviour {
public:
    // Title, price, the ticket or video picture and the day's remaining counts, read afresh.
    void Init();
    // "x" and the price of the next purchase, the day's limit counted as the last.
    void FreshDiamond();
    // The video picture without tickets, the ticket picture and count with them; "免费" without.
    void FreshAdFreeShow();

    void OnClickBtnClose();
    // Sends "PayEnergy" when a purchase remains and the diamonds cover it; else says why.
    void OnClickBtnCost();
    // Plays the video (or spends a ticket) when one remains today; its reward sends "VideoEnergy".
    void OnClickBtnVideo();

    engine::Ref<engine::ui::Text> TextTitle, TextCost, TextCostRemain, TextAdShow, TextVideoRemain;
    engine::Ref<engine::GameObject> BtnCost, BtnVideo, ImgAdWatch, ImgAdFree;

protected:
    void Awake() override;

private:
    void ShowRemain(const engine::Ref<engine::ui::Text>& label, int count);
    // Energy icons from the pressed offer to the top bar's energy.
    void FlyEnergyFrom(const engine::Ref<engine::GameObject>& offer);
};
