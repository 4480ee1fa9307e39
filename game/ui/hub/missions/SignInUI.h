#pragma once
// The daily sign-in: a cycle of days taken in order, at most one a calendar day; the last day is the
// large item beside the cells.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GroupSigninItem;

class SignInUI : public engine::MonoBehaviour {
public:
    // Whether the last claim was made today (game time).
    static bool ClaimedToday();

    void Init();
    void OnClickBtnSeventDayItem();
    void OnClickBtnClose();

    std::vector<engine::Ref<GroupSigninItem>> LoginRewardItems;
    engine::Ref<engine::ui::Text> TextTitle;
    engine::Ref<engine::ui::Image> ImgSevenIcon;
    engine::Ref<engine::ui::Button> BtnSeventDayItem;
    engine::Ref<engine::GameObject> ContentDaily, GroupDark, GroupLight, ContentGotted;

protected:
    void Awake() override;
};
