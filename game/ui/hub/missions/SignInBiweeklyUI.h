#pragma once
// The 14-day sign-in of an activity: fourteen day cells, each claimable once the activity reached its
// day, missed days included.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class GroupSigninSmallItem;

class SignInBiweeklyUI : public engine::MonoBehaviour {
public:
    void Init(int activityId);
    void OnClickBtnClose();
    void OnClickBtnLight();

    int cacheActivityId = 0;
    std::vector<engine::Ref<GroupSigninSmallItem>> _listGroupSigninSmallItem;
    engine::Ref<engine::ui::Text> TextTitle, TextRemainTime;

protected:
    void Awake() override;
    void OnDestroy() override;
};
