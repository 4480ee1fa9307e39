#pragma once
// A day cell of the 14-day sign-in: claimed, claimable (reached, missed days too) or a preview of a
// later day; the sparkle marks the unclaimed current day.

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/shop/DayRewardInfo.h"

class GroupImageEffect;

class GroupSigninSmallItem : public engine::MonoBehaviour {
public:
    // The cell shows the day's first reward.
    void Init(int activityId, int index, const DayRewardInfo& day);
    void OnClick();

    int cacheActivityId = 0;
    int cacheIndex = 0;
    DayRewardInfo cacheDayRewardInfo;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> ImgIcon, ImgGottenIcon;
    engine::Ref<engine::ui::Text> TextNum, TextDay, TextGottenNum, TextGottenDay;
    engine::Ref<engine::GameObject> ContentDark, ContentLight, ContentGotten;
    engine::Ref<GroupImageEffect> effect;

protected:
    void Awake() override;
};
