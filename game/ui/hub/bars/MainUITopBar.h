#pragma once
// The top bar of the main menu: the player's head, name and account level with its bar, the currencies
// (coin, diamond, energy with its refill countdown, talent points, hero experience) and the buttons to
// the energy pop-up and the shop. It also keeps the screens that close together when the player jumps
// from the bar.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyType.h"

class MainUITopBar : public engine::MonoBehaviour {
public:
    // When the main menu starts (and the month-card, secret-realm and fund screens open): no countdown
    // text, every label afresh.
    void Init();
    // Head, level, name, then coin, diamond, energy, talent points and hero experience; also each time
    // the bar is shown.
    void UpdateCurrencyAll();
    // One label; types without one change nothing.
    void UpdateCurrency(CurrencyType type);
    void UpdateUserLevel();
    void UpdateUserName();
    void UpdateUserHeadIcon();
    // The talent points (or hero experience) in the energy's place, or the energy back.
    void ShowTalentPointCurrency(bool show);
    void ShowRoleExpCurrency(bool show);

    // ---- The screens that close together (process-wide) ----
    // A screen registers while it is shown (once however often it asks) and leaves when hidden.
    static void AddNeedCloseUI(engine::GameObject* screen);
    static void RemoveNeedCloseUI(engine::GameObject* screen);
    // Hides every registered screen still alive, in order of registration, and empties the list.
    static void DoCloseNeedCloseUIs();
    static std::vector<engine::Ref<engine::GameObject>> needCloseUIs, needCloseUIsTemp;

    // Clicks; each plays the button sound first.
    void OnClickBtnUserInfo();
    void OnClickBtnAddEnergy();
    void OnClickBtnAddCoin();

    // The flying energy's target.
    engine::Ref<engine::GameObject> ImgEnergy;
    engine::Ref<engine::ui::Text> TextName, TextPlayerLevel, TextPlayerLevelExp, TextEnergy, TextEnergyTimer, TextTalentPoint,
        TextRoleExp, TextCoin, TextDiamond;
    engine::Ref<engine::ui::Slider> SliderPlayerLevelExp;
    engine::Ref<engine::ui::Image> ImgHeadIcon;
    engine::Ref<engine::GameObject> GroupEnergy, GroupTalentPoint, GroupRoleExp;
    // Times a countdown text was written (the frame writes it only when its second changes).
    int TimerTextWrites = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The whole second the countdown text shows; -1 for an empty text.
    long long shownTimerSecond_ = -2;
    void ShowTimer(float seconds);
};
